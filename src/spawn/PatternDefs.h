#pragma once
// The authored patterns: what stands on each node of each ladder step, grouped
// in blocks by difficulty, and the order lists through which the dispenser
// walks the easy, medium and hard blocks.
//
// The data comes from the binary resource "Data/PatternDefs" that the pattern
// compiler (tools/patternc) builds from the text files in assets/patterns/
// (see PatternText.h for the text form, PatternBinary.h for the bytes).

#include <cstdint>
#include <string>
#include <vector>

class PatternDefs {
public:
    PatternDefs() = delete;

    /// Also the index of the block in the pattern data.
    enum PatternType : int32_t {
        Easy = 0,
        Medium = 1,
        Hard = 2,
        Coins = 3,
        Tutorial = 4,
    };
    static constexpr int32_t kPatternTypeCount = 5;
    /// "EASY" .. "TUTORIAL", or "UNKNOWN" outside the enumeration.
    static const char* PatternTypeName(int32_t type);

    // Step-level instructions.
    static constexpr int32_t kPiNop = -1;  ///< no step instruction
    static constexpr int32_t kPiRnd = 1;   ///< declared; the dispenser ignores it
    static constexpr int32_t kPiRep = 2;   ///< play the pattern param1 + [0, param2) times in all

    // Node-level instructions.
    static constexpr int32_t kNiVoid = -1;  ///< the node stays empty
    static constexpr int32_t kNiEnmy = 0;   ///< an object: A = type, B and C its start parameters
    static constexpr int32_t kNiDisa = 1;   ///< declared; the dispenser ignores it
    static constexpr int32_t kNiTile = 2;   ///< ask the ocean for tile type A

    // Object type codes of an kNiEnmy node: the factory's type indexes.
    static constexpr int32_t kNpCoin = 0;
    static constexpr int32_t kNpEnA = 1;
    static constexpr int32_t kNpEnS = 19;  ///< a hostile chosen by the wanted level
    static constexpr int32_t kNpEnW = 23;  ///< the last type with a template
    static constexpr int32_t kNpEnZ = 26;

    static constexpr int32_t kMaxPatternSteps = 20;
    static constexpr int32_t kNodesPerStep = 31;

    /// One pattern step: a step-level instruction and one node instruction per node.
    struct StepperPattern {
        int32_t patternInstruction = kPiNop;
        int32_t patternParam1 = 0;
        int32_t patternParam2 = 0;
        std::vector<int32_t> nodeInstruction;
        std::vector<int32_t> nodeParamA;
        std::vector<int32_t> nodeParamB;
        std::vector<int32_t> nodeParamC;

        StepperPattern() = default;
        StepperPattern(int32_t aPatternInstruction, int32_t aPatternParam1, int32_t aPatternParam2,
                       std::vector<int32_t> aNodeInstruction, std::vector<int32_t> aNodeParamA,
                       std::vector<int32_t> aNodeParamB, std::vector<int32_t> aNodeParamC);
        /// A step of `nodes` empty nodes and no step instruction.
        static StepperPattern Empty(int nodes = kNodesPerStep);
        bool operator==(const StepperPattern&) const = default;
    };

    /// Entry k of a pattern of N steps lands on ladder step N - 1 - k.
    using Pattern = std::vector<StepperPattern>;

    struct PatternBlock {
        std::vector<Pattern> pattern;
        bool operator==(const PatternBlock&) const = default;
    };

    struct AllPatterns {
        std::vector<PatternBlock> allPatterns;  ///< index = PatternType
        bool operator==(const AllPatterns&) const = default;
    };

    struct PatternSequence {
        PatternType patternType = Easy;
        int32_t index = 0;
        PatternSequence() = default;
        PatternSequence(PatternType aPatternType, int32_t aIndex)
            : patternType(aPatternType), index(aIndex) {}
    };

    static const std::string kPathFileSave;
    static const std::string kPathFileLoad;
    static const PatternSequence kPatSeqCoinsAfterBoss[3];
    static const std::vector<StepperPattern> kPatTemplate;

    static AllPatterns patternData;
    static std::vector<int32_t> lstEasyIndexShuffle;
    static std::vector<int32_t> lstMediumIndexShuffle;
    static std::vector<int32_t> lstHardIndexShuffle;

    /// Loads "Data/PatternDefs" and sizes the three order lists. On a missing,
    /// truncated or corrupt file it logs an "ERROR: " line that names the file
    /// and the fault, puts the same text (without the label) in `aError` when
    /// given, keeps the data it had and returns false; the boot loader stops on it.
    static bool LoadPatternDefs(std::string* aError = nullptr);
    /// Installs decoded data and sizes the order lists (the loader's last step; tests).
    static void SetPatternData(AllPatterns data);
    /// Entry i = i.
    static void PatternSetLinearProgression(std::vector<int32_t>& list);
    /// Replaces a list of two or more entries by a uniformly drawn permutation of
    /// 0 .. n - 1. Reseeds the shared generator first: from the clock, or, when
    /// the session runs with a fixed seed, from the generator itself so that
    /// seeded runs repeat.
    static void PatternMixer(std::vector<int32_t>& list);
    /// Developer aid: logs every block, pattern and step.
    static void DumpPatternsDataAsCode(const AllPatterns& data);
};
