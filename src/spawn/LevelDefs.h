/*
 * Gathers static difficulty data under one class name. The records are built in the source file,
 * and Levels holds a copy of the first, so Level1 and Level2 are reached only by name.
 */
#pragma once
// A small table of difficulty definitions (spawn timing and counts per level).
// The pattern-driven spawning does not consult it; it is kept for timed modes.

#include <cstdint>
#include <vector>

class LevelDefs {
public:
    // Everything here is static, so no object of this class is needed.
    LevelDefs() = delete;

    static constexpr float kDifficultyChangeTimeGap = 0.0f;
    static constexpr float kStaticMotionSpeed = 1.0f;

    class DifficultyDef {
    public:
        float difficultyLevelTimeToLive;  ///< seconds
        float minTimeToNewEnemy;          ///< seconds
        float rangeTimeToNewEnemy;        ///< seconds
        int32_t maxEnemyCount;
        int32_t minEnemyLevelAllowed;
        int32_t maxEnemyLevelAllowed;
        bool allowBoss;
        float bossTimeInterval;  ///< seconds
        int32_t maxBossAppear;
        float defaultScrollFactor;
        int32_t waveEnemyCount;

        // The eleven values are given by position, and many neighbours convert to one another, so
        // the compiler will not catch a swap. Level2, for example, passes 16, 0.8 and 0.25 as
        // lifetime, minimum time and time range, then 3 as maxEnemyCount.
        DifficultyDef(float aDifficultyLevelTimeToLive, float aMinTimeToNewEnemy,
                      float aRangeTimeToNewEnemy, int32_t aMaxEnemyCount,
                      int32_t aMinEnemyLevelAllowed, int32_t aMaxEnemyLevelAllowed, bool aAllowBoss,
                      float aBossTimeInterval, int32_t aMaxBossAppear, float aDefaultScrollFactor,
                      int32_t aWaveEnemyCount)
            : difficultyLevelTimeToLive(aDifficultyLevelTimeToLive),
              minTimeToNewEnemy(aMinTimeToNewEnemy),
              rangeTimeToNewEnemy(aRangeTimeToNewEnemy),
              maxEnemyCount(aMaxEnemyCount),
              minEnemyLevelAllowed(aMinEnemyLevelAllowed),
              maxEnemyLevelAllowed(aMaxEnemyLevelAllowed),
              allowBoss(aAllowBoss),
              bossTimeInterval(aBossTimeInterval),
              maxBossAppear(aMaxBossAppear),
              defaultScrollFactor(aDefaultScrollFactor),
              waveEnemyCount(aWaveEnemyCount) {}
    };

    static const DifficultyDef Level0;
    static const DifficultyDef Level1;
    static const DifficultyDef Level2;
    /// Holds Level0 only.
    static const std::vector<DifficultyDef> Levels;
};
