/*
 * Fills the difficulty table; Level0 must stay above Levels, which copies it, as initialisation
 * runs in definition order.
 */
#include "spawn/LevelDefs.h"

const LevelDefs::DifficultyDef LevelDefs::Level0(999, 0, 0, 1, 0, 1, false, 0, 1, 1.0f, 1);
const LevelDefs::DifficultyDef LevelDefs::Level1(15, 1, 1, 3, 0, 1, false, 0, 1, 1.0f, 2);
const LevelDefs::DifficultyDef LevelDefs::Level2(16, 0.8f, 0.25f, 3, 0, 1, false, 0, 1, 1.0f, 3);
const std::vector<LevelDefs::DifficultyDef> LevelDefs::Levels = {LevelDefs::Level0};
