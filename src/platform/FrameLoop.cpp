#include "platform/FrameLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace zx {
namespace {

std::atomic<bool> gQuit{false};

double Percentile(std::vector<float> samples, double p) {
    if (samples.empty()) {
        return 0.0;
    }
    size_t k = static_cast<size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(k),
                     samples.end());
    return samples[k];
}

}  // namespace

void FrameLoop::RequestQuit() {
    gQuit = true;
}
bool FrameLoop::QuitRequested() {
    return gQuit;
}

FrameStats FrameLoop::Run(Backend& backend, const FrameLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    gQuit = false;
    FrameStats stats;
    std::vector<float> costs;
    costs.reserve(options.maxFrames > 0 ? static_cast<size_t>(options.maxFrames) : 4096);
    auto wallStart = Clock::now();
    while (!gQuit && (options.maxFrames < 0 || stats.frames < options.maxFrames)) {
        Input::BeginFrame();
        if (!backend.PollEvents()) {
            Scene::Get().SendApplicationQuit();
            break;
        }
        if (options.beforeFrame) {
            options.beforeFrame();
        }
        float dt = backend.FrameTime();
        auto t0 = Clock::now();
        Scene::Get().Frame(dt);
        auto t1 = Clock::now();
        costs.push_back(std::chrono::duration<float, std::milli>(t1 - t0).count());
        ++stats.frames;
        for (const Screenshot& shot : options.screenshots) {
            if (shot.frame == stats.frames) {
                std::string error;
                if (!backend.WriteScreenshot(shot.path, &error)) {
                    Log::Line("ERROR: screenshot not written: " + error);
                    ++stats.screenshotFailures;
                }
            }
        }
        backend.EndFrame();
        if (options.shouldStop && options.shouldStop()) {
            break;
        }
    }
    if (gQuit) {
        Scene::Get().SendApplicationQuit();
    }
    stats.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    stats.medianMs = Percentile(costs, 0.5);
    stats.p99Ms = Percentile(costs, 0.99);
    return stats;
}

}  // namespace zx
