/*
 * Keeps the pattern set in use, together with one index list each for the EASY, MEDIUM and HARD
 * blocks. LoadPatternDefs fetches the bytes, has PatternBinary::Read decode and check them, and
 * passes the result to SetPatternData, which installs it and sizes the lists to match. The lists
 * then hold only zeros, so PatternSetLinearProgression or PatternMixer has to fill them before
 * they describe an order. The set and the lists are static and shared by all users of the class.
 */
#include "spawn/PatternDefs.h"

#include <numeric>
#include <utility>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "spawn/PatternBinary.h"

using Defs = PatternDefs;

const std::string PatternDefs::kPathFileSave = "/Resources/Data/PatternDefs.bytes";
const std::string PatternDefs::kPathFileLoad = "Data/PatternDefs";
const PatternDefs::PatternSequence PatternDefs::kPatSeqCoinsAfterBoss[3] = {
    {Coins, 0}, {Coins, 3}, {Coins, 0}};
// This step is 7 nodes wide, whereas CheckStep demands 31, so it cannot go into a pattern set as
// it stands.
const std::vector<PatternDefs::StepperPattern> PatternDefs::kPatTemplate = {
    StepperPattern::Empty(7)};

PatternDefs::AllPatterns PatternDefs::patternData;
std::vector<int32_t> PatternDefs::lstEasyIndexShuffle;
std::vector<int32_t> PatternDefs::lstMediumIndexShuffle;
std::vector<int32_t> PatternDefs::lstHardIndexShuffle;

// An unknown number yields "UNKNOWN" and not a null pointer, so callers can build a std::string
// from the result directly.
const char* PatternDefs::PatternTypeName(int32_t type) {
    switch (type) {
        case Easy:
            return "EASY";
        case Medium:
            return "MEDIUM";
        case Hard:
            return "HARD";
        case Coins:
            return "COINS";
        case Tutorial:
            return "TUTORIAL";
        default:
            return "UNKNOWN";
    }
}

PatternDefs::StepperPattern::StepperPattern(int32_t aPatternInstruction, int32_t aPatternParam1,
                                            int32_t aPatternParam2,
                                            std::vector<int32_t> aNodeInstruction,
                                            std::vector<int32_t> aNodeParamA,
                                            std::vector<int32_t> aNodeParamB,
                                            std::vector<int32_t> aNodeParamC)
    : patternInstruction(aPatternInstruction),
      patternParam1(aPatternParam1),
      patternParam2(aPatternParam2),
      nodeInstruction(std::move(aNodeInstruction)),
      nodeParamA(std::move(aNodeParamA)),
      nodeParamB(std::move(aNodeParamB)),
      nodeParamC(std::move(aNodeParamC)) {}

// A step that does nothing, with its four arrays equally long. The count must not be negative,
// because the cast to size_t would make it enormous. Empty(31) passes CheckStep.
PatternDefs::StepperPattern PatternDefs::StepperPattern::Empty(int nodes) {
    const auto n = static_cast<size_t>(nodes);
    return StepperPattern(kPiNop, 0, 0, std::vector<int32_t>(n, kNiVoid),
                          std::vector<int32_t>(n, 0), std::vector<int32_t>(n, 0),
                          std::vector<int32_t>(n, 0));
}

// On failure the set already installed stays in use. The fault is logged either way; aError may be
// null and receives a separately worded text without the log label.
bool PatternDefs::LoadPatternDefs(std::string* aError) {
    const std::string label = "ERROR: clPatternDefs::mLoadPatternDefs -> ";
    const std::string remedy = "; rebuild to compile assets/patterns";
    auto bytes = zx::Resources::LoadBytes(kPathFileLoad);
    if (!bytes) {
        const std::string what = "the pattern data \"" + kPathFileLoad +
                                 "\" is missing from the asset folder " + zx::Resources::Root();
        zx::Log::Line(label + what + remedy);
        if (aError != nullptr) {
            *aError = what + remedy;
        }
        return false;
    }
    AllPatterns data;
    std::string error;
    if (!PatternBinary::Read(*bytes, data, error)) {
        const std::string file = zx::Resources::PathOf(kPathFileLoad);
        zx::Log::Line(label + "Exception: \"" + kPathFileLoad + "\" " + error + " (" + file + ")" +
                      remedy);
        if (aError != nullptr) {
            *aError = "the pattern data " + file + " is damaged (" + error + ")" + remedy;
        }
        return false;
    }
    SetPatternData(std::move(data));
    return true;
}

// Installs the set without checking it, so a caller that does not come through PatternBinary::Read
// has to see to the rules itself.
void PatternDefs::SetPatternData(AllPatterns data) {
    patternData = std::move(data);
    // Reads the static patternData, not the parameter, which has been moved from; the lists must
    // therefore be sized after the move. A missing block counts as empty.
    auto count = [](size_t block) {
        return block < patternData.allPatterns.size()
                   ? patternData.allPatterns[block].pattern.size()
                   : size_t{0};
    };
    // Twelve EASY patterns give twelve zeros here, whatever order the list held before. Until it
    // is filled, each entry points at pattern 0.
    lstEasyIndexShuffle.assign(count(Easy), 0);
    lstMediumIndexShuffle.assign(count(Medium), 0);
    lstHardIndexShuffle.assign(count(Hard), 0);
}

void PatternDefs::PatternSetLinearProgression(std::vector<int32_t>& list) {
    std::iota(list.begin(), list.end(), 0);
}

// Overwrites the list with a random permutation of 0 .. size - 1; its former contents play no
// part. A list of fewer than two entries is left as it is, and no random number is drawn for it.
void PatternDefs::PatternMixer(std::vector<int32_t>& list) {
    if (list.size() < 2) {
        return;
    }
    std::vector<int32_t> pool(list.size());
    std::iota(pool.begin(), pool.end(), 0);
    // From the shared generator, never the clock: a run's record holds the
    // generator's seed, so the reshuffle replays with the run.
    const auto seed = static_cast<uint32_t>(zx::Random::Range(0, 0x7FFFFFFF));
    // This reseeds the generator that others share, so draws made after this call also follow from
    // the seed. Adding or moving a draw before it changes the order that a replay produces.
    zx::Random::InitState(seed);
    for (size_t i = 0; !pool.empty(); ++i) {
        // Draws without replacement: k is a position in what is left, not a pattern index. From
        // {0, 1, 2, 3}, k = 2 takes 2 and leaves {0, 1, 3}; a second k = 2 then takes 3.
        const int k = zx::Random::Range(0, static_cast<int>(pool.size()));
        list[i] = pool[static_cast<size_t>(k)];
        pool.erase(pool.begin() + k);
    }
}

void PatternDefs::DumpPatternsDataAsCode(const AllPatterns& data) {
    for (size_t i = 0; i < data.allPatterns.size(); ++i) {
        zx::Log::Line("Difficulty index: " + std::to_string(i));
        const auto& patterns = data.allPatterns[i].pattern;
        for (size_t j = 0; j < patterns.size(); ++j) {
            zx::Log::Line("==== Pattern index: " + std::to_string(j));
            for (const auto& step : patterns[j]) {
                // Each step becomes one log line. The labels "pa" and "pb" occur twice in it:
                // before "NI" they are the step's own parameters, after it the per-node arrays.
                std::string line = "PI: " + std::to_string(step.patternInstruction) +
                                   " pa: " + std::to_string(step.patternParam1) +
                                   " pb: " + std::to_string(step.patternParam2) + " NI: ";
                for (int32_t v : step.nodeInstruction) {
                    line += std::to_string(v) + " , ";
                }
                line += " pa: ";
                for (int32_t v : step.nodeParamA) {
                    line += std::to_string(v) + " , ";
                }
                line += " pb: ";
                for (int32_t v : step.nodeParamB) {
                    line += std::to_string(v) + " , ";
                }
                zx::Log::Line(line);
            }
        }
    }
}
