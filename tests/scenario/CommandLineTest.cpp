// The executable's command line: a headless run with its report, and the
// clear errors for bad flags and unusable folders.

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "TestSupport.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "scenario/ProcessRunner.h"

namespace {

// Starts the built executable as a child process and judges it from outside, by its exit status,
// its captured output and the files it writes. Status 0 is a finished session, 2 a command line
// that was refused, and 1 an accepted one that could not start or could not write. The report is
// searched as text and not parsed, so the spelling and spacing of its keys are part of what is
// checked. Saves and reports go to temporary folders, and cases that damage assets work on a copy
// of the built ones.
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

// The benchmarks' floor: the same frame, drawn empty, with the report's timings.
TEST(CommandLine, TheClearOnlyFloorShowsEmptyFramesAndReportsThem) {
    zxtest::TempDir dir;
    // The screenshot is asked for on frame 130, which is also the last frame, so the picture shows
    // the end of the run.
    zxtest::ProcessResult r = zxtest::RunGame(
        {"--offscreen", "--clear-only", "--frames", "130", "--save-dir", dir.file("save"),
         "--report", dir.file("r.json"), "--screenshot", "130:" + dir.file("floor.png")});
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string report = zxtest::ReadText(dir.file("r.json"));
    EXPECT_NE(report.find("\"frames\": 130"), std::string::npos) << report;
    EXPECT_NE(report.find("\"errors\": 0, \"warnings\": 0"), std::string::npos) << report;
    // The nulls are checked in both directions: no menu was ever ready because no game ran, but
    // the first frame and the busiest time must have been measured.
    EXPECT_NE(report.find("\"menu_ready_s\": null"), std::string::npos) << "no game: " << report;
    EXPECT_EQ(report.find("\"first_frame_s\": null"), std::string::npos) << report;
    // The needle includes the closing brace, so this value must be the last one in its object and
    // exactly 0.0, not a number that merely begins that way.
    EXPECT_NE(report.find("\"busiest_meshes\": 0.0}"), std::string::npos)
        << "120 frames that draw nothing: " << report;
    EXPECT_EQ(report.find("\"busiest_ms\": null"), std::string::npos) << report;
    zx::Image floor;
    std::string error;
    ASSERT_TRUE(zx::Image::Load(dir.file("floor.png"), floor, &error)) << error;
    // An empty picture would pass the test below, because all_of is true for no elements.
    ASSERT_FALSE(floor.rgba.empty());
    // The counter lives inside the lambda, hence `mutable`, and walks the bytes in order. Bytes 0,
    // 1 and 2 of each pixel must be 0, and byte 3, the alpha, must be 255.
    const bool black = std::all_of(
        floor.rgba.begin(), floor.rgba.end(),
        [&, i = size_t{0}](uint8_t v) mutable { return v == ((i++ % 4 == 3) ? 255 : 0); });
    EXPECT_TRUE(black) << "a frame that only clears is black";
}

// Starts the game three times with the same arguments and seed, first plain, then with --verbose,
// then with --log, so that a difference in the output comes from the added flag.
TEST(CommandLine, TheTerminalShowsProblemsAndTheSaveFolderUnlessVerbose) {
    // The developer's traces of a start and a run ("Country: ", "onConsentInfoUpdated",
    // "Total enemy Cache Size") stay in the log copy; the terminal has one line of
    // its own, where the game saves, and every warning or error.
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // Blank lines are dropped, otherwise each would count below as an unexpected line.
            if (!line.empty()) {
                out.push_back(line);
            }
        }
        return out;
    };
    zxtest::TempDir dir;
    const std::string save = dir.file("save");
    const std::vector<std::string> run = {"--headless", "--autoplay", "--runs",     "1",
                                          "--seed",     "3",          "--save-dir", save};
    zxtest::ProcessResult quiet = zxtest::RunGame(run);
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    for (const std::string& line : lines(quiet.output)) {
        // rfind with position 0 matches only at the start of the line, so a trace that mentions an
        // error in its middle is not excused.
        const bool problem = line.rfind("ERROR", 0) == 0 || line.rfind("WARNING", 0) == 0;
        // Works as a list of what is allowed: any other line fails the case and is printed,
        // including traces added later.
        EXPECT_TRUE(problem || line == "zantorix: saving in " + save) << line;
    }
    EXPECT_NE(quiet.output.find("zantorix: saving in " + save), std::string::npos);

    std::vector<std::string> verbose = run;
    verbose.push_back("--verbose");
    zxtest::ProcessResult all = zxtest::RunGame(verbose);
    ASSERT_EQ(all.status, 0) << all.output;
    EXPECT_NE(all.output.find("Total enemy Cache Size"), std::string::npos) << all.output;

    // Built from the plain arguments and not from the verbose ones, which shows that the log copy
    // gets the traces without --verbose.
    std::vector<std::string> logged = run;
    logged.insert(logged.end(), {"--log", dir.file("log.txt")});
    zxtest::ProcessResult copy = zxtest::RunGame(logged);
    ASSERT_EQ(copy.status, 0) << copy.output;
    const std::string text = zxtest::ReadText(dir.file("log.txt"));
    for (const char* line : {"Total enemy Cache Size", "Country: ", "zantorix: saving in "}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in the log copy";
    }
}

// Each row starts the game once and expects status 2 together with a text that tells the user what
// was wrong.
TEST(CommandLine, BadFlagsAreAClearErrorWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The large numbers sit just past a limit: 4294967296 is 2 to the power 32, one more than the
    // highest seed, and the twenty nines do not fit in 64 bits. Some rows combine flags that are
    // valid alone, such as a screenshot of frame 50 in a run of 5 frames, so they test the check
    // made after all flags are read.
    const Case cases[] = {
        {{"--no-such-flag"}, "--no-such-flag"},
        {{"--headless", "--frames", "abc"}, "--frames"},
        {{"--headless", "--frames", "-3"}, "--frames"},
        {{"--headless", "--screenshot", "nope.png"}, "FRAME:FILE.png"},
        {{"--headless", "--screenshot", "5:shot.png"}, "--offscreen"},
        // Values that used to slip through, each refused with a bound a person can read.
        {{"--headless", "--frames", "5", "--autoplay-skill", "nan"}, "a number from 0 to 1"},
        {{"--headless", "--frames", "5", "--autoplay-skill", "inf"}, "a number from 0 to 1"},
        {{"--headless", "--frames", "5", "--seed", "4294967296"}, "from 0 to 4294967295"},
        {{"--headless", "--frames", "5", "--seed", "-1"}, "from 0 to 4294967295"},
        {{"--headless", "--frames", "5", "--save-dir", ""}, "--save-dir: needs a folder"},
        {{"--headless", "--frames", "5", "--assets", ""}, "--assets: needs a folder"},
        {{"--headless", "--frames", "5", "--report", ""}, "--report: needs a file name"},
        {{"--headless", "--frames", "5", "--runs", "0"}, "a whole number of 1 or more, not 0"},
        {{"--headless", "--frames", "99999999999999999999"}, "is far too large"},
        {{"--offscreen", "--frames", "5", "--screenshot", "50:x.png"}, "would never be taken"},
        // A value is never a flag: the folder was forgotten, not called "--headless".
        {{"--save-dir", "--headless", "--frames", "5"}, "--save-dir: needs a value, not the flag"},
        {{"--headless", "--frames", "5", "--report=--x"}, "needs a value, not the flag --x"},
        {{"--headless", "--frames", "5", "--series", "--log"}, "needs a value, not the flag"},
        {{"--headless", "--offscreen", "--frames", "5"}, "exclude each other"},
        // Numbers are decimal digits, the same for every flag.
        {{"--headless", "--frames", "5", "--seed", "0x10"}, "in decimal digits, not \"0x10\""},
        {{"--headless", "--frames", "5", "--autoplay-skill", "0x1p-1"}, "in decimal digits"},
        {{"--headless", "--frames", "5", "--autoplay-skill", "1e-1"}, "in decimal digits"},
        {{"--headless", "--frames", "5", "--autoplay-skill", " 0.5"}, "in decimal digits"},
        {{"--headless", "--frames", "+5"}, "in decimal digits"},
        {{"--headless", "--runs", "1.0"}, "in decimal digits"},
        {{"--offscreen", "--frames", "5", "--screenshot", "0x2:x.png"}, "FRAME:FILE.png"},
        {{"--offscreen", "--frames", "5", "--screenshot", "+2:x.png"}, "FRAME:FILE.png"},
        {{"--headless", "--frames", "5", "--screen-height", "0x500"}, "in decimal digits"},
        {{"--headless", "--frames", "5", "--screen-height", "--seed"},
         "needs a value, not the flag"},
        {{"--headless", "--frames", "5", "--autoplay-skill", "--runs"},
         "needs a value, not the flag"},
        {{"--headless", "--frames", "5", "--clock-start", "+026-01-01T12:00:00"}, "YYYY-MM-DD"},
        {{"--headless", "--frames", "5", "--clock-start", "2026-01-01T12:00: 0"}, "YYYY-MM-DD"},
        {{"--headless", "--frames", "5", "--clock-start", "2026-1-01T12:00:00"}, "YYYY-MM-DD"},
        {{"--headless", "--clear-only", "--frames", "5"}, "--clear-only"},
        {{"--offscreen", "--clear-only", "--autoplay", "--frames", "5"}, "not with --autoplay"},
        {{"--offscreen", "--clear-only", "--test-scene", "--frames", "5"}, "not with --test-scene"},
        {{"--offscreen", "--clear-only", "--replay", "run.zxr", "--frames", "5"},
         "not with --replay"},
        {{"--offscreen", "--clear-only", "--watch", "run.zxr", "--frames", "5"},
         "not with --watch"},
    };
    for (const Case& c : cases) {
        zxtest::ProcessResult r = zxtest::RunGame(c.args);
        // A bound printed with a long row of zeros would still satisfy the two checks below, so it
        // is refused separately.
        EXPECT_EQ(r.output.find("0000000000000000000000"), std::string::npos) << r.output;
        // Status 2 and not merely a failure: 1 would mean that the command line was accepted. The
        // last argument labels the row in the failure text.
        EXPECT_EQ(r.status, 2) << c.args[c.args.size() - 1] << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// The report's peak memory is the game's own, also when a large process starts
// it: the figure of a start from a process that holds a gigabyte more than
// usual must match the figure of an ordinary start.
TEST(CommandLine, TheReportedPeakMemoryIsTheGamesOwn) {
    // 1024 shifted left by 20 is 1,073,741,824 bytes, one gibibyte. As a constant it can be used
    // in the lambdas below without being captured.
    constexpr size_t kBallast = 1024u << 20;
    auto peak = [](const zxtest::TempDir& dir, bool ballast) {
        zxtest::ChildEnv env;
        if (ballast) {
            // Runs in the child before exec, so the test process itself does not grow and the
            // ordinary start is not affected.
            env.inChild = [] {
                // Touched memory the child holds until exec replaces it with the game.
                ::mmap(nullptr, kBallast, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
            };
        }
        const zxtest::ProcessResult r = zxtest::RunGameIn(
            dir, {"--headless", "--frames", "30", "--report", dir.file("r.json")}, env);
        EXPECT_EQ(r.status, 0) << r.output;
        const std::string report = zxtest::ReadText(dir.file("r.json"));
        const size_t at = report.find("\"peak_rss_mb\": ");
        // 15 is the length of the searched key with its quotes, colon and space, so the number
        // starts right there. stod stops at the first character that does not belong to it, which
        // leaves the rest of the report out. A missing key gives -1, which no real figure can be.
        return at == std::string::npos ? -1.0 : std::stod(report.substr(at + 15));
    };
    // Two folders, so that the second start does not find a save or a report of the first.
    zxtest::TempDir plainDir;
    zxtest::TempDir largeDir;
    const double plain = peak(plainDir, false);
    const double large = peak(largeDir, true);
    EXPECT_GT(plain, 0.0);
    // The limit is half the ballast, 512 MB. If the ballast were counted, the figures would differ
    // by about 1024; ordinary variation between two starts stays far below the limit.
    EXPECT_LT(std::abs(large - plain), static_cast<double>(kBallast >> 20) / 2.0)
        << "ordinary start " << plain << " MB, from a large process " << large << " MB";
}

TEST(CommandLine, UnusableFoldersAreNamed) {
    zxtest::TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game starts. No folder can be made below a plain file, whatever rights the user has, which
    // makes the failure certain.
    std::ofstream(dir.file("plain")) << "a file, not a folder";
    zxtest::ProcessResult save =
        zxtest::RunGame({"--headless", "--frames", "1", "--save-dir", dir.file("plain/save")});
    // The flags are well formed and only the folder is unusable, hence 1 and not the 2 of a
    // refused command line.
    EXPECT_EQ(save.status, 1);
    EXPECT_NE(save.output.find("plain/save"), std::string::npos) << save.output;

    // The save folder is a good one here and "x" was never created, so only the asset folder can
    // be the cause.
    zxtest::ProcessResult assets = zxtest::RunGame(
        {"--headless", "--frames", "1", "--save-dir", dir.file("save"), "--assets", dir.file("x")});
    EXPECT_EQ(assets.status, 1);
    EXPECT_NE(assets.output.find("asset folder was not found"), std::string::npos) << assets.output;
}

// Counts the lines that begin with `start`; the same text further along a line is not counted. The
// comparison gives a bool, which adds 0 or 1.
size_t CountLinesStartingWith(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    size_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += line.rfind(start, 0) == 0;
    }
    return count;
}

// Spoils the pattern data in a fresh copy of the assets for each row and expects the boot to stop
// with one error that says what is wrong and where.
TEST(CommandLine, MissingOrDamagedPatternDataStopsTheBootWithStatusOne) {
    namespace fs = std::filesystem;
    std::string error;
    // The resources are opened in the test process only to learn where the built assets lie. They
    // are never changed there, since other cases use them too.
    ASSERT_TRUE(zx::Resources::Init("", &error)) << error;
    const fs::path built = zx::Resources::Root();
    ASSERT_TRUE(fs::exists(built / "Data" / "PatternDefs.bytes")) << built;

    // Reads the whole file, lets `damage` change the bytes in memory and writes them back.
    // Truncating matters when the result is shorter, or the old tail would remain on disk.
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
    // Each row pairs one kind of damage with the words the message must contain. In the last row
    // 300 shifted left by 20 is 314572800, the byte count the message has to quote; the file is
    // grown by resizing, so the space need not really be written.
    const Case cases[] = {
        {"missing", [](const fs::path& file) { fs::remove(file); }, "is missing"},
        {"one flipped byte",
         [&](const fs::path& file) {
             // Flips the lowest bit of the middle byte. The size stays the same, so only a check
             // of the contents can notice it.
             rewrite(file, [](std::string& b) { b[b.size() / 2] ^= 0x01; });
         },
         ", where the build made"},
        // Without the build's list in the marker, the data's own check sees it.
        {"one flipped byte, no list",
         [&](const fs::path& file) {
             rewrite(file, [](std::string& b) { b[b.size() / 2] ^= 0x01; });
             // Two parents up from Data/PatternDefs.bytes is the asset folder, where the marker
             // lies. Rewriting it with its first line alone keeps the folder recognisable but
             // removes the list that would otherwise catch the flipped bit first.
             std::ofstream(file.parent_path().parent_path() / zx::Resources::kMarkerFile)
                 << zx::Resources::kMarkerLine << "\n";
         },
         "checksum mismatch"},
        {"cut in half",
         [&](const fs::path& file) {
             rewrite(file, [](std::string& b) { b.resize(b.size() / 2); });
         },
         "is damaged"},
        {"too large (sparse, 300 MB)",
         [](const fs::path& file) { fs::resize_file(file, 300u << 20); },
         "is too large (314572800 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zxtest::TempDir dir;
        const fs::path assets = dir.path() / "assets";
        // Copied anew for each row, so no damage carries over to the next.
        fs::copy(built, assets, fs::copy_options::recursive);
        const fs::path file = assets / "Data" / "PatternDefs.bytes";
        // Done before the start, and it may remove the file, which is why its existence is asked
        // again when the expected path is chosen below.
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

// The counterpart to the pattern data: a sound is not needed to play, so the same kinds of damage
// must end with status 0 and a warning.
TEST(CommandLine, ASwappedOrMissingClipIsOneWarningAndTheGamePlaysOn) {
    namespace fs = std::filesystem;
    std::string error;
    ASSERT_TRUE(zx::Resources::Init("", &error)) << error;
    const fs::path built = zx::Resources::Root();
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        const char* says;
    };
    const Case cases[] = {
        // A clip of the right form but another sound: only the build's list tells.
        {"swapped",
         [](const fs::path& sounds) {
             // overwrite_existing is required, since copy_file reports an error when the target is
             // already there.
             fs::copy_file(sounds / "01_Collect.wav", sounds / "05_UnlockChar.wav",
                           fs::copy_options::overwrite_existing);
         },
         "WARNING: Audio: the clip \"Sounds/05_UnlockChar\" is damaged"},
        {"missing", [](const fs::path& sounds) { fs::remove(sounds / "05_UnlockChar.wav"); },
         "WARNING: Audio: the clip \"Sounds/05_UnlockChar\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zxtest::TempDir dir;
        const fs::path assets = dir.path() / "assets";
        fs::copy(built, assets, fs::copy_options::recursive);
        c.spoil(assets / "Sounds");
        // Sending the report to /dev/stdout puts it into the captured output, so the log lines and
        // the report's counters can be searched in one text.
        const zxtest::ProcessResult r =
            zxtest::RunGame({"--headless", "--frames", "300", "--save-dir", dir.file("save"),
                             "--assets", assets.string(), "--report", "/dev/stdout"});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("that sound stays silent"), std::string::npos) << r.output;
        // Exactly one line over 300 frames, so the warning is not repeated each time the clip is
        // wanted.
        EXPECT_EQ(CountLinesStartingWith(r.output, "WARNING: "), 1u) << r.output;
        EXPECT_NE(r.output.find("\"warnings\": 1"), std::string::npos) << "counted in the report";
    }
}

// The check is for a message that must be absent, so the status is asserted first; a run that died
// early would otherwise pass for lack of output.
TEST(CommandLine, TheAudioDeviceIsClosedAtExit) {
    // Headless runs open OpenAL Soft's null device, which reports a device left
    // open when the library unloads just as a sound card's would.
    zxtest::TempDir dir;
    zxtest::ProcessResult r =
        zxtest::RunGame({"--headless", "--frames", "120", "--save-dir", dir.file("save")});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("device not closed"), std::string::npos) << r.output;
}

// The accepted side of the number rules. The skill values include both ends of the range and a
// fraction without a leading zero, while "010" and "007" show that leading zeros are allowed.
TEST(CommandLine, DecimalNumbersAreReadTheSameForEveryFlag) {
    zxtest::TempDir dir;
    for (const char* skill : {"1", "0.25", ".5", "0"}) {
        zxtest::ProcessResult r =
            zxtest::RunGame({"--headless", "--autoplay", "--autoplay-skill", skill, "--frames",
                             "010", "--seed", "007", "--save-dir", dir.file("save")});
        EXPECT_EQ(r.status, 0) << skill << ": " << r.output;
    }
}

// Covers two moments of failure: a target that cannot be opened, which must stop the game before
// it plays, and one that opens but fails on a later write.
TEST(CommandLine, ASeriesOrReportThatCannotBeWrittenFailsAtOnceWithStatusOne) {
    zxtest::TempDir dir;
    std::ofstream(dir.file("plain")) << "a file, not a folder";
    for (const char* flag : {"--series", "--report"}) {
        SCOPED_TRACE(flag);
        // The path leads through a plain file, so it can be neither created nor opened.
        const std::string target = dir.file("plain/out");
        zxtest::ProcessResult r = zxtest::RunGame(
            {"--headless", "--frames", "5", "--save-dir", dir.file("save"), flag, target});
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("cannot write the"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(target), std::string::npos) << r.output;
        // Status 1 alone could also come after a played session. The missing profile shows that
        // the game gave up before it saved anything.
        EXPECT_FALSE(std::filesystem::exists(dir.file("save/profiles.dat")))
            << "no session was played";
    }
    // A series that stops taking rows later (a full disk) ends the session with status 1 too.
    const std::string series = "/dev/full";
    const zxtest::ProcessResult full = zxtest::RunGameIn(
        dir, {"--headless", "--autoplay", "--runs", "1", "--seed", "3", "--series", series});
    EXPECT_EQ(full.status, 1) << full.output;
    // Two messages are expected: the warning from the write that failed, and the closing line that
    // names the series and goes with status 1.
    EXPECT_NE(full.output.find("WARNING: RunSeries::Append -> Exception: cannot write the run"),
              std::string::npos)
        << full.output;
    EXPECT_NE(full.output.find("zantorix: cannot write the run series " + series),
              std::string::npos)
        << full.output;
}

// Both flags print and end with status 0. Beside a flag name, the help must state the rules for
// numbers and values that the refused command lines above depend on.
TEST(CommandLine, HelpAndVersion) {
    zxtest::ProcessResult help = zxtest::RunGame({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    EXPECT_NE(help.output.find("Numbers are written in decimal digits"), std::string::npos)
        << help.output;
    EXPECT_NE(help.output.find("A value never starts with --"), std::string::npos);
    zxtest::ProcessResult version = zxtest::RunGame({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version the build was configured with, and nothing else on the line.
    EXPECT_EQ(version.output, std::string("zantorix ") + ZX_TEST_VERSION + "\n");
}

}  // namespace
