#pragma once
// Where frames come from and go to: a window, an offscreen surface, or
// nothing at all (headless). The frame loop asks the backend for events and
// the frame time, steps the scene, then lets the backend show the frame and
// wait for the next one.

#include <string>

namespace zx {

class Backend {
public:
    virtual ~Backend() = default;
    /// Opens whatever the backend needs. False with a message when it cannot.
    virtual bool Start(std::string* error) = 0;
    /// Moves this frame's events into Input. False when the player closed the game.
    virtual bool PollEvents() = 0;
    /// Seconds to simulate this frame.
    virtual float FrameTime() = 0;
    /// Shows the rendered frame (on screen, or finished offscreen). Counted in the frame's cost.
    virtual void Present() = 0;
    /// Waits out the rest of the frame where nothing else paces the loop. Not counted.
    virtual void Pace() {}
    /// Both, for callers that step the scene themselves (benchmarks, tests).
    void EndFrame() {
        Present();
        Pace();
    }
    /// Writes what the window shows to a PNG. False with a message when it cannot.
    virtual bool WriteScreenshot(const std::string& path, std::string* error) {
        if (error) {
            *error = "there is no picture to write in a headless run (" + path + ")";
        }
        return false;
    }
    virtual bool IsHeadless() const = 0;
};

/// No window, no rendering, no audio device: a fixed 1/60 s a frame, as fast as it goes.
class HeadlessBackend : public Backend {
public:
    bool Start(std::string*) override { return true; }
    bool PollEvents() override { return true; }
    float FrameTime() override { return 1.0f / 60.0f; }
    void Present() override {}
    bool IsHeadless() const override { return true; }
};

}  // namespace zx
