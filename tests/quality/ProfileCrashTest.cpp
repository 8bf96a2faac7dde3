// Kills a process that keeps saving the profile at random moments and checks
// that profiles.dat is always one whole profile: the one before the save or
// the one after it, never torn, mixed or gone; and so is every backup.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "platform/Storage.h"
#include "profile/ProfileManager.h"
#include "profilesaver/SavePair.h"

namespace {

using Data = ProfileDefs::Data;
using Field = std::pair<std::string, int64_t>;

/// Every field the file stores, by name.
std::vector<Field> StoredFields(const Data& d) {
    // Flags and 32-bit numbers widen to int64_t so that one pair type holds them all. The new-best
    // and rate-active flags are left out because the file does not store them; with them, a loaded
    // profile could differ from the one saved.
    std::vector<Field> f = {
        {"version", d.version},
        {"tutorial", d.tutorial},
        {"language", d.prefs.language},
        {"vibration", d.prefs.vibration},
        {"previous", d.score.previous},
        {"current", d.score.current},
        {"best", d.score.best},
        {"tokens", d.shop.tokens},
        {"index", d.shop.index},
        {"noAds", d.store.noAds},
        {"rateEnabled", d.rate.enabled},
        {"rateReview", d.rate.review},
        {"rateCount", d.rate.count},
        {"strength", d.idleData.strengthLevel},
        {"speed", d.idleData.speedLevel},
        {"skipping", d.idleData.skippingLevel},
        {"offline", d.idleData.offlineLevel},
        {"target", d.idleData.targetLevel},
        {"lastSession", d.idleData.lastSession},
        {"hoarded", d.stats.hoardedCount},
        {"profit", d.stats.profitMade},
        {"gamesPlayed", d.stats.gamesPlayed},
    };
    for (size_t i = 0; i < d.shop.product.size(); ++i) {
        f.emplace_back("product " + std::to_string(i), d.shop.product[i]);
    }
    return f;
}

// Pairs the fields by position, which works because both lists come from StoredFields in the same
// order. A token count of 5 against 7 gives " tokens=5 (wants 7)"; equal profiles give an empty
// string.
std::string Differences(const Data& got, const Data& want) {
    const std::vector<Field> a = StoredFields(got);
    const std::vector<Field> b = StoredFields(want);
    std::string out;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].second != b[i].second) {
            out += " " + a[i].first + "=" + std::to_string(a[i].second) + " (wants " +
                   std::to_string(b[i].second) + ")";
        }
    }
    return out;
}

// A pid of -1 means that no saver was started. Otherwise the caller has to reap the process and
// close the descriptor.
struct Saver {
    pid_t pid = -1;
    int readyFd = -1;
};

/// Starts the saver on `dir` with its standard output on a pipe.
Saver StartSaver(const std::string& dir) {
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the saver; the copy that dup2 makes on
    // its standard output stays open.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return {};
    }
    // The arguments are built before the fork, so the child allocates nothing before execv, which
    // also wants writable char pointers.
    std::string exe = ZX_TEST_PROFILESAVER;
    std::string arg = dir;
    char* argv[] = {exe.data(), arg.data(), nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now, so a saver that dies leaves end of file on the pipe
    // and not an endless wait.
    if (pid < 0) {
        ::close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

/// Waits for the saver's "about to save" byte; false when it ended instead.
bool WaitReady(const Saver& saver) {
    pollfd p{saver.readyFd, POLLIN, 0};
    // Only a guard against a hung child, never a measure of speed.
    if (::poll(&p, 1, 30000) != 1) {
        return false;
    }
    // poll also wakes when the saver has ended; read then returns 0 bytes and the answer is false.
    char c = 0;
    return ::read(saver.readyFd, &c, 1) == 1 && c == 'R';
}

// The environment variable, read as a decimal number, repeats the delays of an earlier run. The
// moment a kill lands still depends on scheduling.
uint64_t Seed() {
    if (const char* s = std::getenv("ZX_CRASH_SEED")) {
        return std::strtoull(s, nullptr, 10);
    }
    return std::random_device{}();
}

}  // namespace

TEST(ProfileCrash, AKilledSaveLeavesTheOldOrTheNewProfileWhole) {
    constexpr int kKills = 200;
    const uint64_t seed = Seed();
    SCOPED_TRACE("seed " + std::to_string(seed) +
                 " (rerun with ZX_CRASH_SEED=" + std::to_string(seed) + ")");
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 5000);

    zxtest::TempDir dir;
    const std::string file = dir.file(ProfileDefs::kDataFilename);
    const Data first = zxsaver::MakeProfile(false);
    const Data second = zxsaver::MakeProfile(true);
    ASSERT_NE(StoredFields(first), StoredFields(second));
    ASSERT_TRUE(zx::Storage::WriteAtomic(file, ProfileManager::WriteData(first)));

    int sawFirst = 0;
    int sawSecond = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const Saver saver = StartSaver(dir.path().string());
        ASSERT_GT(saver.pid, 0) << "cannot start the saver";
        const bool ready = WaitReady(saver);
        if (ready) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        }
        ::kill(saver.pid, SIGKILL);
        int status = 0;
        ::waitpid(saver.pid, &status, 0);
        ::close(saver.readyFd);
        ASSERT_TRUE(ready) << "the saver ended before saving (status " << status << ")";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver stopped by itself at kill " << kill << " (status " << status << ")";

        const auto bytes = zx::Storage::ReadAll(file);
        ASSERT_TRUE(bytes.has_value()) << "profiles.dat is gone after kill " << kill;
        // Whole to the game: sealed (or still the unsealed file the test began with).
        const ProfileManager::Verdict verdict = ProfileManager::Judge(*bytes, false);
        ASSERT_TRUE(verdict.good) << "after kill " << kill << ": " << verdict.damage;
        ASSERT_TRUE(verdict.sealed || bytes->size() == ProfileManager::kFileSize);
        const Data& loaded = verdict.data;
        // Every backup there is whole too, and one of the two.
        for (int n = 1; n <= ProfileManager::kBackupCount; ++n) {
            const auto backup = zx::Storage::ReadAll(zx::Storage::BackupPath(file, n));
            if (!backup) {
                continue;
            }
            const ProfileManager::Verdict kept = ProfileManager::Judge(*backup, false);
            ASSERT_TRUE(kept.good && kept.sealed)
                << "backup " << n << " after kill " << kill << ": " << kept.damage;
            ASSERT_TRUE(StoredFields(kept.data) == StoredFields(first) ||
                        StoredFields(kept.data) == StoredFields(second));
        }
        const bool isFirst = StoredFields(loaded) == StoredFields(first);
        const bool isSecond = StoredFields(loaded) == StoredFields(second);
        ASSERT_TRUE(isFirst || isSecond) << "torn profile after kill " << kill
                                         << "; against the first:" << Differences(loaded, first)
                                         << "; against the second:" << Differences(loaded, second);
        sawFirst += isFirst;
        sawSecond += isSecond;
    }
    // Both profiles turning up shows the kills really landed among the saves.
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
}
