/*
 * Builds the constant difficulty records; Levels copies Level0 alone and must stay below it, since
 * these objects are initialised from top to bottom.
 */
#include "spawn/clLevelDefs.h"

const clLevelDefs::clDifficultyDef clLevelDefs::Level0(999, 0, 0, 1, 0, 1, false, 0, 1, 1.0f, 1);
const clLevelDefs::clDifficultyDef clLevelDefs::Level1(15, 1, 1, 3, 0, 1, false, 0, 1, 1.0f, 2);
const clLevelDefs::clDifficultyDef clLevelDefs::Level2(16, 0.8f, 0.25f, 3, 0, 1, false, 0, 1, 1.0f,
                                                       3);
const std::vector<clLevelDefs::clDifficultyDef> clLevelDefs::Levels = {clLevelDefs::Level0};
