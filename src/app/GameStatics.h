#pragma once
// The game's process-wide state in one place. Every mutable static of the game
// (single instances, caches, flags, seams the tests fill in) goes back to the
// value it has when the process starts. The test rigs call this before and
// after every case, so no case sees what another left behind.

/// Puts every mutable static of the game back to its start value. Add a new
/// static here when you add it to the game.
void ResetGameStatics();
