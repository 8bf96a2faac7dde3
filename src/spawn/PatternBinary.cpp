/*
 * Turns a pattern set into a checksummed byte image and back, and holds the rules such a set must
 * meet. Write builds the body before the header, because the header carries the body's checksum,
 * and it does not apply the rules itself. Read goes the other way: header, checksum, a bounded
 * parse into a local set, then CheckAll, and the caller's set is replaced only once all of that
 * has passed. CheckAll tests the shape of the set and hands the steps to CheckStep; both return
 * the first fault they meet as text.
 */
#include "spawn/PatternBinary.h"

#include <array>

#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Checksum.h"

using Defs = PatternDefs;

namespace {

// Shared by CheckAll and Read, so both name a place in the same form. The numbers are zero-based
// indexes: Where(0, 2, 5) gives "block EASY, pattern 2, step 5: ".
std::string Where(size_t block, size_t pattern, size_t step) {
    return "block " + std::string(Defs::PatternTypeName(static_cast<int32_t>(block))) +
           ", pattern " + std::to_string(pattern) + ", step " + std::to_string(step) + ": ";
}

}  // namespace

uint32_t PatternBinary::Crc32(std::span<const uint8_t> bytes) {
    return zx::Checksum::Crc32(bytes);
}

// Checks the array lengths, then the step instruction, then the nodes in order, and stops at the
// first fault. The values in nodeParamC, and the two step parameters of a nop or rnd step, are not
// looked at, so code that uses them cannot count on a range.
std::string PatternBinary::CheckStep(const Defs::StepperPattern& step) {
    // This has to come first: the node loop below indexes the arrays up to n - 1 with no bounds
    // check of its own.
    const size_t n = Defs::kNodesPerStep;
    if (step.nodeInstruction.size() != n || step.nodeParamA.size() != n ||
        step.nodeParamB.size() != n || step.nodeParamC.size() != n) {
        return "a step must hold exactly 31 nodes";
    }
    switch (step.patternInstruction) {
        case Defs::kPiNop:
        case Defs::kPiRnd:
            break;
        case Defs::kPiRep:
            if (step.patternParam1 < 0 || step.patternParam1 > kMaxRepeatParam ||
                step.patternParam2 < 0 || step.patternParam2 > kMaxRepeatParam) {
                return "repeat parameters must lie in 0 .. 20 (got " +
                       std::to_string(step.patternParam1) + " " +
                       std::to_string(step.patternParam2) + ")";
            }
            break;
        default:
            return "unknown step instruction " + std::to_string(step.patternInstruction);
    }
    for (size_t j = 0; j < n; ++j) {
        const std::string at = " at node " + std::to_string(j);
        const int32_t a = step.nodeParamA[j];
        const int32_t b = step.nodeParamB[j];
        switch (step.nodeInstruction[j]) {
            case Defs::kNiVoid:
            case Defs::kNiDisa:
                break;
            case Defs::kNiTile:
                if (a < 0) {
                    return "tile type must not be negative" + at;
                }
                break;
            case Defs::kNiEnmy:
                // Tested before the general range check, because these codes lie inside kNpCoin ..
                // kNpEnZ and would otherwise pass it. They are known codes that a pattern may not
                // place, hence a message of their own.
                if (a > Defs::kNpEnW && a <= Defs::kNpEnZ) {
                    return "object type " + std::to_string(a) + " has no template" + at;
                }
                if (a < Defs::kNpCoin || a > Defs::kNpEnZ) {
                    return "unknown object type " + std::to_string(a) + at;
                }
                if (a == Defs::kNpEnS && (b < -1 || b > 3)) {
                    return "hostile selector must be -1 .. 3 (got " + std::to_string(b) + ")" + at;
                }
                // Unlike the other types, type 20 has no -1 for a random pick: nodeParamB must
                // name one of the sets 0 .. 3.
                if (a == 20 && (b < 0 || b >= kScenerySets)) {
                    return "scenery set must be 0 .. 3 (got " + std::to_string(b) + ")" + at;
                }
                // There is a lower limit only, so a variant number too high for its type is not
                // caught here. Type kNpEnS is left out because its own test above has already
                // settled b.
                if (a != Defs::kNpEnS && b < -1) {
                    return "variant must be -1 (random) or more (got " + std::to_string(b) + ")" +
                           at;
                }
                break;
            default:
                return "unknown node instruction " + std::to_string(step.nodeInstruction[j]) + at;
        }
    }
    return {};
}

// Block count first, then EASY, then the patterns in order. The caller gets one fault at a time,
// so a set with several needs a further check after each correction.
std::string PatternBinary::CheckAll(const Defs::AllPatterns& data) {
    const auto& blocks = data.allPatterns;
    if (blocks.size() < 4) {
        return "the set must hold at least four blocks (EASY, MEDIUM, HARD, COINS); it holds " +
               std::to_string(blocks.size());
    }
    if (blocks.size() > static_cast<size_t>(Defs::kPatternTypeCount)) {
        return "the set holds " + std::to_string(blocks.size()) + " blocks; at most 5 are known";
    }
    // Indexing is possible here because at least four blocks are present by now. The other blocks
    // may be empty and still pass.
    if (blocks[Defs::Easy].pattern.empty()) {
        return "block EASY must hold at least one pattern (every run opens with it)";
    }
    for (size_t b = 0; b < blocks.size(); ++b) {
        const auto& patterns = blocks[b].pattern;
        for (size_t p = 0; p < patterns.size(); ++p) {
            // A pattern without steps is refused as well as one that is too long, so code that
            // walks a checked set can rely on a first step.
            const size_t steps = patterns[p].size();
            if (steps < 1 || steps > static_cast<size_t>(Defs::kMaxPatternSteps)) {
                return "block " + std::string(Defs::PatternTypeName(static_cast<int32_t>(b))) +
                       ", pattern " + std::to_string(p) + ": a pattern holds 1 .. 20 steps, not " +
                       std::to_string(steps);
            }
            for (size_t s = 0; s < steps; ++s) {
                std::string fault = CheckStep(patterns[p][s]);
                if (!fault.empty()) {
                    return Where(b, p, s) + fault;
                }
            }
        }
    }
    return {};
}

// A set that breaks the rules is still encoded, and Read will then refuse the result. A caller
// that wants to learn of faults before writing has to run CheckAll first.
std::vector<uint8_t> PatternBinary::Write(const Defs::AllPatterns& data) {
    zx::BinaryWriter body;
    body.WriteInt32(static_cast<int32_t>(data.allPatterns.size()));
    for (const auto& block : data.allPatterns) {
        body.WriteInt32(static_cast<int32_t>(block.pattern.size()));
        for (const auto& pattern : block.pattern) {
            body.WriteInt32(static_cast<int32_t>(pattern.size()));
            for (const auto& step : pattern) {
                body.WriteInt32(step.patternInstruction);
                body.WriteInt32(step.patternParam1);
                body.WriteInt32(step.patternParam2);
                body.WriteInt32(static_cast<int32_t>(step.nodeInstruction.size()));
                for (const auto* array : {&step.nodeInstruction, &step.nodeParamA, &step.nodeParamB,
                                          &step.nodeParamC}) {
                    // The length of nodeInstruction, written just above, governs all four arrays:
                    // a shorter one is filled up with 0 and a longer one is cut, so the body
                    // always matches its declared count. With 31 instructions and 30 values in
                    // nodeParamA, the last value written is 0.
                    for (size_t j = 0; j < step.nodeInstruction.size(); ++j) {
                        body.WriteInt32(j < array->size() ? (*array)[j] : 0);
                    }
                }
            }
        }
    }
    zx::BinaryWriter file;
    file.WriteBytes(reinterpret_cast<const uint8_t*>(kMagic), sizeof(kMagic));
    file.WriteInt32(static_cast<int32_t>(kVersion));
    // The checksum covers the body alone, not the magic or the version, and Read computes it over
    // the same span.
    file.WriteInt32(static_cast<int32_t>(Crc32(body.bytes())));
    file.WriteBytes(body.bytes().data(), body.bytes().size());
    return file.bytes();
}

bool PatternBinary::Read(std::span<const uint8_t> bytes, Defs::AllPatterns& out,
                         std::string& error) {
    // A file of exactly 12 bytes is refused too, as it has no body. Past this point the magic
    // comparison and both slices of the span stay within bounds.
    if (bytes.size() <= kHeaderSize) {
        error = "truncated: " + std::to_string(bytes.size()) + " bytes, nothing after the header";
        return false;
    }
    if (!std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
        error = "not a pattern file (bad magic)";
        return false;
    }
    zx::BinaryReader header(bytes.first(kHeaderSize));
    // Skips the magic. The version then lies at byte 4, the checksum at byte 8 and the body at
    // byte 12, which is kHeaderSize.
    header.Seek(4);
    const auto version = static_cast<uint32_t>(header.ReadInt32());
    // Decided before the checksum, so a file in another format version is reported as that and not
    // as corrupt.
    if (version != kVersion) {
        error = "unsupported version " + std::to_string(version) + " (this build reads " +
                std::to_string(kVersion) + ")";
        return false;
    }
    const auto crc = static_cast<uint32_t>(header.ReadInt32());
    const auto body = bytes.subspan(kHeaderSize);
    if (Crc32(body) != crc) {
        error = "corrupt: checksum mismatch";
        return false;
    }

    // Sizes are checked against what is left before anything is allocated, so a
    // hostile count cannot make the reader reserve more than the file holds.
    constexpr size_t kStepBytes = 4 * 4 + 4 * 4 * Defs::kNodesPerStep;
    // Decoding fills this local set, which is what leaves the caller's set alone on each early
    // return below.
    Defs::AllPatterns data;
    zx::BinaryReader r(body);
    try {
        const int32_t blockCount = r.ReadInt32();
        if (blockCount < 4 || blockCount > Defs::kPatternTypeCount) {
            error = "block count " + std::to_string(blockCount) + " (must be 4 or 5)";
            return false;
        }
        data.allPatterns.resize(static_cast<size_t>(blockCount));
        for (int32_t b = 0; b < blockCount; ++b) {
            const std::string blockName = Defs::PatternTypeName(b);
            const int32_t patternCount = r.ReadInt32();
            // A pattern takes at least its step count and one step: 4 + 512 = 516 bytes, where 512
            // is 16 for the step's head plus 4 arrays of 31 four-byte values. With 1100 bytes
            // left, a count of 3 is refused, since 1100 / 516 gives 2. The negative test must stay
            // in front, as the cast would turn -1 into a huge number.
            if (patternCount < 0 ||
                static_cast<size_t>(patternCount) > r.remaining() / (4 + kStepBytes)) {
                error = "truncated or corrupt: block " + blockName + ": pattern count " +
                        std::to_string(patternCount) + " does not fit the file";
                return false;
            }
            auto& patterns = data.allPatterns[static_cast<size_t>(b)].pattern;
            patterns.resize(static_cast<size_t>(patternCount));
            for (int32_t p = 0; p < patternCount; ++p) {
                const int32_t stepCount = r.ReadInt32();
                // The limit of 20 also bounds the resize below. Whether that many steps are really
                // there shows only while reading, and a shortfall ends in the catch block.
                if (stepCount < 1 || stepCount > Defs::kMaxPatternSteps) {
                    error = "block " + blockName + ", pattern " + std::to_string(p) +
                            ": a pattern holds 1 .. 20 steps, not " + std::to_string(stepCount);
                    return false;
                }
                auto& steps = patterns[static_cast<size_t>(p)];
                steps.resize(static_cast<size_t>(stepCount));
                for (int32_t s = 0; s < stepCount; ++s) {
                    auto& step = steps[static_cast<size_t>(s)];
                    step.patternInstruction = r.ReadInt32();
                    step.patternParam1 = r.ReadInt32();
                    step.patternParam2 = r.ReadInt32();
                    const int32_t nodes = r.ReadInt32();
                    if (nodes != Defs::kNodesPerStep) {
                        error = Where(static_cast<size_t>(b), static_cast<size_t>(p),
                                      static_cast<size_t>(s)) +
                                "a step must hold exactly 31 nodes, not " + std::to_string(nodes);
                        return false;
                    }
                    for (auto* array : {&step.nodeInstruction, &step.nodeParamA, &step.nodeParamB,
                                        &step.nodeParamC}) {
                        array->resize(Defs::kNodesPerStep);
                        for (auto& v : *array) {
                            v = r.ReadInt32();
                        }
                    }
                }
            }
        }
    } catch (const zx::ReadError& e) {
        error = std::string("truncated: ") + e.what();
        return false;
    }
    if (r.remaining() != 0) {
        error = "corrupt: " + std::to_string(r.remaining()) + " bytes after the last block";
        return false;
    }
    // The parse has proved only the structure. Instruction codes, parameter ranges and the need
    // for an EASY pattern are tested here.
    std::string fault = CheckAll(data);
    if (!fault.empty()) {
        error = fault;
        return false;
    }
    out = std::move(data);
    return true;
}
