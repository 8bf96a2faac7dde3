#include "platform/FrameLoop.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <string>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PortableMath.h"
#include "platform/Scene.h"

namespace zx {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> gQuit{false};
bool gPaced = true;
// The signal that asked to quit, 0 while none has. Not cleared by a new loop:
// a signal during the start still quits the loop that follows.
volatile std::sig_atomic_t gQuitSignal = 0;

extern "C" void OnTerminationSignal(int signal) {
    gQuitSignal = signal;
}

/// A quit asked for by a signal, said once in the log.
bool SignalledQuit() {
    static bool said = false;
    const int signal = gQuitSignal;
    if (signal == 0) {
        return false;
    }
    if (!said) {
        said = true;
        // The player who pressed Ctrl-C sees it whatever the terminal's filter.
        Log::Notice(std::string("The game was asked to quit (") +
                    (signal == SIGINT ? "SIGINT" : "SIGTERM") + "); it saves and quits");
    }
    return true;
}

bool gPictureWanted = false;

int64_t SystemNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

double Ms(int64_t ns) {
    return static_cast<double>(ns) * 1e-6;
}

constexpr double kLowestMs = 1e-3;
// A phone's frame has room for this much sound decoding beside the game's own work.
constexpr double kAudioDecodeMsPerFrame = 4.0;

}  // namespace

// --- the histogram ------------------------------------------------------------

void FrameCostHistogram::Add(double ms) {
    int bucket = 0;
    if (ms > kLowestMs) {
        bucket = static_cast<int>(zx::Math::Log10(ms / kLowestMs) * kBucketsPerDecade);
    }
    bucket = std::clamp(bucket, 0, kBuckets - 1);
    ++counts_[static_cast<size_t>(bucket)];
    ++count_;
}

double FrameCostHistogram::Percentile(double p) const {
    if (count_ == 0) {
        return 0.0;
    }
    // The sample of rank k (nearest rank, counted from 0), as a sorted list would give it.
    const double clamped = std::clamp(p, 0.0, 1.0);
    const int64_t k = static_cast<int64_t>(clamped * static_cast<double>(count_ - 1) + 0.5);
    int64_t seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += counts_[static_cast<size_t>(b)];
        if (seen > k) {
            // The bucket's middle on the logarithmic scale.
            return kLowestMs * zx::Math::Pow(10.0, (b + 0.5) / kBucketsPerDecade);
        }
    }
    return kLowestMs * zx::Math::Pow(10.0, static_cast<double>(kDecades));
}

// --- the busiest frames -----------------------------------------------------------

void BusiestFrames::Add(int load, double ms) {
    if (load < 0) {
        counted_ = 0;
        recentLoad_ = 0;
        next_ = 0;
        recent_.clear();
        return;
    }
    const auto length = static_cast<size_t>(length_);
    if (recent_.size() < length) {
        recent_.push_back({load, ms});
    } else {
        recentLoad_ -= recent_[next_].load;
        recent_[next_] = {load, ms};
    }
    next_ = (next_ + 1) % length;
    recentLoad_ += load;
    ++counted_;
    if (counted_ >= length_ && recentLoad_ > bestLoad_) {
        bestLoad_ = recentLoad_;
        bestCosts_.clear();
        for (const Frame& f : recent_) {
            bestCosts_.push_back(f.ms);
        }
    }
}

double BusiestFrames::MedianMs() const {
    if (bestCosts_.empty()) {
        return -1.0;
    }
    std::vector<double> sorted = bestCosts_;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
}

double BusiestFrames::MeanLoad() const {
    return bestCosts_.empty() ? 0.0 : static_cast<double>(bestLoad_) / static_cast<double>(length_);
}

// --- the loop -------------------------------------------------------------------

void FrameLoop::RequestQuit() {
    gQuit = true;
}
bool FrameLoop::QuitRequested() {
    return gQuit;
}
void FrameLoop::QuitOnTerminationSignals() {
#ifndef __EMSCRIPTEN__
    // SDL would put its own handlers in only where a signal has none.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
#endif
}

void FrameLoop::SetPaced(bool paced) {
    gPaced = paced;
}
bool FrameLoop::Paced() {
    return gPaced;
}
bool FrameLoop::PictureWanted() {
    return gPictureWanted;
}

FrameLoop::FrameLoop(Backend& backend, FrameLoopOptions options)
    : backend_(backend), options_(std::move(options)), busiest_(options_.busiestFrames) {
    gQuit = false;  // a request left by an earlier loop is not this one's
    gPaced = true;
    wallStartNs_ = Now();
}

int64_t FrameLoop::Now() const {
    return options_.clockNs ? options_.clockNs() : SystemNowNs();
}

bool FrameLoop::Step() {
    if (stopped_) {
        return false;
    }
    if (gQuit) {
        Stop(true);
        return false;
    }
    if (SignalledQuit()) {
        StopOnSignal();
        return false;
    }
    if (options_.maxFrames >= 0 && frames_ >= options_.maxFrames) {
        Stop(false);
        return false;
    }

    // 1. events, and whatever plays through the input layer
    const int64_t frameStart = Now();
    Input::BeginFrame();
    if (!backend_.PollEvents()) {
        Stop(true);  // the player closed the game
        return false;
    }
    if (options_.beforeFrame) {
        options_.beforeFrame();
    }

    // 2. the scene's frame: logic, physics, drawing
    gPictureWanted = std::any_of(options_.screenshots.begin(), options_.screenshots.end(),
                                 [this](const Screenshot& s) { return s.frame == frames_ + 1; });
    float dt = backend_.FrameTime();
    if (options_.adjustFrameTime) {
        dt = options_.adjustFrameTime(dt);
    }
    const int64_t sceneStart = Now();
    Scene::Get().Frame(dt);
    const int64_t sceneEnd = Now();
    ++frames_;
    simulatedSeconds_ += dt;
    if (options_.afterFrame) {
        options_.afterFrame();
    }

    // 3. screenshots read the finished frame before it is shown (not part of its cost)
    WriteScreenshotsDue();

    // 4. show the frame, then sleep out the rest of it where frames are paced
    const int64_t presentStart = Now();
    backend_.Present();
    // Sounds still being decoded get a slice of each frame, after the frame is shown.
    Audio::DecodeFor(kAudioDecodeMsPerFrame);
    const int64_t presentEnd = Now();
    if (gPaced) {
        backend_.Pace();
    }

    const double frameMs = Ms((sceneEnd - frameStart) + (presentEnd - presentStart));
    sceneCosts_.Add(Ms(sceneEnd - sceneStart));
    frameCosts_.Add(frameMs);
    if (options_.frameLoad) {
        busiest_.Add(options_.frameLoad(), frameMs);
    }
    if (frames_ == 1 && options_.firstFrameShown) {
        options_.firstFrameShown();
    }

    if (gQuit) {
        Stop(true);
    } else if (SignalledQuit()) {
        StopOnSignal();
    } else if ((options_.shouldStop && options_.shouldStop()) ||
               (options_.maxFrames >= 0 && frames_ >= options_.maxFrames)) {
        Stop(false);
    }
    return !stopped_;
}

void FrameLoop::WriteScreenshotsDue() {
    for (const Screenshot& shot : options_.screenshots) {
        if (shot.frame != frames_) {
            continue;
        }
        std::string error;
        if (!backend_.WriteScreenshot(shot.path, &error)) {
            // A failed screenshot is logged and counted, and the loop goes on.
            Log::Line("ERROR: screenshot not written: " + error);
            ++screenshotFailures_;
        }
    }
}

void FrameLoop::StopOnSignal() {
    // Leaving for good, as a closed window does: the game saves as it does for the background.
    Scene::Get().SendApplicationPause(true);
    Stop(true);
}

void FrameLoop::Stop(bool sendQuit) {
    if (sendQuit) {
        Scene::Get().SendApplicationQuit();
    }
    stopped_ = true;
    wallEndNs_ = Now();
}

FrameStats FrameLoop::Stats() const {
    FrameStats stats;
    stats.frames = frames_;
    stats.simulatedSeconds = simulatedSeconds_;
    const int64_t end = wallEndNs_ >= 0 ? wallEndNs_ : Now();
    stats.wallSeconds = static_cast<double>(end - wallStartNs_) * 1e-9;
    stats.medianMs = frameCosts_.Percentile(0.5);
    stats.p99Ms = frameCosts_.Percentile(0.99);
    stats.sceneMedianMs = sceneCosts_.Percentile(0.5);
    stats.sceneP99Ms = sceneCosts_.Percentile(0.99);
    stats.busiestMedianMs = busiest_.MedianMs();
    stats.busiestLoad = busiest_.MeanLoad();
    stats.screenshotFailures = screenshotFailures_;
    return stats;
}

FrameStats FrameLoop::Run(Backend& backend, const FrameLoopOptions& options) {
    FrameLoop loop(backend, options);
    while (loop.Step()) {
    }
    return loop.Stats();
}

}  // namespace zx
