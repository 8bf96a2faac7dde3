#pragma once
// The bytes of "Data/PatternDefs" and the rules every pattern set obeys.
// Shared by the pattern compiler (which writes the file) and the game (which
// reads it at boot), so both enforce the same rules with the same messages.
//
// Layout, little-endian, version 1:
//   "ZXPD"              4 bytes, the magic
//   version             uint32 (1)
//   crc32               uint32 of every byte after this field
//   block count         int32, 4 or 5 (EASY, MEDIUM, HARD, COINS[, TUTORIAL])
//   per block           int32 pattern count, then the patterns
//   per pattern         int32 step count (1 .. 20), then the steps
//   per step            int32 patternInstruction, patternParam1, patternParam2,
//                       int32 node count (31), then node count int32 of each of
//                       nodeInstruction, nodeParamA, nodeParamB, nodeParamC
// Nothing may follow the last block.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "spawn/PatternDefs.h"

class PatternBinary {
public:
    PatternBinary() = delete;

    static constexpr uint32_t kVersion = 1;
    static constexpr char kMagic[4] = {'Z', 'X', 'P', 'D'};
    static constexpr size_t kHeaderSize = 12;
    static constexpr int32_t kMaxRepeatParam = 20;
    static constexpr int32_t kScenerySets = 4;  ///< sets 0..3 of type 20

    static std::vector<uint8_t> Write(const PatternDefs::AllPatterns& data);
    /// Decodes and validates. False, with the fault in `error`, on anything that
    /// is not a well-formed set; `out` is then left untouched.
    static bool Read(std::span<const uint8_t> bytes, PatternDefs::AllPatterns& out,
                     std::string& error);
    /// The checksum the header carries (CRC-32, the zlib polynomial).
    static uint32_t Crc32(std::span<const uint8_t> bytes);

    // --- rules ----------------------------------------------------------------
    /// What is wrong with one step, or empty.
    static std::string CheckStep(const PatternDefs::StepperPattern& step);
    /// What is wrong with the whole set, or empty; names the block, pattern and step.
    static std::string CheckAll(const PatternDefs::AllPatterns& data);
};
