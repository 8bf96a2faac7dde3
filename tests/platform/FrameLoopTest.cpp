// The frame loop: one frame a step, what a frame's cost covers, when it stops,
// and frame statistics that stay small however long the loop runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Backend.h"
#include "platform/FrameLoop.h"
#include "platform/Scene.h"

namespace {

// A clock the test moves by hand, in nanoseconds.
int64_t gNowNs = 0;
constexpr int64_t kMs = 1'000'000;

/// Costs known in advance: each phase moves the clock by its own amount.
class ScriptedBackend : public zx::Backend {
public:
    // The counts run on over every loop a test builds, because the fixture holds one backend; a
    // test with two loops compares against the running total.
    int presents = 0, paces = 0, polls = 0;
    bool closeAtPoll = false;
    bool Start(std::string*) override { return true; }
    bool PollEvents() override {
        ++polls;
        gNowNs += 1 * kMs;
        return !closeAtPoll;
    }
    // A fixed simulated step that leaves the clock alone, so simulated and wall time can be
    // checked apart: three frames simulate 0.06 s whatever they cost.
    float FrameTime() override { return 0.02f; }
    void Present() override {
        ++presents;
        gNowNs += 3 * kMs;
    }
    void Pace() override {
        ++paces;
        gNowNs += 50 * kMs;
    }
    // Writes no file. It moves the clock by far more than a frame costs, so a screenshot counted
    // into a frame would show at once.
    bool WriteScreenshot(const std::string&, std::string*) override {
        gNowNs += 100 * kMs;
        return true;
    }
    bool IsHeadless() const override { return true; }
};

/// The game's share: 4 ms of every scene frame; counts the quit message.
class SceneWork : public zx::Component {
public:
    int quits = 0;
    void Update() override { gNowNs += 4 * kMs; }
    void OnApplicationQuit() override { ++quits; }
};

// Supplies a scene with one known cost, a scripted backend and options that read the hand-moved
// clock. With nothing added, a paced frame takes 10 ms of work and 50 ms of pacing.
class FrameLoopTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        gNowNs = 0;
        // The scene object owns the component and the fixture just borrows it. It outlives the
        // single loops of a test, so its quit count adds up as well.
        work = zx::Scene::Get().CreateObject("work")->AddComponent<SceneWork>();
    }
    zx::FrameLoopOptions Options() {
        zx::FrameLoopOptions o;
        o.clockNs = [] { return gNowNs; };
        // Stands for driver work done before the scene's update. It belongs to the frame's cost
        // but not to the scene's share, which is why the medians differ: 10 ms against 4 ms.
        o.beforeFrame = [] { gNowNs += 2 * kMs; };
        return o;
    }
    SceneWork* work = nullptr;
    ScriptedBackend backend;
};

TEST_F(FrameLoopTest, AFrameCostsItsEventsSceneAndPresentNotItsPacingOrScreenshots) {
    zx::FrameLoopOptions o = Options();
    o.maxFrames = 3;
    // Screenshots are keyed by frame number counted from 1, so this one falls in the second of the
    // three frames.
    o.screenshots = {{2, "unused.png"}};
    zx::FrameLoop loop(backend, o);
    EXPECT_TRUE(loop.Step());
    EXPECT_TRUE(loop.Step());
    EXPECT_FALSE(loop.Step()) << "the third frame is the last";
    // A step after the end must run nothing: the counts below still say three frames, three
    // presents and three paces.
    EXPECT_FALSE(loop.Step());
    EXPECT_TRUE(loop.Stopped());

    const zx::FrameStats stats = loop.Stats();
    EXPECT_EQ(stats.frames, 3);
    EXPECT_EQ(backend.presents, 3);
    // Even the last frame is paced, so the wall time holds three full frames of 60 ms and one
    // screenshot of 100 ms, 280 ms in all.
    EXPECT_EQ(backend.paces, 3);
    // 1 (events) + 2 (driver) + 4 (scene) + 3 (present); the 50 ms sleep and the
    // 100 ms screenshot are not the frame's.
    EXPECT_NEAR(stats.medianMs, 10.0, 10.0 * 0.012);
    EXPECT_NEAR(stats.p99Ms, 10.0, 10.0 * 0.012);
    EXPECT_NEAR(stats.sceneMedianMs, 4.0, 4.0 * 0.012);
    EXPECT_NEAR(stats.simulatedSeconds, 0.06, 1e-6);
    EXPECT_NEAR(stats.wallSeconds, (3 * 60 + 100) * 1e-3, 1e-9);
    EXPECT_EQ(work->quits, 0) << "a frame limit is not a quit";
}

TEST_F(FrameLoopTest, AQuitOrAClosedWindowSendsTheQuitMessageOnce) {
    {
        zx::FrameLoopOptions o = Options();
        // The request is static and arrives before the scene's update, yet the frame is finished
        // and counted; the loop ends after it.
        o.beforeFrame = [] { zx::FrameLoop::RequestQuit(); };
        zx::FrameLoop loop(backend, o);
        EXPECT_FALSE(loop.Step()) << "stops after the frame that asked";
        EXPECT_EQ(loop.Stats().frames, 1);
        EXPECT_EQ(work->quits, 1);
    }
    {
        zx::FrameLoop loop(backend, Options());
        EXPECT_FALSE(zx::FrameLoop::QuitRequested()) << "a new loop starts without the old request";
        // PollEvents now returns false, which ends the step before the scene is updated. The quit
        // message still goes out, taking the count from 1 to 2.
        backend.closeAtPoll = true;
        EXPECT_FALSE(loop.Step());
        EXPECT_EQ(loop.Stats().frames, 0) << "no scene frame after the window closed";
        EXPECT_EQ(work->quits, 2);
    }
}

TEST_F(FrameLoopTest, UnpacedFramesAreShownWithoutWaitingAndEachNewLoopStartsPaced) {
    {
        zx::FrameLoop loop(backend, Options());
        EXPECT_TRUE(zx::FrameLoop::Paced());
        zx::FrameLoop::SetPaced(false);
        loop.Step();
        loop.Step();
        EXPECT_EQ(backend.presents, 2) << "an unpaced frame is still shown";
        EXPECT_EQ(backend.paces, 0);
        // Read before pacing is switched on again: the two frames cost 10 ms each, so any pacing
        // would add at least 50 ms to the 20.
        EXPECT_NEAR(loop.Stats().wallSeconds, 2 * 10e-3, 1e-9) << "no frame waited";
        zx::FrameLoop::SetPaced(true);
        loop.Step();
        EXPECT_EQ(backend.paces, 1);
        // Left off on purpose, so that the next loop has something to reset.
        zx::FrameLoop::SetPaced(false);
    }
    zx::FrameLoop next(backend, Options());
    EXPECT_TRUE(zx::FrameLoop::Paced()) << "a new loop does not inherit the last one's switch";
    next.Step();
    EXPECT_EQ(backend.paces, 2);
}

TEST_F(FrameLoopTest, AHugeFrameLimitRunsWithoutReservingMemoryForIt) {
    zx::FrameLoopOptions o = Options();
    // Too large for a 32-bit integer, so the limit has to be carried in a wider type. The stop
    // callback ends the run at the fifth frame, which also relies on it being asked once a frame.
    o.maxFrames = 10'000'000'000;
    int frames = 0;
    o.shouldStop = [&frames] { return ++frames == 5; };
    EXPECT_EQ(zx::FrameLoop::Run(backend, o).frames, 5);
}

TEST(FrameCostHistogram, PercentilesMatchASortedListWithinABucket) {
    struct Case {
        const char* name;
        std::vector<double> samples;
    };
    std::vector<double> ramp, bimodal, spread;
    for (int i = 1; i <= 1000; ++i) {
        ramp.push_back(0.01 * i);
        // Every tenth sample is dear, so the sorted list has 900 cheap ones before 100 dear ones.
        // The 0.9 percentile picks index 899, the last cheap one at about 0.5 ms; one place
        // further would give 25 ms.
        bimodal.push_back(i % 10 == 0 ? 25.0 + i * 0.001 : 0.4 + i * 0.0001);
        spread.push_back(std::pow(10.0, -2.0 + 6.0 * i / 1000.0));  // 0.01 ms .. 10 s
    }
    const Case cases[] = {{"one frame", {7.5}},
                          {"constant", std::vector<double>(500, 0.21)},
                          {"ramp", ramp},
                          {"bimodal", bimodal},
                          {"six decades", spread}};
    for (const Case& c : cases) {
        zx::FrameCostHistogram h;
        for (double ms : c.samples) {
            h.Add(ms);
        }
        std::vector<double> sorted = c.samples;
        std::sort(sorted.begin(), sorted.end());
        for (double p : {0.0, 0.5, 0.9, 0.99, 1.0}) {
            // Rounds to the nearest rank. For 1000 samples and p = 0.99 this is 989.01 + 0.5, cut
            // to 989, which in the ramp is 9.90 ms. The tolerance is relative, so it holds from
            // 0.01 ms to 10 s alike.
            const size_t k = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
            EXPECT_NEAR(h.Percentile(p), sorted[k], sorted[k] * 0.012) << c.name << " at " << p;
        }
        EXPECT_EQ(h.Count(), static_cast<int64_t>(c.samples.size()));
    }
    EXPECT_EQ(zx::FrameCostHistogram{}.Percentile(0.5), 0.0) << "no frames, no cost";
}

TEST(BusiestFrames, TheRunWithTheMostWorkGivesItsMedianCost) {
    struct Case {
        const char* name;
        std::vector<int> loads;  // one a frame; -1 breaks the run
        int length;
        double medianMs;  // each frame costs its index in ms; -1: no run long enough
        double meanLoad;
    };
    const Case cases[] = {
        {"the only run", {5, 5, 5}, 3, 1.0, 5.0},
        {"the busier of two windows", {1, 1, 9, 9, 1}, 2, 2.5, 9.0},
        {"ties keep the first", {4, 4, 4, 4}, 2, 0.5, 4.0},
        {"a break resets the run", {9, -1, 9, 1, 1}, 2, 2.5, 5.0},
        {"too short a run", {9, 9, -1, 9}, 3, -1.0, 0.0},
        {"nothing counted", {-1, -1}, 1, -1.0, 0.0},
    };
    for (const Case& c : cases) {
        zx::BusiestFrames busiest(c.length);
        for (size_t i = 0; i < c.loads.size(); ++i) {
            // The index doubles as the cost, so the median tells which window won: frames 2 and 3
            // give 2.5, frames 0 and 1 give 0.5.
            busiest.Add(c.loads[i], static_cast<double>(i));
        }
        EXPECT_DOUBLE_EQ(busiest.MedianMs(), c.medianMs) << c.name;
        EXPECT_DOUBLE_EQ(busiest.MeanLoad(), c.meanLoad) << c.name;
    }
}

TEST_F(FrameLoopTest, APictureIsWantedExactlyInTheFramesAScreenshotReads) {
    zx::FrameLoopOptions o = Options();
    o.maxFrames = 5;
    o.screenshots = {{2, "unused.png"}, {4, "unused.png"}};
    std::vector<bool> wanted;
    struct Watcher : zx::Component {
        std::vector<bool>* seen = nullptr;
        // Read during the scene's update, so the loop has to know before the scene runs whether
        // this frame's picture will be read.
        void Update() override { seen->push_back(zx::FrameLoop::PictureWanted()); }
    };
    zx::Scene::Get().CreateObject("watcher")->AddComponent<Watcher>()->seen = &wanted;
    zx::FrameLoop::Run(backend, o);
    EXPECT_EQ(wanted, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(FrameLoopTest, TheLoopReportsItsBusiestFramesAndTheFirstFrameShownOnce) {
    zx::FrameLoopOptions o = Options();
    o.maxFrames = 6;
    o.busiestFrames = 2;
    int frame = 0;
    const int loads[] = {1, 7, 7, 1, -1, 3};
    // Steps through the array once a frame. Six loads match the limit of six frames; a longer run,
    // or a second call in one frame, would read past the end.
    o.frameLoad = [&] { return loads[frame++]; };
    int shown = 0;
    o.firstFrameShown = [&] { ++shown; };
    const zx::FrameStats stats = zx::FrameLoop::Run(backend, o);
    EXPECT_EQ(shown, 1);
    EXPECT_DOUBLE_EQ(stats.busiestLoad, 7.0);
    EXPECT_DOUBLE_EQ(stats.busiestMedianMs, 10.0) << "each frame costs 10 ms, pacing left out";
    // The load list is used up by now, so the callback has to go before the options serve a second
    // run.
    o.frameLoad = nullptr;
    EXPECT_LT(zx::FrameLoop::Run(backend, o).busiestMedianMs, 0.0) << "no load, no busiest frames";
}

}  // namespace
