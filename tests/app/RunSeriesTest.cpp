// The run series the game appends with --series: one row per collected run,
// the header once, and a file that cannot be written costs one warning.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/RunSeries.h"
#include "core/GameSession.h"
#include "economy/Economy.h"
#include "economy/UpgradePanel.h"
#include "menus/MenuManager.h"
#include "popups/PopupManager.h"
#include "profile/ProfileManager.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "scenario/ProcessRunner.h"
#include "zxsim/SeriesCsv.h"

namespace {

// Plays collected runs through a real Economy on a small hand-built scene and reads back the CSV
// rows they leave. A test opens the series itself, then readies, steps, ends and collects runs;
// the file is then split into lines or parsed by zxsim::ParseSeries. The open series, the count of
// finished runs and Economy's initialized flag are static, so they are cleared before and after
// each test.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl - start));
        // Without a final newline the last piece still counts, and a final newline adds no empty
        // line: "a\nb" and "a\nb\n" both give two lines.
        start = nl == std::string::npos ? text.size() : nl + 1;
    }
    return lines;
}

// Counts lines, not occurrences: a line that holds `part` twice counts once.
size_t CountLinesContaining(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.find(part) != std::string::npos;
    }));
}

/// Opens every popup at once: the collect is then up to the test.
class QuietPopups : public PopupManager {
public:
    int32_t RequestPopupOK(int32_t, const std::string&, const std::string&, const std::string&,
                           NotificationName, bool) override {
        return 1;
    }
    int32_t RequestPopupYesNo(int32_t, const std::string&, const std::string&, const std::string&,
                              const std::string&, NotificationName, bool) override {
        return 1;
    }
};

// Swallows the money event; the rest of UpgradePanel stays real, so a test can still set
// progressTargetReached on it.
class QuietInterface : public UpgradePanel {
public:
    void EventPlayerReceivedMoney() override {}
};

class RunSeriesTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The statics go first, before any component exists that could read them. Rows are
        // expected to number from 1, so no count may carry over from an earlier test.
        RunSeries::Reset();
        GameSession::runsFinished = 0;
        Economy::idleSystemInitialized = false;
        auto& scene = zx::Scene::Get();
        profile = scene.CreateObject("ProfileManager")->AddComponent<ProfileManager>();
        GameRegistry::profileManager = profile;
        zx::SceneObject* menuObject = scene.CreateObject("MenuManager");
        MenuManager* menus = menuObject->AddComponent<MenuManager>();
        menus->popupManager = menuObject->AddComponent<QuietPopups>();
        zx::SceneObject* engineObject = scene.CreateObject("Engine");
        engine = engineObject->AddComponent<RunEngine>();
        // The engine only holds the interface and the craft here. Disabled, it does not drive runs
        // of its own next to those the tests make through Economy.
        engine->SetEnabled(false);
        ui = engineObject->AddComponent<QuietInterface>();
        engine->theInterface = ui;
        GameRegistry::engine.Assign(engineObject);
        // Economy comes last, when the profile and the engine are already in GameRegistry. The
        // Step after it gives the new components their first frame before a test uses them.
        idle = scene.CreateObject("IdleManager")->AddComponent<Economy>();
        Step();
        // Only the path is prepared; nothing is opened until a test calls RunSeries::Open.
        series = (saveDir / "series.csv").string();
    }
    void TearDown() override {
        RunSeries::Reset();
        GameSession::runsFinished = 0;
        Economy::idleSystemInitialized = false;
        SceneTest::TearDown();
    }
    /// One run: readied, played for `frames` frames, scored and collected.
    void PlayRun(int frames, int32_t score) {
        idle->ResetForNewRun();
        // These are the only steps between the ready and the end, so `frames` is the number the
        // row's frames column must show.
        Step(frames);
        idle->EventEndRun(score);
        idle->CollectRunMoney(false);
    }

    ProfileManager* profile = nullptr;
    RunEngine* engine = nullptr;
    QuietInterface* ui = nullptr;
    Economy* idle = nullptr;
    std::string series;
};

TEST_F(RunSeriesTest, EveryCollectedRunAppendsOneRowUnderASingleHeader) {
    RunSeries::Open(series);
    PlayRun(30, 12000);
    idle->strengthLevel = 2;  // bought between the runs
    // Changed after the first run was collected, so row 0 must still hold the old value: each row
    // is a snapshot of its own run.
    ui->progressTargetReached = true;
    PlayRun(45, 20000);
    // A repeated collect pays nothing and records nothing.
    idle->CollectRunMoney(false);

    const std::vector<std::string> lines = Lines(zxtest::ReadText(series));
    // The header and two rows; a row from the repeated collect would be a fourth line.
    ASSERT_EQ(lines.size(), 3u) << zxtest::ReadText(series);
    EXPECT_EQ(lines[0], RunSeries::kHeader);
    EXPECT_EQ(CountLinesContaining(lines, "run,frames"), 1u);

    const zxsim::Series s = zxsim::ParseSeries(zxtest::ReadText(series));
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(s.problems.empty()) << s.problems.front();
    ASSERT_EQ(s.rows.size(), 2u);
    // An empty cell reads as -1, which no check below expects, so a missing value fails its
    // comparison instead of throwing.
    auto at = [&](size_t row, const char* column) { return s.Values(column)[row].value_or(-1); };
    EXPECT_EQ(at(0, "run"), 1);
    EXPECT_EQ(at(1, "run"), 2);
    EXPECT_EQ(at(0, "frames"), 30);
    EXPECT_EQ(at(1, "frames"), 45);
    // A step lasts 1/60 s by default, so 45 frames make 0.75 s.
    EXPECT_NEAR(at(1, "seconds"), 45.0 / 60.0, 1e-3);
    EXPECT_EQ(at(0, "earnings"), 12000);
    EXPECT_EQ(at(1, "earnings"), 20000);
    // A running total, unlike the earnings column: 12000 + 20000.
    EXPECT_EQ(at(1, "money"), 32000);
    EXPECT_EQ(at(0, "target_reached"), 0);
    EXPECT_EQ(at(1, "target_reached"), 1);
    EXPECT_EQ(at(0, "strength"), 0);
    EXPECT_EQ(at(1, "strength"), 2);
    EXPECT_EQ(at(0, "target_level"), 1);  // best 12000: 15000 is the first target above
    // The best score of 20000 has passed the 15000 target, so the level moves on from 1 to 2.
    EXPECT_EQ(at(1, "target_level"), 2);
    EXPECT_EQ(at(1, "best_score"), 20000);
    // Without a craft the run's own counts are unknown, not zero.
    EXPECT_FALSE(s.Values("hoarded")[0].has_value());
    EXPECT_FALSE(s.Values("wanted")[0].has_value());
}

TEST_F(RunSeriesTest, TheCraftGivesTheRunsHoardAndWantedLevel) {
    zx::SceneObject* craftObject = zx::Scene::Get().CreateObject("Jumper");
    PlayerCraft* craft = craftObject->AddComponent<PlayerCraft>();
    // Disabled so that its own update cannot overwrite the values set by hand below.
    craft->SetEnabled(false);
    engine->jumper = craft;
    RunSeries::Open(series);
    // PlayRun is not used because the craft's fields have to be filled between the ready and the
    // end; set any earlier, they could be cleared by the ready.
    idle->ResetForNewRun();
    craft->hoardedObjectsThisRun = 7;
    craft->wantedLevel = 2;
    craft->flightSeconds = 41.5f;
    craft->shieldHits = 12;
    craft->hasWarnedShieldLow = true;
    craft->endReason = PlayerCraft::EndShieldEmpty;
    // A frame noted with true ends the current stretch, and its own second is not counted. The
    // false frames form two stretches, 0.75 + 0.5 = 1.25 and 0.25, which would sum to 1.5.
    RunSeries::NoteFlightFrame(true, 1.0);
    RunSeries::NoteFlightFrame(false, 0.75);
    RunSeries::NoteFlightFrame(false, 0.5);
    RunSeries::NoteFlightFrame(true, 1.0);
    RunSeries::NoteFlightFrame(false, 0.25);
    idle->EventEndRun(500);
    idle->CollectRunMoney(false);

    const zxsim::Series s = zxsim::ParseSeries(zxtest::ReadText(series));
    ASSERT_EQ(s.rows.size(), 1u);
    EXPECT_EQ(s.Values("hoarded")[0], 7.0);
    // The column is one above the field: wantedLevel 2 is written as 3.
    EXPECT_EQ(s.Values("wanted")[0], 3.0);  // as the player sees it
    EXPECT_EQ(s.Values("flight_seconds")[0], 41.5);
    EXPECT_EQ(s.Values("longest_empty_seconds")[0], 1.25);  // the longest stretch, not the sum
    EXPECT_EQ(s.Values("shield_low")[0], 1.0);
    EXPECT_EQ(s.Words("end_reason")[0], "shield");
    EXPECT_EQ(s.Values("shield_hits")[0], 12.0);
}

// These words are what the end_reason column holds, so changing one also changes what readers of a
// series must look for.
TEST_F(RunSeriesTest, EveryWayARunEndsHasItsOneWord) {
    const std::pair<int32_t, const char*> words[] = {
        {PlayerCraft::EndHoldFull, "full"},   {PlayerCraft::EndShieldEmpty, "shield"},
        {PlayerCraft::EndStalled, "stall"},   {PlayerCraft::EndByPlayer, "button"},
        {PlayerCraft::EndNoInput, "noinput"}, {PlayerCraft::EndNone, "none"}};
    for (const auto& [reason, word] : words) {
        EXPECT_STREQ(PlayerCraft::EndReasonWord(reason), word);
    }
}

TEST_F(RunSeriesTest, AnExistingSeriesGetsNoSecondHeaderAndACutRowIsClosedFirst) {
    {
        // The inner block closes the stream, so the text is on disk before RunSeries opens the
        // same file.
        std::ofstream f(series, std::ios::binary);
        f << RunSeries::kHeader << "\n1,10,0.167,5";  // an earlier session died mid-row
    }
    RunSeries::Open(series);
    // The cut row has no newline. Appended directly, the new row would run on from its last "5"
    // and both would be lost as one malformed line.
    PlayRun(12, 900);

    const std::vector<std::string> lines = Lines(zxtest::ReadText(series));
    EXPECT_EQ(CountLinesContaining(lines, "run,frames"), 1u);
    const zxsim::Series s = zxsim::ParseSeries(zxtest::ReadText(series));
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.problems[0].rfind("line 2:", 0), 0u) << s.problems[0];
    ASSERT_EQ(s.rows.size(), 1u);
    EXPECT_EQ(s.Values("earnings")[0], 900.0);
}

TEST_F(RunSeriesTest, AnUnwritableSeriesWarnsOnceAndTheRunsGoOn) {
    // The parent folder does not exist, so the file cannot be created.
    const std::string bad = (saveDir / "no-such-folder" / "series.csv").string();
    RunSeries::Open(bad);
    PlayRun(5, 100);
    PlayRun(5, 200);
    EXPECT_EQ(GameSession::runsFinished, 2);
    // Both runs still pay, 100 + 200, although neither could be recorded.
    EXPECT_EQ(profile->GetShopTokens(), 300);
    const auto& log = zx::Log::Captured();
    EXPECT_EQ(CountLinesContaining(log, "WARNING: RunSeries"), 1u);
    EXPECT_EQ(CountLinesContaining(log, bad), 1u);
    EXPECT_EQ(zx::Log::WarningCount(), 1);
}

TEST_F(RunSeriesTest, WithoutASeriesNothingIsWritten) {
    PlayRun(5, 100);
    EXPECT_FALSE(std::filesystem::exists(series));
    // Having no series open is a normal state, not a failure to warn about.
    EXPECT_EQ(zx::Log::WarningCount(), 0);
}

}  // namespace
