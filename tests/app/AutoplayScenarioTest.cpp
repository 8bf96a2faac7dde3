// The game played end to end by the autoplay driver in a child process: the
// runs finish, money is earned and spent, nothing is logged as an error, and
// the same seed plays the same session twice.

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <string>

#include "TestSupport.h"
#include "scenario/ProcessRunner.h"

namespace {

/// The number behind "key": in the report (each key the report writes once), or -1.
long long Number(const std::string& json, const std::string& key) {
    const std::string needle = "\"" + key + "\": ";
    const size_t at = json.find(needle);
    if (at == std::string::npos) {
        return -1;
    }
    try {
        return std::stoll(json.substr(at + needle.size()));
    } catch (const std::exception&) {
        return -1;
    }
}

struct Session {
    zxtest::ProcessResult process;
    std::string report;
    std::string log;
};

Session Play(const zxtest::TempDir& dir, const std::string& name, int runs, int seed) {
    Session s;
    s.process =
        zxtest::RunGame({"--headless", "--autoplay", "--runs", std::to_string(runs), "--seed",
                         std::to_string(seed), "--save-dir", dir.file(name + "-save"), "--report",
                         dir.file(name + ".json"), "--log", dir.file(name + ".log")});
    s.report = zxtest::ReadText(dir.file(name + ".json"));
    s.log = zxtest::ReadText(dir.file(name + ".log"));
    return s;
}

// Everything in the report except how long the frames took.
const char* const kPlayedKeys[] = {
    "frames",       "runs_finished", "money",   "strength", "speed",        "skipping", "offline",
    "target_level", "best_score",    "hoarded", "profit",   "games_played", "errors",   "warnings"};

TEST(Autoplay, TwentySeededRunsFinishAndRepeat) {
    zxtest::TempDir dir;
    // Two sessions side by side: one to check, one to compare it with.
    auto second = std::async(std::launch::async, [&dir] { return Play(dir, "b", 20, 3); });
    Session a = Play(dir, "a", 20, 3);
    Session b = second.get();

    ASSERT_EQ(a.process.status, 0) << a.process.output;
    EXPECT_EQ(Number(a.report, "runs_finished"), 20) << a.report;
    EXPECT_EQ(Number(a.report, "games_played"), 20) << a.report;
    EXPECT_EQ(Number(a.report, "errors"), 0) << a.report;
    EXPECT_GT(Number(a.report, "profit"), 0) << a.report;
    EXPECT_GT(Number(a.report, "hoarded"), 20) << "about one object a run or fewer: " << a.report;
    const long long levels = Number(a.report, "strength") + Number(a.report, "speed") +
                             Number(a.report, "skipping") + Number(a.report, "offline");
    EXPECT_GT(levels, 3) << "upgrades bought: " << a.report;
    // The money left is what was earned minus what the upgrades cost.
    EXPECT_LT(Number(a.report, "money"), Number(a.report, "profit")) << a.report;
    EXPECT_NE(a.log.find("Autoplay: visits the shop"), std::string::npos);
    EXPECT_EQ(a.log.find("ERROR"), std::string::npos) << a.log.substr(a.log.find("ERROR"), 300);
    EXPECT_EQ(a.log.find("Autoplay: the screen"), std::string::npos)
        << "the watchdog had to step in";

    ASSERT_EQ(b.process.status, 0) << b.process.output;
    for (const char* key : kPlayedKeys) {
        EXPECT_EQ(Number(a.report, key), Number(b.report, key)) << key;
    }
}

TEST(Autoplay, SkillIsCheckedAndAClumsyPlayerStillFinishes) {
    zxtest::TempDir dir;
    zxtest::ProcessResult bad = zxtest::RunGame(
        {"--headless", "--autoplay", "--autoplay-skill", "1.5", "--save-dir", dir.file("bad")});
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find("--autoplay-skill"), std::string::npos) << bad.output;

    zxtest::ProcessResult clumsy = zxtest::RunGame(
        {"--headless", "--autoplay", "--autoplay-skill", "0", "--runs", "3", "--seed", "8",
         "--save-dir", dir.file("c-save"), "--report", dir.file("c.json")});
    ASSERT_EQ(clumsy.status, 0) << clumsy.output;
    const std::string report = zxtest::ReadText(dir.file("c.json"));
    EXPECT_EQ(Number(report, "runs_finished"), 3) << report;
    EXPECT_EQ(Number(report, "games_played"), 3) << report;
    EXPECT_EQ(Number(report, "errors"), 0) << report;
}

}  // namespace
