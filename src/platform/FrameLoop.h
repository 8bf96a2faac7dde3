#pragma once
// Runs frames until something asks to stop, measuring the cost of each.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zx {

class Backend;

struct Screenshot {
    int64_t frame = 0;
    std::string path;
};

struct FrameLoopOptions {
    int64_t maxFrames = -1;  ///< stop after this many frames; -1 = no limit
    std::vector<Screenshot> screenshots;
    /// Called before each frame's scene step, after the events (scripts, autoplay).
    std::function<void()> beforeFrame;
    /// Checked after each frame; true stops the loop.
    std::function<bool()> shouldStop;
};

struct FrameStats {
    int64_t frames = 0;
    double wallSeconds = 0.0;
    double medianMs = 0.0;
    double p99Ms = 0.0;
    int screenshotFailures = 0;
};

class FrameLoop {
public:
    /// Runs the loop; returns its statistics.
    static FrameStats Run(Backend& backend, const FrameLoopOptions& options);
    /// Asks the running loop to stop after the current frame.
    static void RequestQuit();
    static bool QuitRequested();
};

}  // namespace zx
