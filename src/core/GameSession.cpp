/*
 * Keeps the session's settings and counters as process-wide statics and supplies its sense of
 * time. Elapsed process time comes from the page's clock in a web build, and otherwise from the
 * system's boot clock or a steady clock started with the statics. Calendar time can be switched to
 * follow the stepped frames, by installing a function that SceneHelpers holds. The statics have no
 * lock around them.
 */
#include "core/GameSession.h"

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web/WebPage.h"
#endif

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "core/SceneHelpers.h"
#include "platform/Time.h"

namespace {

// Taken while the statics are set up, before main: the fallback when the
// system cannot say when the process began.
const auto gStaticStart = std::chrono::steady_clock::now();

#if defined(__linux__)
// The process's start in seconds since boot, from the kernel's own record; below zero if unknown.
double ProcessStartSinceBoot() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) {
        return -1.0;
    }
    // The command name in parentheses may hold spaces; the fields after it are plain.
    size_t close = line.rfind(')');
    // The search above runs from the end because the command name may itself contain a closing
    // parenthesis.
    if (close == std::string::npos) {
        return -1.0;
    }
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // Field 22 (starttime) is the 20th after the name.
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    long long ticks = 0;
    if (!(fields >> ticks) || ticks < 0) {
        return -1.0;
    }
    // sysconf returns -1 on failure; testing for a positive rate also keeps the division from ever
    // seeing zero.
    long hz = sysconf(_SC_CLK_TCK);
    return hz > 0 ? static_cast<double>(ticks) / static_cast<double>(hz) : -1.0;
}
#endif

}  // namespace

// These starting values are repeated in Reset, so a new static needs its value in both places.
bool GameSession::headless = false;
bool GameSession::autoplay = false;
int64_t GameSession::maxRuns = -1;
std::string GameSession::newsfeedUrl;
bool GameSession::fixedSeed = false;
GameSession::BootTarget GameSession::bootTarget = GameSession::BootTarget::MainMenu;
bool GameSession::replaying = false;
bool GameSession::watching = false;
GameSession::BootTarget GameSession::returnTo = GameSession::BootTarget::MainMenu;
bool GameSession::rebootPending = false;
GameSession::BootTarget GameSession::rebootTarget = GameSession::BootTarget::MainMenu;
std::string GameSession::rebootRecord;
std::string GameSession::rebootRecordName;
bool GameSession::rebootWatching = true;
bool GameSession::backFromReplay = false;
bool GameSession::frameClock = false;
int64_t GameSession::runsFinished = 0;
double GameSession::menuReadySeconds = -1.0;
std::string GameSession::bootFailure;

void GameSession::Reset() {
    headless = false;
    autoplay = false;
    maxRuns = -1;
    newsfeedUrl.clear();
    fixedSeed = false;
    bootTarget = BootTarget::MainMenu;
    replaying = false;
    watching = false;
    returnTo = BootTarget::MainMenu;
    rebootPending = false;
    rebootTarget = BootTarget::MainMenu;
    rebootRecord.clear();
    rebootRecordName.clear();
    rebootWatching = true;
    backFromReplay = false;
    frameClock = false;
    runsFinished = 0;
    menuReadySeconds = -1.0;
    bootFailure.clear();
}

void GameSession::MarkMenuReady() {
    // Below zero means not yet marked, so a second call neither moves the time nor tells the page
    // again.
    if (menuReadySeconds < 0.0) {
        menuReadySeconds = SecondsSinceProcessStart();
#ifdef __EMSCRIPTEN__
        zx::WebPage::MenuReady();
#endif
    }
}

void GameSession::FailBoot(const std::string& why) {
    if (bootFailure.empty()) {
        // An empty bootFailure means all is well, so an empty reason is replaced by a text;
        // otherwise the failure would go unnoticed.
        bootFailure = why.empty() ? std::string("the boot failed") : why;
    }
}

double GameSession::SecondsSinceProcessStart() {
#if defined(__EMSCRIPTEN__)
    // In a page: since the navigation began (the clock behind performance.now()).
    return emscripten_get_now() / 1000.0;
#elif defined(__linux__)
    // Worked out on the first call and then kept, so the kernel's record is read only once.
    static const double startSinceBoot = ProcessStartSinceBoot();
    timespec now{};
    if (startSinceBoot >= 0.0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        double elapsed = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
                         startSinceBoot;
        // A negative difference cannot be an age, so it falls through to the steady clock below.
        if (elapsed >= 0.0) {
            return elapsed;
        }
    }
#endif
    // Leaves out whatever ran before the statics were set up, so it can read slightly short.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - gStaticStart).count();
}

int64_t GameSession::SessionEpochTicks() {
    return SceneHelpers::TicksFromDate(2026, 1, 1, 12, 0, 0);
}

void GameSession::UseFrameClock(int64_t epoch) {
    // Taken now and captured by value, since the function outlives this call. With from at 2.0 and
    // the frame time at 5.5, the clock reads epoch plus 3.5 seconds of ticks.
    const double from = zx::Time::realtimeSinceStartup;
    frameClock = true;
    SceneHelpers::clockOverride = [epoch, from] {
        return epoch + static_cast<int64_t>((zx::Time::realtimeSinceStartup - from) *
                                            static_cast<double>(SceneHelpers::kTicksPerSecond));
    };
}
