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
    /// A window's frame times are whole ticks of 1/2400 s (60 Hz is 40 ticks, 120 Hz
    /// 20, 144 Hz 16 or 17), so a run's record keeps each in a byte; the longest
    /// frame counts 0.1 s.
    static constexpr int kFrameTicksPerSecond = 2400;
    static constexpr int kMaxFrameTicks = 240;
    static float FrameTicksToSeconds(int ticks) {
        return static_cast<float>(ticks) / static_cast<float>(kFrameTicksPerSecond);
    }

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
