#pragma once
// Picks the music for what the player is looking at: the flight has its own
// loop ("01_Game"), every screen around it (main menu, the launch screen
// between runs, the end-of-run popup, shop, map, options) the menu's loop
// ("00_Default"). A change cross-fades. The fades to black are left alone: the
// main menu's music stops when its fade into a run is complete and a reset
// stops whatever plays, and the next screen brings its music back.

#include <cstdint>

#include "flow/GameManager.h"

class SoundManager;

class MusicDirector {
public:
    /// The music index for this moment, or -1 to leave the music as it is.
    static int32_t MusicFor(GameManager::PrgCtrl phase, GameManager::MenuCtrl menu, bool flying);
    /// Asks the sound manager for the music of this moment (every frame).
    static void Step(SoundManager& sound, GameManager::PrgCtrl phase, GameManager::MenuCtrl menu,
                     bool flying);
};
