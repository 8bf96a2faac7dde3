#pragma once
// Decides what stands on the ground. At every stride of the ladder it lays the
// loaded pattern, taking a free object of each requested type from the factory
// and having the ladder start it on its node, and then loads the next pattern:
// the easy block in order, then the medium block, then the hard block, which is
// reshuffled and replayed for as long as the run lasts. A pattern may ask to be
// repeated; every few patterns a coin pattern is slipped in. Hostile units are
// chosen from the craft's wanted level. The dispenser counts the objects in
// play so it can tell when the last one has gone after it was halted.
//
// It also holds the per-type table kEnemyMeta that the craft and factory read.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "spawn/PatternDefs.h"

class ObjectFactory;
class Ladder;

class ObjectDispenser : public zx::Component {
public:
    using PatternType = PatternDefs::PatternType;
    using Pattern = PatternDefs::Pattern;

    static constexpr int32_t kStateIdle = 0;      ///< after Init
    static constexpr int32_t kStateActive = 1;    ///< laying a pattern per stride
    static constexpr int32_t kStateGameOver = 2;  ///< the run has ended
    static constexpr int32_t kStateWaveHalt = 3;  ///< the craft is about to die: lay nothing more

    static constexpr int32_t kModePattern = 0;
    static constexpr int32_t kModeTutorial =
        2;  ///< declared: pattern laying without the test override
    static constexpr int32_t kModeSequence = 3;

    struct EnemyMetaData {
        int32_t attachLevel;  ///< craft strength level from which the type can be abducted
        int32_t marketValue;  ///< base value per abducted object
        float heat;           ///< heat per abducted object
        constexpr EnemyMetaData(int32_t aAttachLevel, int32_t aMarketValue, float aHeat)
            : attachLevel(aAttachLevel), marketValue(aMarketValue), heat(aHeat) {}
    };

    static const EnemyMetaData kMetaEnemyPadding;
    static const EnemyMetaData kMetaEnemyA;
    static const EnemyMetaData kMetaEnemyB;
    static const EnemyMetaData kMetaEnemyC;
    static const EnemyMetaData kMetaEnemyD;
    static const EnemyMetaData kMetaEnemyE;
    static const EnemyMetaData kMetaEnemyF;
    static const EnemyMetaData kMetaEnemyG;
    static const EnemyMetaData kMetaEnemyH;
    static const EnemyMetaData kMetaEnemyI;
    static const EnemyMetaData kMetaEnemyJ;
    static const EnemyMetaData kMetaEnemyK;
    static const EnemyMetaData kMetaEnemyL;
    static const EnemyMetaData kMetaEnemyM;
    static const EnemyMetaData kMetaEnemyN;
    static const EnemyMetaData kMetaEnemyO;
    static const EnemyMetaData kMetaEnemyP;
    static const EnemyMetaData kMetaEnemyQ;
    static const EnemyMetaData kMetaEnemyR;
    static const EnemyMetaData kMetaEnemyS;
    static const EnemyMetaData kMetaEnemyT;
    static const EnemyMetaData kMetaEnemyU;
    static const EnemyMetaData kMetaEnemyV;
    static const EnemyMetaData kMetaEnemyW;
    /// Index = type index; the padding record stands in the coin's place.
    static const EnemyMetaData kEnemyMeta[24];
    /// Patterns laid between two coin patterns.
    static int32_t coinPatternTarget;
    /// The mesh set last chosen by a scenery object; nothing reads it.
    /// Lowest wanted level at which hostile selector 0, 1, 2, 3 may spawn.
    static constexpr int32_t kHostileAllowedAtLevel[4] = {0, 1, 2, 3};

    int32_t enemyCount = 0;  ///< objects started and not yet killed
    int32_t shufflePatternIndex = 0;
    /// Arms the repeat instruction once per list position.
    int32_t previousShufflePatternIndex = -1;
    int32_t shuffleDifficultyIndex = 0;  ///< 0 easy, 1 medium, 2 hard
    int32_t shufflePatternIndexCount = 0;
    int32_t shuffleElapsedPatternsCount = 0;
    int32_t shuffleElapsedPatternsTargetCount = 0;
    PatternType patternType = PatternDefs::Easy;  ///< also a developer setting
    const std::vector<Pattern>* patternListPointer = nullptr;
    const Pattern* patternPointer = nullptr;
    int32_t patternIndex = 0;
    int32_t patternCursor = -1;         ///< steps of the loaded pattern not yet laid
    bool dumpPatternDebugData = false;  ///< developer setting: the "P - " traces
    int32_t testPatternIndex = -1;      ///< developer setting: force this pattern, -1 = off
    int32_t patternRepeatCounter = 0;
    int32_t coinPatternCounter = 0;  ///< patterns laid since the last coin pattern
    PatternType previousPatternType = PatternDefs::Easy;
    bool loadedCoinsPattern = false;
    int32_t availableCoinPatternsCount = 0;
    int32_t sequencePatternIndex = 0;
    int32_t sequencePatternCursor = -1;
    std::vector<PatternDefs::PatternSequence> sequencePatterns;
    const std::vector<Pattern>* sequencePatternListPointer = nullptr;
    const Pattern* sequencePatternPointer = nullptr;
    int32_t currentState = kStateIdle;
    int32_t mode = -1;
    bool waveIsCleared = false;  ///< halted and every started object has gone; never cleared
    int32_t lastEnemyDumpStepID = -1;
    zx::Ref<ObjectFactory> enemyFactory;
    zx::Ref<Ladder> maestro;
    int32_t debugSTART_AT_PATTERN = 0;  ///< developer setting: the easy pattern that opens a run
    static constexpr int32_t kDifficultyElapsedPatternsTarget[3] = {99999, 999999, 99999};
    bool warnTestingPatternOnce = true;

    // --- run parts, stepped by the run engine ------------------------------
    virtual void Init();
    /// Loads the run's first pattern; it is laid at the ladder's first stride.
    virtual void StartPatternMode();
    virtual void Process();
    virtual void Finish() { currentState = kStateGameOver; }

    /// Once per stride: lays the loaded pattern and loads the next. False when not active.
    bool EvaluateNextPatternReadyToLoad();
    void ParseFullPattern();
    void LoadPattern(int32_t type, int32_t index);
    int32_t GetShufflePatternIndexForCurrentDifficulty() const;
    /// A free object of `type` taken and initialised, or -1.
    int32_t SpawnEnemy(int32_t type);
    void NotifyEnemyHasBeenKilled(int32_t objectId);
    void Halt() { currentState = kStateWaveHalt; }
    void SendEnemiesUnder();
    void StartSequenceMode(const std::vector<PatternDefs::PatternSequence>& sequence);
    void LoadSequencePattern(int32_t type, int32_t index);
    void ParseSequencePattern();

private:
    void ParseStepInstructions();
    int32_t EvaluateHostileSpawn(int32_t selector) const;
    /// The block list of `type`, or nullptr for a type the data does not hold.
    static const std::vector<Pattern>* BlockOf(int32_t type);
    /// Logs a "P - " trace while dumpPatternDebugData is on. Lines built from
    /// numbers are built only then too: the dispenser lays hundreds a stride.
    void Trace(std::string_view line) const;
};
