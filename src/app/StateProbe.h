#pragma once
// What the checks read of the game after each frame: the shared generator, the
// flow's phase, the input, the craft, the money, the ground objects and the
// whole scene's poses. Two builds or two plays that compute the same game read
// the same probe on every frame; the first frame where they do not is where
// they part.
//
// A probe's fields are exact (floats are compared as their bits); `Line` writes
// them as "name=value" words, `Digest` folds the cheap ones into one number.

#include <cstdint>
#include <string>

struct StateProbe {
    int64_t frame = 0;
    uint64_t draws = 0;  ///< numbers drawn from the shared generator
    int32_t phase = 0;   ///< the game manager's phase
    float mouseX = 0, mouseY = 0;
    int32_t held = 0;  ///< primary button held, 1; plus 2 per touch
    int32_t craftState = -9;
    float craftX = 0, craftY = 0, craftZ = 0;
    float speedX = 0, speedY = 0, speedZ = 0;
    float shield = 0, heat = 0, hoard = 0;
    int32_t hoarded = 0;
    int64_t money = 0;
    int32_t objects = 0;      ///< ground objects switched on
    uint32_t objectHash = 0;  ///< their types and places
    float cameraX = 0, cameraY = 0, cameraZ = 0;
    uint32_t sceneHash = 0;  ///< every active object's name and local pose (Line only)

    /// Reads the game as it stands; with `wholeScene` also the scene's hash.
    static StateProbe Read(int64_t frame, bool wholeScene);
    /// The cheap fields folded together (the scene's hash left out).
    uint32_t Digest() const;
    /// "frame=12 draws=345 ..." with every float as its shortest exact decimal.
    std::string Line() const;
};
