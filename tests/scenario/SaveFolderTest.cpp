// The game as a process against a save folder that fights back: a profile the
// game's user may not read, and a disk that fills up. Either way the player's
// file is kept, the failure is an error line the report counts, and the exit
// status says the progress was not saved.

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"
#include "platform/Storage.h"
#include "profile/ProfileManager.h"
#include "scenario/ProcessRunner.h"

namespace {

namespace fs = std::filesystem;
constexpr uid_t kOtherUser = 65534;  // "nobody"

const std::vector<uint8_t>& Progress() {
    static const std::vector<uint8_t> bytes = [] {
        ProfileDefs::Data progress;
        progress.shop.tokens = 29528;
        progress.idleData.strengthLevel = 9;
        progress.idleData.speedLevel = 9;
        progress.idleData.skippingLevel = 9;
        progress.idleData.offlineLevel = 9;
        return ProfileManager::WriteData(progress);
    }();
    return bytes;
}

/// The number after "errors": in a report.
long ErrorsIn(const std::string& text) {
    const size_t at = text.find("\"errors\": ");
    return at == std::string::npos ? -1 : std::stol(text.substr(at + 10));
}

TEST(SaveFolder, AProfileTheGameMayNotReadIsKeptAndTheSessionEndsInError) {
    zxtest::TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);  // the report may be written by another user
    const std::string save = dir.file("save");
    fs::create_directories(save);
    const std::string profile = save + "/profiles.dat";
    ASSERT_TRUE(zx::Storage::WriteAtomic(profile, Progress()));

    zxtest::ChildEnv env;
    env.set.emplace_back("HOME", dir.path().string());
    if (::geteuid() == 0) {
        // Root reads every file: the game plays as another user who owns the
        // folder (so it could replace the file) but may not read the file.
        ASSERT_EQ(::chown(save.c_str(), kOtherUser, kOtherUser), 0);
        ASSERT_EQ(::chmod(profile.c_str(), 0600), 0);
        env.inChild = [] {
            if (::setgroups(0, nullptr) != 0 ||
                ::setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
                ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0) {
                ::_exit(126);
            }
        };
    } else {
        ASSERT_EQ(::chmod(profile.c_str(), 0), 0);
    }
    const zxtest::ProcessResult r =
        zxtest::RunProcess({ZX_TEST_ZANTORIX, "--headless", "--frames", "120", "--save-dir", save,
                            "--report", dir.file("r.json")},
                           env);
    if (r.status == 127 && r.output.find("cannot run") != std::string::npos) {
        GTEST_SKIP() << "another user cannot run the game from this build folder: " << r.output;
    }
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("ERROR: clProfiles::mLoadData -> Exception: cannot open"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("could not be saved"), std::string::npos) << r.output;
    EXPECT_EQ(ErrorsIn(zxtest::ReadText(dir.file("r.json"))), 1);
    ASSERT_EQ(::chmod(profile.c_str(), 0600), 0);
    EXPECT_EQ(zx::Storage::ReadAll(profile), Progress()) << "the player's file is untouched";
    EXPECT_FALSE(fs::exists(profile + ".bad"));
}

TEST(SaveFolder, ADiskThatFillsUpMakesEverySaveAnErrorInTheReportAndTheExitStatus) {
    zxtest::TempDir dir;
    zxtest::ChildEnv env;
    // Files may grow to 64 bytes: the two small settings files fit, the
    // 140-byte profile does not, as on a disk with no room left. The file-size
    // signal keeps its default (ending the process), as a player's shell
    // leaves it: the game itself must turn it into a failed write.
    env.inChild = [] {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    // The report goes to the pipe, which no file limit touches.
    const zxtest::ProcessResult r =
        zxtest::RunGameIn(dir, {"--headless", "--frames", "120", "--report", "/dev/stdout"}, env);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("ERROR: clProfiles::mSaveData -> Exception: cannot write"),
              std::string::npos)
        << r.output;
    EXPECT_GE(ErrorsIn(r.output), 1) << r.output;
    EXPECT_NE(r.output.find("could not be saved"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir.file("save/profiles.dat")));
    for (const auto& entry : fs::directory_iterator(dir.file("save"))) {
        EXPECT_FALSE(zx::Storage::IsTemporaryName(entry.path().filename().string()))
            << entry.path();
    }
}

TEST(SaveFolder, ASaveFolderRemovedWhileTheGamePlaysIsMadeAgainByTheNextSave) {
    zxtest::TempDir dir;
    const std::string save = dir.file("save");
    const std::string series = dir.file("series.csv");
    const std::string report = dir.file("report.json");
    const std::string log = dir.file("game.log");
    zxtest::ChildEnv env;
    env.set = {{"XDG_CACHE_HOME", dir.file("cache")},
               {"XDG_CONFIG_HOME", dir.file("config")},
               {"XDG_DATA_HOME", dir.file("data")}};
    const int pid =
        zxtest::StartProcess({ZX_TEST_ZANTORIX, "--headless", "--autoplay", "--seed", "5", "--runs",
                              "3", "--save-dir", save, "--series", series, "--report", report},
                             log, env);
    ASSERT_GT(pid, 0);
    // After the first run's money is on disk, the folder goes (a cleaner, a hand).
    for (int wait = 0; wait < 6000 && zxtest::ReadText(series).find("\n1,") == std::string::npos;
         ++wait) {
        ::usleep(20000);
    }
    ASSERT_NE(zxtest::ReadText(series).find("\n1,"), std::string::npos);
    // The game may write into the folder while it goes: removed until it is gone.
    std::error_code removing;
    for (int tries = 0; tries < 100 && fs::exists(save); ++tries) {
        fs::remove_all(save, removing);
    }
    const int status = zxtest::WaitProcess(pid, 300);
    const std::string output = zxtest::ReadText(log);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("WARNING: the save folder " + save +
                          "/ was removed while the game ran; it is made again"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("ERROR: "), std::string::npos) << output;
    const auto bytes = zx::Storage::ReadAll(save + "/profiles.dat");
    ASSERT_TRUE(bytes.has_value()) << "the progress after the removal is on disk";
    const ProfileManager::Verdict saved = ProfileManager::Judge(*bytes, false);
    EXPECT_TRUE(saved.good) << saved.damage;
    EXPECT_EQ(saved.data.stats.gamesPlayed, 3);
    EXPECT_EQ(ErrorsIn(zxtest::ReadText(report)), 0);
}

}  // namespace
