#pragma once
// Runs frames until something asks to stop, measuring the cost of each.
//
// One frame is one call of FrameLoop::Step: events, the scene's frame, the
// screenshots due, showing the frame, pacing (unless the game asked for none). A desktop process
// calls Run, which steps until the loop stops; a browser page hands Step to its own main loop,
// which calls it once per animation frame.

#include <algorithm>
#include <array>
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
    /// Given the backend's frame time, the one the frame steps by (a replay's is the
    /// record's); empty: the backend's.
    std::function<float(float)> adjustFrameTime;
    /// Called after each frame's scene step, before the frame is shown (checks, records).
    std::function<void()> afterFrame;
    /// Checked after each frame; true stops the loop.
    std::function<bool()> shouldStop;
    /// Nanoseconds of a steady clock the costs are read from; empty: the system's.
    /// Tests hand in their own to check what a frame's cost covers.
    std::function<int64_t()> clockNs;
    /// Called once, when the first frame has been shown.
    std::function<void()> firstFrameShown;
    /// The work of the frame just stepped (the meshes it drew), or below zero for a
    /// frame that does not count; the loop finds the busiest run of counted frames.
    std::function<int()> frameLoad;
    int busiestFrames = 120;  ///< the length of that run
};

/// The run of `length` consecutive counted frames with the most work, and what
/// those frames cost; kept in bounded memory over a session of any length.
class BusiestFrames {
public:
    explicit BusiestFrames(int length) : length_(std::max(length, 1)) {}
    /// One frame: its work (below zero: not counted, which breaks the run) and its cost.
    void Add(int load, double ms);
    /// The median cost of the busiest run; below zero when no run was long enough.
    double MedianMs() const;
    /// The mean work of a frame of that run; 0 without one.
    double MeanLoad() const;

private:
    struct Frame {
        int load = 0;
        double ms = 0.0;
    };
    int length_;
    std::vector<Frame> recent_;  // a ring of the last frames of the current run
    size_t next_ = 0;
    int64_t counted_ = 0;  // frames in the current run
    int64_t recentLoad_ = 0;
    int64_t bestLoad_ = -1;
    std::vector<double> bestCosts_;
};

/// Frame costs in milliseconds, kept in bounded memory however long the loop
/// runs: a histogram of logarithmic buckets from 1 microsecond to 100 seconds,
/// each 1.2 % wide, so a percentile is read to about half a percent.
class FrameCostHistogram {
public:
    void Add(double ms);
    /// The cost below which a share p (0..1) of the frames fall; 0 without frames.
    double Percentile(double p) const;
    int64_t Count() const { return count_; }

private:
    static constexpr int kBucketsPerDecade = 200;
    static constexpr int kDecades = 8;  ///< 1e-3 ms .. 1e5 ms
    static constexpr int kBuckets = kBucketsPerDecade * kDecades;
    std::array<uint32_t, kBuckets> counts_{};
    int64_t count_ = 0;
};

struct FrameStats {
    int64_t frames = 0;
    double wallSeconds = 0.0;
    /// Game time the frames stood for (the sum of the frame times handed to the scene).
    double simulatedSeconds = 0.0;
    /// The whole frame: events, the scene (logic, physics, drawing), showing the frame.
    /// The pacing sleep and screenshot writing are left out.
    double medianMs = 0.0;
    double p99Ms = 0.0;
    /// The scene's frame alone, the game's share of the whole.
    double sceneMedianMs = 0.0;
    double sceneP99Ms = 0.0;
    /// The median whole-frame cost of the busiest frames (FrameLoopOptions::frameLoad);
    /// below zero without them.
    double busiestMedianMs = -1.0;
    double busiestLoad = 0.0;
    int screenshotFailures = 0;
};

class FrameLoop {
public:
    FrameLoop(Backend& backend, FrameLoopOptions options);

    /// Runs one frame. False once the loop has stopped (a quit asked for, the
    /// window closed, the frame limit or shouldStop reached); later calls do nothing.
    bool Step();
    bool Stopped() const { return stopped_; }
    /// Frames stepped so far.
    int64_t frames() const { return frames_; }
    /// The figures of the frames so far.
    FrameStats Stats() const;

    /// Steps a loop until it stops; returns its statistics.
    static FrameStats Run(Backend& backend, const FrameLoopOptions& options);
    /// Asks the running loop to stop after the current frame.
    static void RequestQuit();
    static bool QuitRequested();
    /// SIGTERM and SIGINT ask the loop to stop as a closed window does (the game
    /// saves and quits) in every mode, headless included. A second one of either
    /// ends the process at once.
    static void QuitOnTerminationSignals();
    /// Whether frames wait out their time (true unless told otherwise). While the
    /// picture stands still behind loading work, nothing is gained by showing it 60
    /// times a second: unpaced frames follow each other at once, and a window shows
    /// only the first of them and stops waiting for the screen's refresh. Each new
    /// loop starts paced.
    static void SetPaced(bool paced);
    static bool Paced();
    /// A screenshot reads the frame being stepped: it must be drawn in full.
    static bool PictureWanted();

private:
    void Stop(bool sendQuit);
    void StopOnSignal();
    void WriteScreenshotsDue();
    int64_t Now() const;

    Backend& backend_;
    FrameLoopOptions options_;
    bool stopped_ = false;
    int64_t frames_ = 0;
    double simulatedSeconds_ = 0.0;
    int screenshotFailures_ = 0;
    int64_t wallStartNs_ = 0;
    int64_t wallEndNs_ = -1;
    FrameCostHistogram frameCosts_;
    FrameCostHistogram sceneCosts_;
    BusiestFrames busiest_;
};

}  // namespace zx
