#pragma once
// What the checks read of the game after each frame: the numbers a replay is
// checked by (RunState), the input, the ground objects and the whole scene's
// poses. Two builds or two plays that compute the same game read the same probe
// on every frame; the first frame where they do not is where they part.
//
// `Line` writes the fields as "name=value" words, floats as their shortest exact
// decimal, so traces compare as text.

#include <cstdint>
#include <string>

#include "replay/RunState.h"

struct StateProbe {
    int64_t frame = 0;
    RunState run;
    float mouseX = 0, mouseY = 0;
    int32_t held = 0;         ///< primary button held, 1; plus 2 per touch
    int32_t objects = 0;      ///< ground objects switched on
    uint32_t objectHash = 0;  ///< their places
    uint32_t sceneHash = 0;   ///< every active object's name and local pose

    static StateProbe Read(int64_t frame);
    std::string Line() const;
};
