/*
 * Turns pattern data into objects standing on ladder nodes. StartPatternMode or StartSequenceMode
 * loads a pattern and makes the dispenser active; each later EvaluateNextPatternReadyToLoad walks
 * that pattern from its last row to its first, lays it through ParseStepInstructions and loads the
 * one to follow. Pattern mode and sequence mode keep separate pointers and cursors, so a sequence
 * can interrupt the difficulty walk without losing its place. Init has to come first, because it
 * fetches the factory and the ladder, without which no object is placed. The pattern pointers
 * refer straight into PatternDefs::patternData, which must therefore stay put while they are in
 * use.
 */
#include "spawn/ObjectDispenser.h"

#include <algorithm>

#include "core/GameRegistry.h"
#include "objects/GroundObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "spawn/Ladder.h"
#include "spawn/ObjectFactory.h"
#include "world/OceanManager.h"

using Defs = PatternDefs;

const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyPadding{0, 0, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyA{0, 25, 0.1f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyB{999, 125, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyC{999, 213, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyD{999, 322, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyE{999, 461, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyF{35, 533, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyG{50, 627, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyH{70, 751, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyI{90, 854, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyJ{110, 4825, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyK{140, 21074, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyL{160, 102301, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyM{999, 152301, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyN{199, 292301, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyO{999, 292301, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyP{999, 0, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyQ{60, 5000, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyR{120, 25000, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyS{999, 0, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyT{999, 0, 0.0f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyU{0, 1250, 0.35f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyV{0, 800, 0.15f};
const ObjectDispenser::EnemyMetaData ObjectDispenser::kMetaEnemyW{0, 250, 0.25f};
// Position is the lookup key: padding is 0, A is 1 and W is 23, so a record inserted in the middle
// would shift the values of every type after it. Entry 4, for instance, is D with a value of 322
// and no heat.
const ObjectDispenser::EnemyMetaData ObjectDispenser::kEnemyMeta[24] = {
    kMetaEnemyPadding, kMetaEnemyA, kMetaEnemyB, kMetaEnemyC, kMetaEnemyD, kMetaEnemyE,
    kMetaEnemyF,       kMetaEnemyG, kMetaEnemyH, kMetaEnemyI, kMetaEnemyJ, kMetaEnemyK,
    kMetaEnemyL,       kMetaEnemyM, kMetaEnemyN, kMetaEnemyO, kMetaEnemyP, kMetaEnemyQ,
    kMetaEnemyR,       kMetaEnemyS, kMetaEnemyT, kMetaEnemyU, kMetaEnemyV, kMetaEnemyW};

// Being static, this outlives a run, which is why StartPatternMode sets it to 4 again.
int32_t ObjectDispenser::coinPatternTarget = 4;

namespace {

std::string TypeName(int32_t type) {
    return Defs::PatternTypeName(type);
}

}  // namespace

void ObjectDispenser::Trace(std::string_view line) const {
    if (dumpPatternDebugData) {
        zx::Log::Line(line);
    }
}

const std::vector<ObjectDispenser::Pattern>* ObjectDispenser::BlockOf(int32_t type) {
    const auto& blocks = Defs::patternData.allPatterns;
    // The negative test has to precede the cast to size_t, and the size test covers data that
    // holds fewer blocks than there are types.
    if (type < 0 || type >= Defs::kPatternTypeCount || static_cast<size_t>(type) >= blocks.size()) {
        return nullptr;
    }
    return &blocks[static_cast<size_t>(type)].pattern;
}

void ObjectDispenser::Init() {
    currentState = kStateIdle;
    // With no engine registered, the factory and ladder references keep whatever they held before.
    if (RunEngine* engine = GameRegistry::engine.script()) {
        enemyFactory = engine->enemyFactory;
        maestro = engine->maestro;
    }
    enemyCount = 0;
    lastEnemyDumpStepID = -1;
    // ParseFullPattern passes the hard list to the mixer during a run, so the order is set again
    // here for the next one.
    Defs::PatternSetLinearProgression(Defs::lstEasyIndexShuffle);
    Defs::PatternSetLinearProgression(Defs::lstMediumIndexShuffle);
    Defs::PatternSetLinearProgression(Defs::lstHardIndexShuffle);
}

void ObjectDispenser::StartPatternMode() {
    Trace("P - Start Pattern Mode");
    currentState = kStateActive;
    mode = kModePattern;
    patternRepeatCounter = 0;
    // -1 differs from list position 0, so a repeat instruction in the very first pattern can take
    // effect.
    previousShufflePatternIndex = -1;
    // The opening index is used directly on the block and does not go through the shuffle list.
    // When a test pattern is forced, patternType must already name its block.
    if (testPatternIndex == -1) {
        LoadPattern(Defs::Easy, debugSTART_AT_PATTERN);
    } else {
        LoadPattern(patternType, testPatternIndex);
    }
    shuffleDifficultyIndex = 0;
    shufflePatternIndex = 0;
    shufflePatternIndexCount = static_cast<int32_t>(Defs::lstEasyIndexShuffle.size());
    shuffleElapsedPatternsCount = 0;
    shuffleElapsedPatternsTargetCount = kDifficultyElapsedPatternsTarget[0];
    loadedCoinsPattern = false;
    coinPatternCounter = 0;
    coinPatternTarget = 4;
    const auto* coins = BlockOf(Defs::Coins);
    // A count of 0 switches coin patterns off in ParseFullPattern, so no index is ever drawn from
    // an empty block.
    availableCoinPatternsCount = coins != nullptr ? static_cast<int32_t>(coins->size()) : 0;
}

bool ObjectDispenser::EvaluateNextPatternReadyToLoad() {
    if (currentState != kStateActive) {
        return false;
    }
    // Every mode other than the sequence, the tutorial included, takes the full pattern path.
    if (mode == kModeSequence) {
        ParseSequencePattern();
    } else {
        ParseFullPattern();
    }
    return true;
}

void ObjectDispenser::ParseFullPattern() {
    // The cursor starts at the row count and is lowered before each use: three rows are laid as 2,
    // 1, 0. If the last load failed it is still -1, so nothing is laid and the walk simply moves
    // on.
    while (true) {
        --patternCursor;
        if (patternCursor < 0) {
            patternCursor = -1;
            break;
        }
        if (dumpPatternDebugData) {
            Trace("P - Pattern Step; Pattern Index : " + std::to_string(patternIndex) +
                  " Cursor: " + std::to_string(patternCursor));
        }
        ParseStepInstructions();
    }
    Trace("P - End of Pattern");

    // Every coinPatternTarget laid patterns a random coin pattern takes the next
    // stride; the difficulty walk resumes where it was afterwards.
    if (!loadedCoinsPattern && testPatternIndex == -1 && availableCoinPatternsCount > 0 &&
        ++coinPatternCounter >= coinPatternTarget) {
        // With a target of 4 the coin pattern is loaded at the end of the fourth regular pattern.
        // The early return postpones that pattern's own progress, such as its repeat count and
        // list position, until the coin pattern has been laid. The loadedCoinsPattern flag keeps
        // the coin pattern from being counted itself.
        coinPatternCounter = 0;
        // LoadPattern overwrites patternType with Coins, and the difficulty switch below needs the
        // real block again later.
        previousPatternType = patternType;
        loadedCoinsPattern = true;
        LoadPattern(Defs::Coins, zx::Random::Range(0, availableCoinPatternsCount));
        return;
    }
    if (loadedCoinsPattern) {
        loadedCoinsPattern = false;
        patternType = previousPatternType;
    }

    // The counter is armed while the pattern is being laid, so it includes that first pass: a
    // value of 3 falls to 2, 1 and 0, and the pattern is laid three times before the list position
    // advances.
    if (patternRepeatCounter > 0) {
        --patternRepeatCounter;
    }
    if (patternRepeatCounter <= 0) {
        // Storing the old position before the increment makes the two differ, which lets the next
        // pattern arm its own repeat.
        previousShufflePatternIndex = shufflePatternIndex;
        ++shufflePatternIndex;
    }
    // Repeated passes count here too, so they use up the block's target.
    ++shuffleElapsedPatternsCount;

    // A block ends when its list is used up or when more passes than its target have been laid,
    // whichever comes first.
    if (shufflePatternIndex >= shufflePatternIndexCount ||
        shuffleElapsedPatternsCount > shuffleElapsedPatternsTargetCount) {
        Trace("P - Pattern index looped!");
        // patternType still names the block just finished. Easy and medium hand over to the next
        // block and take the length of its list; hard stays on its own list, so its count is left
        // alone. A type outside these three only has its counters reset below.
        switch (patternType) {
            case Defs::Hard:
                Trace("P - Pattern Type already at HARD! REPEAT");
                Defs::PatternMixer(Defs::lstHardIndexShuffle);
                if (Ladder* ladder = maestro.get()) {
                    ladder->DecrementEmptyRoad();
                }
                break;
            case Defs::Medium:
                Trace("P - Pattern Type changed to HARD!");
                ++shuffleDifficultyIndex;
                shufflePatternIndexCount = static_cast<int32_t>(Defs::lstHardIndexShuffle.size());
                if (Ladder* ladder = maestro.get()) {
                    ladder->DecrementEmptyRoad();
                }
                patternType = Defs::Hard;
                break;
            case Defs::Easy:
                Trace("P - Pattern Type changed to MEDIUM!");
                ++shuffleDifficultyIndex;
                shufflePatternIndexCount = static_cast<int32_t>(Defs::lstMediumIndexShuffle.size());
                if (Ladder* ladder = maestro.get()) {
                    ladder->DecrementEmptyRoad();
                }
                patternType = Defs::Medium;
                break;
            default:
                break;
        }
        shuffleElapsedPatternsCount = 0;
        shufflePatternIndex = 0;
        // The clamp keeps the index inside the three-entry target table.
        shuffleDifficultyIndex = std::clamp(shuffleDifficultyIndex, 0, 2);
        shuffleElapsedPatternsTargetCount =
            kDifficultyElapsedPatternsTarget[shuffleDifficultyIndex];
    }

    // shufflePatternIndex is a position in the shuffle list, while the value returned here is an
    // index into the pattern block.
    int32_t nextIndex = GetShufflePatternIndexForCurrentDifficulty();
    patternIndex = nextIndex;
    const PatternType nextType = patternType;
    // Under a forced pattern the position and pass count return to 0 after each pass, which stops
    // them from building up. LoadPattern puts testPatternIndex in place of the index chosen here,
    // except in tutorial mode.
    if (testPatternIndex != -1) {
        nextIndex = debugSTART_AT_PATTERN;
        shufflePatternIndex = 0;
        shuffleElapsedPatternsCount = 0;
        shuffleElapsedPatternsTargetCount = 99999;
    }
    LoadPattern(nextType, nextIndex);
}

int32_t ObjectDispenser::GetShufflePatternIndexForCurrentDifficulty() const {
    // The list is picked by shuffleDifficultyIndex and not by patternType, so the two have to be
    // changed together, as the switch in ParseFullPattern does.
    const std::vector<int32_t>& list = shuffleDifficultyIndex == 0   ? Defs::lstEasyIndexShuffle
                                       : shuffleDifficultyIndex == 1 ? Defs::lstMediumIndexShuffle
                                                                     : Defs::lstHardIndexShuffle;
    // An empty block has no entry to read; the load then reports the index as out of range.
    if (shufflePatternIndex < 0 || shufflePatternIndex >= static_cast<int32_t>(list.size())) {
        return -1;
    }
    return list[static_cast<size_t>(shufflePatternIndex)];
}

// Makes a pattern current and sets its cursor for the next walk. An unknown type keeps the
// previous list and type, and the index is then checked against that list. An index out of range
// returns before the pattern pointer and cursor are touched.
void ObjectDispenser::LoadPattern(int32_t type, int32_t index) {
    if (testPatternIndex != -1 && mode != kModeTutorial) {
        index = testPatternIndex;
        // The flag belongs to the object, so the warning appears once per dispenser and not at
        // every load.
        if (warnTestingPatternOnce) {
            warnTestingPatternOnce = false;
            zx::Log::Line("WARNING: Testing pattern index: " + std::to_string(index));
        }
    }
    if (dumpPatternDebugData) {
        Trace("=========      P - Load Pattern type : " + TypeName(type) + "  Index " +
              std::to_string(index) + "   ================================");
    }
    if (const auto* list = BlockOf(type)) {
        patternListPointer = list;
        patternType = static_cast<PatternType>(type);
    } else {
        zx::Log::Line("ERROR: Unknown pattern type");
    }
    const int32_t count =
        patternListPointer != nullptr ? static_cast<int32_t>(patternListPointer->size()) : 0;
    if (index < 0 || index >= count) {
        zx::Log::Line("ERROR: Attempt to get a pattern index out of range. List: " +
                      TypeName(type) + " index: " + std::to_string(index));
        return;
    }
    patternPointer = &(*patternListPointer)[static_cast<size_t>(index)];
    // An empty pattern is still accepted: its cursor becomes 0, and the next walk ends at once
    // without laying a row.
    if (patternPointer->empty()) {
        zx::Log::Line("ERROR: Loaded pattern length is < 1; pattern index is: " +
                      std::to_string(index) + " on list: " + TypeName(type));
    }
    patternIndex = index;
    // One past the last row, because the walk lowers the cursor before it reads.
    patternCursor = static_cast<int32_t>(patternPointer->size());
}

// Lays the single row under the cursor of the current mode. It changes neither cursor; the two
// Parse loops do that.
void ObjectDispenser::ParseStepInstructions() {
    const bool sequence = mode != kModePattern && mode != kModeTutorial;
    const Pattern* pattern = sequence ? sequencePatternPointer : patternPointer;
    const int32_t cursor = sequence ? sequencePatternCursor : patternCursor;
    Trace(sequence ? "Parsing SEQUENCE MODE" : "Parsing PATTERN MODE");
    if (pattern == nullptr || cursor < 0 || cursor >= static_cast<int32_t>(pattern->size())) {
        return;
    }
    const auto length = static_cast<int32_t>(pattern->size());
    const Defs::StepperPattern& step = (*pattern)[static_cast<size_t>(cursor)];

    // The position check arms the counter once per list position. Without it every repeated pass
    // would refill the counter and the pattern would not end. If several rows carry the
    // instruction, the first one laid decides.
    if (step.patternInstruction == Defs::kPiRep &&
        shufflePatternIndex != previousShufflePatternIndex) {
        previousShufflePatternIndex = shufflePatternIndex;
        patternRepeatCounter = step.patternParam1 + zx::Random::Range(0, step.patternParam2);
        if (dumpPatternDebugData) {
            Trace("Repeat Pattern Instruction with repetitions: " +
                  std::to_string(patternRepeatCounter));
        }
    }

    // Rows are stored far end first: in a five-row pattern row 4 goes to step 0 and row 0 to step
    // 4. Rows that would fall beyond the last ladder step are skipped, though their repeat
    // instruction has already been handled above.
    const int32_t stepId = length - 1 - cursor;
    Ladder* ladder = maestro.get();
    if (ladder == nullptr || stepId >= Ladder::kStepsCount) {
        return;
    }
    // The four columns are parallel arrays, so the shortest of them, capped at 31 nodes, bounds
    // the loop and keeps each read in range.
    const size_t nodes =
        std::min({step.nodeInstruction.size(), step.nodeParamA.size(), step.nodeParamB.size(),
                  step.nodeParamC.size(), static_cast<size_t>(Ladder::kNodesPerStep)});
    for (size_t j = 0; j < nodes; ++j) {
        switch (step.nodeInstruction[j]) {
            case Defs::kNiTile:
                if (OceanManager* ocean = OceanManager::GetInstance()) {
                    // This is a single request and not one per node, so a later tile instruction
                    // replaces an earlier one.
                    ocean->requestedTileType = step.nodeParamA[j];
                }
                break;
            case Defs::kNiEnmy: {
                int32_t type = step.nodeParamA[j];
                int32_t paramB = step.nodeParamB[j];
                const int32_t paramC = step.nodeParamC[j];
                // kNpEnS asks for a hostile to be chosen instead of naming a type. Its paramB is
                // the selector, so it is reset to -1 before it could reach the ladder as a
                // placement parameter.
                if (type == Defs::kNpEnS) {
                    type = EvaluateHostileSpawn(paramB);
                    if (type == -1) {
                        break;
                    }
                    paramB = -1;
                }
                const int32_t objectId = SpawnEnemy(type);
                // The break leaves only the switch: this node stays empty and the rest of the row
                // is still laid.
                if (objectId == -1) {
                    break;
                }
                const int32_t node = ladder->GetNodeIndex(stepId, static_cast<int32_t>(j));
                ladder->PlaceEnemyAtNode(objectId, node, paramB, paramC);
                if (dumpPatternDebugData) {
                    Trace("P - Instruction Index: " + std::to_string(j) + " NI_ENMY " +
                          std::to_string(type) + " paramB " + std::to_string(paramB) + " paramC " +
                          std::to_string(paramC) + " at node " + std::to_string(node));
                }
                break;
            }
            default:
                break;
        }
    }
}

// Picks a hostile type for a selector, or -1 to leave the node empty. The craft comes from the
// engine if possible and otherwise from the ladder.
int32_t ObjectDispenser::EvaluateHostileSpawn(int32_t selector) const {
    const PlayerCraft* craft = nullptr;
    if (RunEngine* engine = GameRegistry::engine.script()) {
        craft = engine->jumper.get();
    }
    if (craft == nullptr && maestro) {
        craft = maestro->jumper.get();
    }
    const int32_t wanted = craft != nullptr ? craft->wantedLevel : -1;
    // With no craft, or a wanted level of -1, the selector is ignored and a hostile appears only
    // when the draw gives exactly 2.
    if (wanted == -1) {
        return zx::Random::Range(0, 6) == 2 ? ObjectFactory::kEnemyD : -1;
    }
    if (selector == -1) {
        selector = zx::Random::Range(0, 4);
    }
    // This check also protects the lookup in the four-entry level table at the end.
    if (selector < 0 || selector > 3) {
        return -1;
    }
    int32_t type = ObjectFactory::kEnemyD;
    switch (selector) {
        case 1:
            type = ObjectFactory::kEnemyE;
            break;
        case 2:
            type = ObjectFactory::kEnemyC;
            break;
        case 3:
            type = ObjectFactory::kEnemyB;
            break;
        default:
            break;
    }
    // A refused selector is not drawn again, so low levels give fewer hostiles. At level 1,
    // selector 2 needs level 2 and yields nothing, while selector 1 yields kEnemyE.
    return wanted < kHostileAllowedAtLevel[selector] ? -1 : type;
}

// The returned id is an index into the factory's enemyArray. The count rises only once an object
// has really been initialised, so the failing paths leave it unchanged.
int32_t ObjectDispenser::SpawnEnemy(int32_t type) {
    ObjectFactory* factory = enemyFactory.get();
    if (factory == nullptr) {
        return -1;
    }
    const int32_t objectId = factory->GetEnemyOfTypeIndex(type, false);
    if (objectId == -1) {
        return -1;
    }
    if (GroundObject* enemy = factory->enemyArray[static_cast<size_t>(objectId)].get()) {
        enemy->Init();
        ++enemyCount;
        return objectId;
    }
    return -1;
}

// Counterpart of the increment in SpawnEnemy. It has to be called once for each started object,
// because Process waits for a count of exactly zero.
void ObjectDispenser::NotifyEnemyHasBeenKilled(int32_t objectId) {
    --enemyCount;
    if (enemyCount < 0) {
        zx::Log::Line("Enemy count went bellow zero with enemy index " + std::to_string(objectId));
    }
}

void ObjectDispenser::Process() {
    // The halt state is part of the test because the count can also be zero during normal play,
    // for example before the first pattern is laid.
    if (currentState == kStateWaveHalt && enemyCount == 0) {
        waveIsCleared = true;
    }
}

void ObjectDispenser::SendEnemiesUnder() {
    ObjectFactory* factory = enemyFactory.get();
    if (factory == nullptr) {
        return;
    }
    for (const auto& enemy : factory->enemyArray) {
        // Only objects in use are sent under. enemyCount is not changed here; it falls through
        // NotifyEnemyHasBeenKilled.
        if (GroundObject* e = enemy.get(); e != nullptr && !e->IsAvailable()) {
            e->GoUnder();
        }
    }
}

void ObjectDispenser::StartSequenceMode(const std::vector<PatternDefs::PatternSequence>& sequence) {
    Trace("Requested to start SEQUENCE MODE");
    // An empty list is refused before anything changes, so the current state and mode carry on.
    if (sequence.empty()) {
        return;
    }
    currentState = kStateActive;
    mode = kModeSequence;
    sequencePatternIndex = 0;
    // The list is copied, so the caller's vector need not outlive this call.
    sequencePatterns = sequence;
    LoadSequencePattern(sequencePatterns[0].patternType, sequencePatterns[0].index);
}

// Works like LoadPattern on the sequence's own pointers, but ignores the test pattern and leaves
// patternType alone, so the difficulty walk is undisturbed. If an entry fails to load after a
// walk, the cursor stays at -1 and that entry's turn passes with nothing laid.
void ObjectDispenser::LoadSequencePattern(int32_t type, int32_t index) {
    if (dumpPatternDebugData) {
        Trace("P - SEQUENCE Load Pattern type : " + TypeName(type) + "  Index " +
              std::to_string(index));
    }
    if (const auto* list = BlockOf(type)) {
        sequencePatternListPointer = list;
    } else {
        zx::Log::Line("ERROR: Unknown pattern type");
    }
    const int32_t count = sequencePatternListPointer != nullptr
                              ? static_cast<int32_t>(sequencePatternListPointer->size())
                              : 0;
    if (index < 0 || index >= count) {
        zx::Log::Line("ERROR: SEQUENCE - Attempt to get a pattern index out of range. List: " +
                      TypeName(type) + " index: " + std::to_string(index));
        return;
    }
    sequencePatternPointer = &(*sequencePatternListPointer)[static_cast<size_t>(index)];
    if (sequencePatternPointer->empty()) {
        zx::Log::Line("ERROR: SEQUENCE Loaded pattern length is < 1; pattern index is: " +
                      std::to_string(index) + " on list: " + TypeName(type));
    }
    sequencePatternCursor = static_cast<int32_t>(sequencePatternPointer->size());
}

// Lays one entry per call and loads the next. With two entries, the first call lays entry 0 and
// the second lays entry 1 and switches back to pattern mode; the call after that lays the pattern
// that was loaded before the sequence began.
void ObjectDispenser::ParseSequencePattern() {
    while (true) {
        --sequencePatternCursor;
        if (sequencePatternCursor < 0) {
            sequencePatternCursor = -1;
            break;
        }
        Trace("P - SEQUENCE Pattern Step");
        ParseStepInstructions();
    }
    Trace("P - SEQUENCE - End of Pattern");
    ++sequencePatternIndex;
    if (sequencePatternIndex < static_cast<int32_t>(sequencePatterns.size())) {
        const auto& next = sequencePatterns[static_cast<size_t>(sequencePatternIndex)];
        LoadSequencePattern(next.patternType, next.index);
    } else {
        Trace("P - SEQUENCE - Pattern List ended! REVERTING TO PATTERN MODE");
        mode = kModePattern;
    }
}
