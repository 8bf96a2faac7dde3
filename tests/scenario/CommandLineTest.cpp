// The executable's command line: a headless run with its report, and the
// clear errors for bad flags and unusable folders.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "TestSupport.h"
#include "platform/Resources.h"
#include "scenario/ProcessRunner.h"

namespace {

TEST(CommandLine, HeadlessRunWritesTheReport) {
    zxtest::TempDir dir;
    zxtest::ProcessResult r =
        zxtest::RunGame({"--headless", "--frames", "600", "--seed", "1", "--save-dir",
                         dir.file("save"), "--report", dir.file("r.json")});
    ASSERT_EQ(r.status, 0) << r.output;
    std::string report = zxtest::ReadText(dir.file("r.json"));
    EXPECT_NE(report.find("\"frames\": 600"), std::string::npos) << report;
    for (const char* key : {"\"runs_finished\"", "\"money\"", "\"levels\"", "\"strength\"",
                            "\"target_level\"", "\"best_score\"", "\"games_played\"",
                            "\"errors\": 0", "\"median\"", "\"p99\"", "\"wall_s\""}) {
        EXPECT_NE(report.find(key), std::string::npos) << key << " in " << report;
    }
}

TEST(CommandLine, BadFlagsAreAClearErrorWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--no-such-flag"}, "--no-such-flag"},
        {{"--headless", "--frames", "abc"}, "--frames"},
        {{"--headless", "--frames", "-3"}, "--frames"},
        {{"--headless", "--screenshot", "nope.png"}, "FRAME:FILE.png"},
        {{"--headless", "--screenshot", "5:shot.png"}, "--offscreen"},
    };
    for (const Case& c : cases) {
        zxtest::ProcessResult r = zxtest::RunGame(c.args);
        EXPECT_EQ(r.status, 2) << c.args[c.args.size() - 1] << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

TEST(CommandLine, UnusableFoldersAreNamed) {
    zxtest::TempDir dir;
    std::ofstream(dir.file("plain")) << "a file, not a folder";
    zxtest::ProcessResult save =
        zxtest::RunGame({"--headless", "--frames", "1", "--save-dir", dir.file("plain/save")});
    EXPECT_EQ(save.status, 1);
    EXPECT_NE(save.output.find("plain/save"), std::string::npos) << save.output;

    zxtest::ProcessResult assets = zxtest::RunGame(
        {"--headless", "--frames", "1", "--save-dir", dir.file("save"), "--assets", dir.file("x")});
    EXPECT_EQ(assets.status, 1);
    EXPECT_NE(assets.output.find("asset folder was not found"), std::string::npos) << assets.output;
}

size_t CountLinesStartingWith(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    size_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += line.rfind(start, 0) == 0;
    }
    return count;
}

TEST(CommandLine, MissingOrDamagedPatternDataStopsTheBootWithStatusOne) {
    namespace fs = std::filesystem;
    std::string error;
    ASSERT_TRUE(zx::Resources::Init("", &error)) << error;
    const fs::path built = zx::Resources::Root();
    ASSERT_TRUE(fs::exists(built / "Data" / "PatternDefs.bytes")) << built;

    auto rewrite = [](const fs::path& file, const std::function<void(std::string&)>& damage) {
        std::string bytes = zxtest::ReadText(file.string());
        damage(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* says;
    };
    const Case cases[] = {
        {"missing", [](const fs::path& file) { fs::remove(file); }, "is missing"},
        {"one flipped byte",
         [&](const fs::path& file) {
             rewrite(file, [](std::string& b) { b[b.size() / 2] ^= 0x01; });
         },
         "checksum mismatch"},
        {"cut in half",
         [&](const fs::path& file) {
             rewrite(file, [](std::string& b) { b.resize(b.size() / 2); });
         },
         "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zxtest::TempDir dir;
        const fs::path assets = dir.path() / "assets";
        fs::copy(built, assets, fs::copy_options::recursive);
        const fs::path file = assets / "Data" / "PatternDefs.bytes";
        c.damage(file);
        zxtest::ProcessResult r = zxtest::RunGame({"--headless", "--frames", "600", "--save-dir",
                                                   dir.file("save"), "--assets", assets.string()});
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("zantorix: the game cannot start"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // The file is named: its path when it is there, the folder it is missing from otherwise.
        EXPECT_NE(r.output.find(fs::exists(file) ? file.string() : assets.string()),
                  std::string::npos)
            << r.output;
        // The boot stops at the fault instead of playing on without patterns.
        EXPECT_EQ(CountLinesStartingWith(r.output, "ERROR: "), 1u) << r.output;
    }
}

TEST(CommandLine, TheAudioDeviceIsClosedAtExit) {
    // Headless runs open OpenAL Soft's null device, which reports a device left
    // open when the library unloads just as a sound card's would.
    zxtest::TempDir dir;
    zxtest::ProcessResult r =
        zxtest::RunGame({"--headless", "--frames", "120", "--save-dir", dir.file("save")});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("device not closed"), std::string::npos) << r.output;
}

TEST(CommandLine, HelpAndVersion) {
    zxtest::ProcessResult help = zxtest::RunGame({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    zxtest::ProcessResult version = zxtest::RunGame({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.output.find("zantorix"), std::string::npos);
}

}  // namespace
