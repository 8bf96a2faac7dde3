/*
 * Checks that a run report gathers its numbers from the profile and the economy, and that it can
 * be collected with no profile at all. The profile is filled through its own setters, then a
 * report is taken before and after the idle manager loads, because the source of the levels
 * changes at that point. The final report is also turned into JSON and searched for exact
 * fragments.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "economy/clIdleManager.h"
#include "platform/FrameLoop.h"
#include "profile/clProfileManager.h"
#include "util/RunReport.h"

namespace {

class RunReportTest : public zxtest::SceneTest {
protected:
    void TearDown() override {
        // This flag is static and outlives the scene, so leaving it set would tell the next test
        // that an economy is loaded.
        clIdleManager::idleSystemInitialized = false;
        SceneTest::TearDown();
    }
};

TEST_F(RunReportTest, FillsMoneyLevelsScoresAndStatisticsFromTheProfileAndEconomy) {
    auto* profile =
        zx::Scene::Get().CreateObject("ProfileManager")->AddComponent<clProfileManager>();
    clGameRefs::pProfileManager = profile;
    // The amount does not fit in 32 bits, so a narrower field on the way to the report or the JSON
    // would change it.
    profile->mSetShopTokens(123456789012);
    profile->mSetScore(9876);
    profile->mStatsAddHoarded(40);
    profile->mStatsAddProfit(20000);
    profile->mStatsIncGamesPlayed();
    // This is a local copy; the edited levels reach the profile only through mSetIdleData.
    auto idleData = profile->mGetIdleData();
    idleData.strengthLevel = 4;
    idleData.targetLevel = 2;
    profile->mSetIdleData(idleData);

    auto* idle = zx::Scene::Get().CreateObject("IdleManager")->AddComponent<clIdleManager>();
    RunReport before = RunReport::Collect(zx::FrameStats{});
    EXPECT_EQ(before.strength, 4);  // the economy has not loaded yet: the profile's levels
    EXPECT_EQ(before.targetLevel, 2);

    idle->LoadData();
    // The levels differ from each other and from the profile's 4 and 2, so a swapped field or a
    // stale source shows up.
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

}  // namespace
