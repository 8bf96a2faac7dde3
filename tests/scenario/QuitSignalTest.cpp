// SIGTERM and SIGINT (a shutdown, a Ctrl-C, a phone's task killer asking
// nicely) quit the game as a closed window does, in every mode: the progress
// at that moment is saved, the report is written and the status says all is
// well.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/Storage.h"
#include "profile/ProfileManager.h"
#include "scenario/ProcessRunner.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// An X server of the test's own for the windowed case; `display` stays empty
/// where none can be started.
class XServer {
public:
    XServer() {
        int fds[2];
        // A plain pipe, without close-on-exec: Xvfb has to inherit the write end, whose number it
        // gets as text after -displayfd.
        if (::pipe(fds) != 0) {
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, STDOUT_FILENO);
            ::dup2(devnull, STDERR_FILENO);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "768x1024x24",
                     "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // Xvfb picks a free display and writes its number and a newline once it is ready, so this
        // read also waits for the start: "99\n" becomes ":99". If exec fails, the child's exit
        // closes the last write end, the read returns 0 and `display` stays empty.
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(fds[0]);
        if (!number.empty()) {
            display = ":" + number;
        }
    }
    ~XServer() {
        // The guard matters: kill with -1 would signal every process the user may signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    std::string display;

private:
    pid_t pid_ = -1;
};

// Counts newlines, so a last line still being written is not counted.
size_t Lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

int64_t MoneyIn(const std::string& report) {
    const size_t at = report.find("\"money\": ");
    // The key with its quotes, colon and space is 9 characters long, and stoll stops at the first
    // non-digit: `"money": 250,` gives 250. A missing key gives -1, which fails the check for more
    // than 0.
    return at == std::string::npos ? -1 : std::stoll(report.substr(at + 9));
}

// Each case plays the game by itself until the series file shows progress, sends the signal, then
// compares three witnesses: the exit status and log, the profile on disk, and the report.
TEST(QuitSignal, TerminationSignalsSaveAndQuitCleanlyInEveryMode) {
    struct Case {
        const char* name;
        std::vector<std::string> mode;
        int signal;
        bool window;
    };
    const Case cases[] = {
        {"headless, SIGTERM", {"--headless"}, SIGTERM, false},
        {"headless, SIGINT", {"--headless"}, SIGINT, false},
        {"offscreen, SIGTERM", {"--offscreen"}, SIGTERM, false},
        {"a window, SIGINT", {}, SIGINT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zxtest::TempDir dir;
        // Lives until the end of the loop body, so the display outlasts the game that draws on it.
        std::unique_ptr<XServer> x;
        zxtest::ChildEnv env;
        env.set = {{"XDG_CACHE_HOME", dir.file("cache")},
                   {"XDG_CONFIG_HOME", dir.file("config")},
                   {"XDG_DATA_HOME", dir.file("data")}};
        if (c.window) {
            x = std::make_unique<XServer>();
            if (x->display.empty()) {
                std::cout << "no Xvfb here: the windowed case is left out\n";
                continue;
            }
            env.set.emplace_back("DISPLAY", x->display);
            // Either variable could steer the game's window away from the X server started here.
            env.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        }
        const std::string save = dir.file("save");
        const std::string series = dir.file("series.csv");
        const std::string report = dir.file("report.json");
        const std::string log = dir.file("game.log");
        std::vector<std::string> argv = {ZX_TEST_ZANTORIX};
        argv.insert(argv.end(), c.mode.begin(), c.mode.end());
        // The frame limit is high so that the signal, not the limit, ends the game.
        for (const char* arg : {"--autoplay", "--seed", "5", "--frames", "200000"}) {
            argv.emplace_back(arg);
        }
        for (const std::string& arg : {std::string("--save-dir"), save, std::string("--series"),
                                       series, std::string("--report"), report}) {
            argv.push_back(arg);
        }
        const int pid = zxtest::StartProcess(argv, log, env);
        // Also keeps a -1 from reaching the kill below.
        ASSERT_GT(pid, 0);
        // Once a run's money is collected the economy has something to save.
        const auto deadline = Clock::now() + std::chrono::minutes(3);
        int raw = 0;
        bool exited = false;
        // A series file that doesn't exist yet reads as "" and counts 0 lines. When the deadline
        // passes, the test goes on and signals anyway.
        while (Lines(zxtest::ReadText(series)) < 2 && Clock::now() < deadline) {
            // This call reaps the child, so the exit has to be remembered: a later wait for the
            // same pid would find nothing.
            if (::waitpid(pid, &raw, WNOHANG) == pid) {
                exited = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const std::string early = zxtest::ReadText(log);
        // The same two signs as NoGlContext, checked on the log because the child ran in the
        // background. Any other early end fails the assertion below.
        if (exited && WIFEXITED(raw) && WEXITSTATUS(raw) == 2 &&
            early.find("OpenGL ES") != std::string::npos) {
            std::cout << c.name << ": no OpenGL ES context here, left out\n";
            continue;
        }
        ASSERT_FALSE(exited) << "the game ended before it was signalled: " << early;
        // The marker's time is the yardstick for the profile's. The temporary stream closes at the
        // end of the statement, so the file is complete before the signal goes out, and a profile
        // last saved during play would be older.
        std::ofstream(dir.file("signalled")) << "now";
        ASSERT_EQ(::kill(pid, c.signal), 0);
        // A game still running after 120 seconds is killed and gives -1, which fails the status
        // check.
        const int status = zxtest::WaitProcess(pid, 120);
        const std::string output = zxtest::ReadText(log);
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find(std::string("The game was asked to quit (") +
                              (c.signal == SIGINT ? "SIGINT" : "SIGTERM") + ")"),
                  std::string::npos)
            << output;
        const std::string profile = save + "/profiles.dat";
        ASSERT_TRUE(fs::exists(profile));
        EXPECT_GE(fs::last_write_time(profile), fs::last_write_time(dir.file("signalled")))
            << "the quit saved the profile";
        const auto bytes = zx::Storage::ReadAll(profile);
        ASSERT_TRUE(bytes.has_value());
        const ProfileManager::Verdict saved = ProfileManager::Judge(*bytes, false);
        EXPECT_TRUE(saved.good && saved.sealed) << saved.damage;
        const std::string written = zxtest::ReadText(report);
        EXPECT_GT(MoneyIn(written), 0) << written;
        // Report and profile must agree: 250 in the one needs 250 tokens in the other. The check
        // above rules out a match of two zeros.
        EXPECT_EQ(saved.data.shop.tokens, MoneyIn(written)) << "the money at the quit is on disk";
    }
}

}  // namespace
