#pragma once
// Frame time as the game sees it. Set by the scene's frame loop; read anywhere.
//
// Inside FixedUpdate and trigger callbacks `deltaTime` reads the fixed step.
// While the time scale is 0 (the game is paused) the menus keep animating with
// MenuDeltaTime(), which is then a fixed 0.016 s.

#include <cstdint>

namespace zx {

struct Time {
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kPausedMenuStep = 0.016f;
    static constexpr int kMaxFixedStepsPerFrame = 5;

    static float deltaTime;          ///< scaled frame time (the fixed step inside fixed updates)
    static float unscaledDeltaTime;  ///< frame time before the time scale
    static float fixedDeltaTime;     ///< 0.02 s
    static float timeScale;          ///< 1 normally, 0 while paused
    static double time;              ///< scaled seconds since the scene started
    static double realtimeSinceStartup;
    static int64_t frameCount;

    /// The step menu animations use: frame time, or 0.016 while the time scale is 0.
    static float MenuDeltaTime() { return timeScale == 0.0f ? kPausedMenuStep : deltaTime; }
    static void Reset();
};

}  // namespace zx
