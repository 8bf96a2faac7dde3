/*
 * Checks the run report both as collected values and as JSON text. The tests set up a profile, an
 * economy, frame statistics or session times, call RunReport::Collect, and compare its fields and
 * the output of ToJson with numbers known beforehand. The economy flag and the session times are
 * static, so the fixture resets them after each case. The memory test is the exception: it
 * measures the running process itself and so compares with margins instead of exact values.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "TestSupport.h"
#include "app/RunReport.h"
#include "core/GameSession.h"
#include "economy/Economy.h"
#include "platform/FrameLoop.h"
#include "profile/ProfileManager.h"

namespace {

class RunReportTest : public zxtest::SceneTest {
protected:
    // These statics outlive the scene; left set, they would carry an initialized economy or a menu
    // time into the next case, which expects neither.
    void TearDown() override {
        Economy::idleSystemInitialized = false;
        GameSession::Reset();
        SceneTest::TearDown();
    }
};

// Collects twice, before and after the economy loads, to show that the levels come from the
// profile first and from the economy afterwards.
TEST_F(RunReportTest, FillsMoneyLevelsScoresAndStatisticsFromTheProfileAndEconomy) {
    auto* profile = zx::Scene::Get().CreateObject("ProfileManager")->AddComponent<ProfileManager>();
    GameRegistry::profileManager = profile;
    // Too large for 32 bits, whose unsigned limit is 4294967295, so a narrowing anywhere on the
    // way to the JSON would show.
    profile->SetShopTokens(123456789012);
    profile->SetScore(9876);
    profile->StatsAddHoarded(40);
    profile->StatsAddProfit(20000);
    profile->StatsIncGamesPlayed();
    auto idleData = profile->GetIdleData();
    idleData.strengthLevel = 4;
    idleData.targetLevel = 2;
    profile->SetIdleData(idleData);

    auto* idle = zx::Scene::Get().CreateObject("IdleManager")->AddComponent<Economy>();
    RunReport before = RunReport::Collect(zx::FrameStats{});
    EXPECT_EQ(before.strength, 4);  // the economy has not loaded yet: the profile's levels
    EXPECT_EQ(before.targetLevel, 2);

    idle->LoadData();
    // Set after the load so that loading cannot replace them. They differ from the profile's 4 and
    // 2 and from one another, so a stale source or two swapped fields would fail.
    idle->strengthLevel = 5;
    idle->speedLevel = 6;
    idle->skippingLevel = 7;
    idle->offlineLevel = 8;
    idle->targetLevel = 3;
    const RunReport r = RunReport::Collect(zx::FrameStats{});
    EXPECT_EQ(r.money, 123456789012);
    EXPECT_EQ(r.bestScore, 9876);
    EXPECT_EQ(r.hoarded, 40);
    EXPECT_EQ(r.profit, 20000);
    EXPECT_EQ(r.gamesPlayed, 1);
    EXPECT_EQ(r.strength, 5);
    EXPECT_EQ(r.speed, 6);
    EXPECT_EQ(r.skipping, 7);
    EXPECT_EQ(r.offline, 8);
    EXPECT_EQ(r.targetLevel, 3);
    const std::string json = r.ToJson();
    EXPECT_NE(json.find("\"money\": 123456789012"), std::string::npos);
    EXPECT_NE(json.find("\"levels\": {\"strength\": 5, \"speed\": 6, \"skipping\": 7, "
                        "\"offline\": 8}"),
              std::string::npos);
}

TEST_F(RunReportTest, WithoutAProfileTheGameFieldsStayZero) {
    const RunReport r = RunReport::Collect(zx::FrameStats{});
    EXPECT_EQ(r.money, 0);
    EXPECT_EQ(r.bestScore, 0);
    EXPECT_EQ(r.gamesPlayed, 0);
}

TEST_F(RunReportTest, SimulationSpeedIsFramesAndGameSecondsPerWallSecond) {
    struct Case {
        int64_t frames;
        double simulated;
        double wall;
        double fps;
        double speed;
    };
    // 600 frames in 2 s are 300 per second, and 10 s played in 2 s is speed 5. The last case has
    // no wall time and must give 0 for both, not a division by zero.
    for (const Case& c : {Case{600, 10.0, 2.0, 300.0, 5.0}, Case{3600, 60.0, 0.5, 7200.0, 120.0},
                          Case{10, 0.2, 0.0, 0.0, 0.0}}) {
        zx::FrameStats stats;
        stats.frames = c.frames;
        stats.simulatedSeconds = c.simulated;
        stats.wallSeconds = c.wall;
        RunReport r = RunReport::Collect(stats);
        EXPECT_DOUBLE_EQ(r.simFps, c.fps) << c.frames << " frames in " << c.wall << " s";
        EXPECT_DOUBLE_EQ(r.realTimeSpeed, c.speed) << c.simulated << " s played in " << c.wall;
    }
    zx::FrameStats stats;
    stats.frames = 600;
    stats.simulatedSeconds = 10.0;
    stats.wallSeconds = 2.0;
    stats.medianMs = 1.5;
    stats.sceneMedianMs = 0.25;
    const std::string json = RunReport::Collect(stats).ToJson();
    // The keys also fix the decimals: one for sim_fps, two for the speed, four for the medians.
    // The median strings leave their objects open because only the start of each is checked.
    for (const char* key :
         {"\"sim_fps\": 300.0", "\"real_time_speed\": 5.00", "\"frame_ms\": {\"median\": 1.5000",
          "\"scene_ms\": {\"median\": 0.2500"}) {
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
    }
}

// Resident megabytes now, as the system counts them.
double ResidentMb() {
    // The first two fields of statm are total and resident size in pages, hence the page size
    // below: 25600 pages of 4096 bytes make 100 MB. If the file cannot be read the result is 0,
    // and the caller's ASSERT_GT stops the test.
    std::ifstream statm("/proc/self/statm");
    long long sizePages = 0, residentPages = 0;
    statm >> sizePages >> residentPages;
    return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

TEST_F(RunReportTest, PeakMemoryFollowsWhatTheProcessTouched) {
    const double resident = ResidentMb();
    ASSERT_GT(resident, 1.0);
    const double before = RunReport::Collect(zx::FrameStats{}).peakRssMb;
    EXPECT_GE(before, resident - 1.0);  // the peak is never below what was held a moment ago
    // 96 shifted left by 20 is 96 MB in bytes.
    constexpr size_t kBytes = size_t{96} << 20;
    auto block = std::make_unique<char[]>(kBytes);
    // Memory counts as resident once its pages are touched, so the whole block is written before
    // the second reading.
    std::memset(block.get(), 1, kBytes);
    const double after = RunReport::Collect(zx::FrameStats{}).peakRssMb;
    // Asks for 80 of the 96 MB, which leaves 16 MB of slack for memory reused or counted late.
    EXPECT_GE(after, resident + 80.0);
    EXPECT_GE(after, before);
    EXPECT_NE(RunReport::Collect(zx::FrameStats{}).ToJson().find("\"peak_rss_mb\": "),
              std::string::npos);
    // Reading the block after the measurement keeps it alive until then and gives the writes a
    // use, so they cannot be optimized away.
    EXPECT_EQ(block[kBytes - 1], 1);
}

// A negative menuReadySeconds means the menu has not been idle yet, and the JSON then says null in
// place of a number.
TEST_F(RunReportTest, MenuReadyIsTheFirstIdleMenuAndNullUntilThen) {
    EXPECT_NE(RunReport::Collect(zx::FrameStats{}).ToJson().find("\"menu_ready_s\": null"),
              std::string::npos);
    const double start = GameSession::SecondsSinceProcessStart();
    EXPECT_GT(start, 0.0);
    GameSession::MarkMenuReady();
    const double first = GameSession::menuReadySeconds;
    // The mark has no fixed value to compare with, so it is bracketed by one clock reading before
    // it and one after.
    EXPECT_GE(first, start);
    EXPECT_LE(first, GameSession::SecondsSinceProcessStart());
    GameSession::menuReadySeconds = 1.25;  // stands for an earlier first idle frame
    GameSession::MarkMenuReady();          // coming back to the menu later changes nothing
    EXPECT_DOUBLE_EQ(GameSession::menuReadySeconds, 1.25);
    RunReport r = RunReport::Collect(zx::FrameStats{});
    EXPECT_DOUBLE_EQ(r.menuReadySeconds, 1.25);
    EXPECT_NE(r.ToJson().find("\"menu_ready_s\": 1.250"), std::string::npos) << r.ToJson();
    // Reset brings back the negative mark, so a later session can record its own first time.
    GameSession::Reset();
    EXPECT_LT(GameSession::menuReadySeconds, 0.0);
}

}  // namespace
