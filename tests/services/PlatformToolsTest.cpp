/*
 * Checks the services that reach outside the game: opening web addresses, asking the phone plugin,
 * sharing and numbering screenshots, signing in to leaderboards and registering purchases. Two
 * fakes stand in for the phone and the social service; they record what reaches them and give
 * answers the test sets. The services find these fakes and hooks through static setters and
 * members, so one test's setup would leak into the next. The fixture therefore installs a recorder
 * for opened addresses before a test and clears the static hooks after it. Tests install a fake
 * first, then call the service, then compare both the returned value and what the fake recorded.
 */
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/Notifications.h"
#include "core/SceneHelpers.h"
#include "profile/ProfileManager.h"
#include "services/LeaderboardService.h"
#include "services/Leaderboards.h"
#include "services/PhonePlugin.h"
#include "services/PhoneTools.h"
#include "services/PurchaseManager.h"
#include "services/ServiceSettings.h"
#include "services/SocialService.h"
#include "services/StoreScreenshots.h"
#include "services/UrlOpener.h"

namespace {

// A phone whose fixed answers differ from what PhoneTools gives without a plugin ("pt" instead of
// a sentence, "android.noads" instead of an empty string), so a matching value proves that the
// plugin was asked.
class RecordingPhone : public PhonePlugin {
public:
    struct Share {
        std::string path, type, text, subject;
    };
    std::vector<Share> shares;
    bool IsConnected() override { return true; }
    std::string GetLocaleLanguageCode() override { return "pt"; }
    std::string GetLocaleCountryCode() override { return "BR"; }
    int GetSDKLevel() override { return 34; }
    std::string GetProductSKU(const std::string& sku) override { return "android." + sku; }
    std::string GetGoogleLeaderboardID() override { return "CgkI"; }
    void CallFacebookTarnvale() override {}
    void CreateHarrowbyInterstitiel() override {}
    void ShareFile(const std::string& path, const std::string& type, const std::string& text,
                   const std::string& subject) override {
        shares.push_back({path, type, text, subject});
    }
};

/// A social service whose answers the test releases.
class ScriptedSocial : public SocialService {
public:
    // Both the current state and the result of the next sign-in. Authenticate leaves it as it is,
    // so a test sets it before the call whose outcome it wants to steer.
    bool signedIn = false;
    // When false, callbacks wait in `pending` until the test runs them, which imitates a service
    // that answers after the call has returned.
    bool answerAtOnce = true;
    bool reportsSucceed = true;
    int authentications = 0;
    int leaderboardScreens = 0;
    int achievementLoads = 0;
    std::vector<std::pair<long long, std::string>> scores;
    std::vector<std::pair<std::string, double>> progress;
    std::vector<AnswerCallback> pending;

    bool IsAuthenticated() override { return signedIn; }
    void Authenticate(AnswerCallback answer) override {
        ++authentications;
        Answer(std::move(answer), signedIn);
    }
    void ReportScore(long long score, const std::string& id, AnswerCallback answer) override {
        scores.emplace_back(score, id);
        Answer(std::move(answer), reportsSucceed);
    }
    void ReportProgress(const std::string& id, double percent, AnswerCallback answer) override {
        progress.emplace_back(id, percent);
        Answer(std::move(answer), reportsSucceed);
    }
    // Answers at once even when `answerAtOnce` is false, so the list is there before any held-back
    // report. One achievement is half done and one complete, to reach both the sending and the
    // skipping path.
    void LoadAchievements(std::function<void(std::vector<Achievement>)> answer) override {
        ++achievementLoads;
        answer({{"first", 50.0, false}, {"done", 100.0, true}});
    }
    void ShowLeaderboardUI() override { ++leaderboardScreens; }
    void ShowAchievementUI() override {}

    // Gives every waiting callback the value `reportsSucceed` has now, not the one it had at the
    // request, so a test can decide the outcome in between. A callback must not queue a new answer
    // during the loop, because growing `pending` would invalidate the iteration.
    void ReleaseAll() {
        for (AnswerCallback& a : pending) {
            a(reportsSucceed);
        }
        pending.clear();
    }

private:
    // A request without a callback is still recorded by the caller but gets no answer. On the
    // queued path `value` is dropped; whoever releases the callback supplies the result.
    void Answer(AnswerCallback answer, bool value) {
        if (!answer) {
            return;
        }
        if (answerAtOnce) {
            answer(value);
        } else {
            pending.push_back(std::move(answer));
        }
    }
};

class PlatformToolsTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        zxtest::SceneTest::SetUp();
        // Records the address in place of opening it, so no browser starts. The lambda holds
        // `this`, which is why TearDown has to remove it before the fixture goes away.
        UrlOpener::openOverride = [this](const std::string& url) { opened.push_back(url); };
    }
    // Undoes the static hooks first and the base fixture last, the reverse of SetUp. With the
    // plugin back to null, the next test starts off Android again.
    void TearDown() override {
        UrlOpener::openOverride = nullptr;
        SceneHelpers::clockOverride = nullptr;
        PhoneTools::SetPlugin(nullptr);
        StoreScreenshots::capture = nullptr;
        StoreScreenshots::debugStoreScreenshotID = 0;
        Leaderboards::SetService(nullptr);
        LeaderboardService::ResetForTests();
        zxtest::SceneTest::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(PlatformToolsTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    // The accepted rows show that the scheme may be in capitals and that a port is allowed. The
    // refused ones lack a host, use another scheme, or hold a space or line break.
    const Case cases[] = {
        {"https://play.example.com/x?id=1", true},
        {"HTTP://Example.com", true},
        {"http://127.0.0.1:8080/a", true},
        {"", false},
        {"https://", false},
        {"http:///path", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan#Intent;end", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--flag", false},
        {"httpsx://example.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.web);
        // Emptied for each row so that the size below counts only this row's call.
        opened.clear();
        EXPECT_EQ(UrlOpener::Open(c.url), c.web);
        EXPECT_EQ(opened.size(), c.web ? 1u : 0u);
    }
    // The refused address had a line break before "--flag"; the log shows "?" in its place, which
    // keeps the warning on one line.
    EXPECT_TRUE(
        zx::Log::CapturedContains("WARNING: refused to open \"https://example.com/?--flag\""));
}

TEST_F(PlatformToolsTest, AndroidCallsAnswerFixedValuesOffAndroidAndAskThePluginOnIt) {
    EXPECT_FALSE(PhoneTools::IsAndroid());
    EXPECT_FALSE(PhoneTools::IsConnected());
    EXPECT_EQ(PhoneTools::GetAndroidLocaleLanguageCode(),
              "Not on Android Platform when requesting locale");
    EXPECT_EQ(PhoneTools::GetAndroidLocaleCountryCode(),
              "Not on Android Platform when requesting locale");
    EXPECT_EQ(PhoneTools::GetProductSKU("noads"), "");
    // Up to here no plugin was set. Setting one is all that turns IsAndroid true.
    RecordingPhone phone;
    PhoneTools::SetPlugin(&phone);
    EXPECT_TRUE(PhoneTools::IsAndroid());
    EXPECT_EQ(PhoneTools::GetAndroidLocaleLanguageCode(), "pt");
    EXPECT_EQ(PhoneTools::GetAndroidLocaleCountryCode(), "BR");
    EXPECT_EQ(PhoneTools::GetSDKLevel(), 34);
    EXPECT_EQ(PhoneTools::GetProductSKU("noads"), "android.noads");
}

TEST_F(PlatformToolsTest, ShareFileNamesFollowTheLocalDate) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* name;
    };
    // Covers zero padding in each field (year 1 becomes "0001"), a leap day, and the day after the
    // leap day of a century year.
    const Case cases[] = {{2026, 12, 23, 4, 5, 6, "2026-12-23-040506.png"},
                          {2024, 2, 29, 23, 59, 59, "2024-02-29-235959.png"},
                          {2000, 3, 1, 0, 0, 0, "2000-03-01-000000.png"},
                          {1, 1, 1, 12, 0, 0, "0001-01-01-120000.png"}};
    for (const Case& c : cases) {
        // The extra ticks are a fraction of a second that must not show in the name: 23:59:59 plus
        // the fraction still gives "235959", not the next day.
        int64_t ticks = SceneHelpers::TicksFromDate(c.y, c.mo, c.d, c.h, c.mi, c.s) + 1234567;
        EXPECT_EQ(PhoneTools::ShareFileName(ticks), c.name);
    }
}

TEST_F(PlatformToolsTest, ShareScreenshotSavesAPngAndHandsItToTheShareSheet) {
    // Fixes the time so that the file name can be compared exactly.
    SceneHelpers::clockOverride = [] {
        return SceneHelpers::TicksFromDate(2026, 7, 14, 9, 30, 15);
    };
    ScreenImage image;
    image.width = 3;
    image.height = 2;
    // Four bytes a pixel: 3 * 2 * 4 = 24 bytes, the size a valid image of this shape needs.
    image.rgba.assign(3 * 2 * 4, 0x80);
    RecordingPhone phone;
    PhoneTools::SetPlugin(&phone);
    std::string path = PhoneTools::ShareScreenshot(image, "Look", "Zantorix");
    EXPECT_EQ(path, (saveDir / "2026-07-14-093015.png").string());
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    // Stops here on a short file, since the checks below read up to byte 23.
    ASSERT_GT(png.size(), 24u);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    // The signature takes 8 bytes, the chunk length and type 4 each, so the width fills bytes 16
    // to 19 and the height 20 to 23. The last byte of each holds a small value.
    EXPECT_EQ(png[19], 3);  // IHDR width, big-endian
    EXPECT_EQ(png[23], 2);  // IHDR height
    ASSERT_EQ(phone.shares.size(), 1u);
    EXPECT_EQ(phone.shares[0].path, path);
    EXPECT_EQ(phone.shares[0].type, "image/jpeg");
    EXPECT_EQ(phone.shares[0].text, "Look");
    EXPECT_EQ(phone.shares[0].subject, "Zantorix");

    ScreenImage broken;
    broken.width = 4;
    broken.height = 4;
    // A 4 by 4 image needs 64 bytes, so 10 cannot be encoded: the path comes back empty, nothing
    // more is shared and an error is logged.
    broken.rgba.resize(10);
    EXPECT_EQ(PhoneTools::ShareScreenshot(broken, "", ""), "");
    EXPECT_EQ(phone.shares.size(), 1u);
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: clAndroidTools::ShareScreenshot"));
}

TEST_F(PlatformToolsTest, StoreScreenshotsAreNumberedOnEachReleaseOfA) {
    std::vector<std::pair<std::string, int>> captures;
    // Reports success without writing a file, so the folder found at the end was made by the
    // component and not by the capture.
    StoreScreenshots::capture = [&](const std::string& path, int32_t size, std::string*) {
        captures.emplace_back(path, size);
        return true;
    };
    zx::Scene::Get().CreateObject("Shots")->AddComponent<StoreScreenshots>();
    auto frame = [&](bool down) {
        zx::Input::BeginFrame();
        zx::Input::SetKey(zx::Key::A, down);
        zx::Scene::Get().Frame(1.0f / 60.0f);
    };
    // The key is held for two frames and up for two. Ten rounds give twenty frames with the key
    // down but must give ten captures, so holding it does not repeat the shot.
    for (int shot = 0; shot < 10; ++shot) {
        frame(true);
        frame(true);
        frame(false);
        frame(false);
    }
    ASSERT_EQ(captures.size(), 10u);
    std::string folder = (saveDir / "screenshots").string() + "/";
    EXPECT_EQ(captures[0].first, folder + "screen_01.png");
    EXPECT_EQ(captures[8].first, folder + "screen_09.png");
    EXPECT_EQ(captures[9].first, folder + "screen_10.png");
    EXPECT_EQ(captures[0].second, 3);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(PlatformToolsTest, GameCenterSignsInOnFirstUseAndReportsWhenSignedIn) {
    ScriptedSocial social;
    Leaderboards::SetService(&social);
    // The first use signs in by itself, and as `signedIn` is false the attempt fails and is
    // logged.
    Leaderboards& center = Leaderboards::Instance();
    EXPECT_EQ(social.authentications, 1);
    EXPECT_TRUE(zx::Log::CapturedContains("Failed to authenticate"));

    center.ReportScore(10, "board");
    EXPECT_TRUE(social.scores.empty());
    EXPECT_FALSE(center.ReportAchievementProgress("first", 10.0f));
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: GameCenter user not authenticated"));
    // While signed out, this tries to sign in again instead of opening the screen; the refusal
    // leaves the screen closed.
    center.ShowLeaderboardUI();
    EXPECT_EQ(social.authentications, 2);
    EXPECT_EQ(social.leaderboardScreens, 0);

    social.signedIn = true;
    center.ShowLeaderboardUI();
    EXPECT_EQ(social.leaderboardScreens, 1);
    center.ReportScore(12345, "board");
    ASSERT_EQ(social.scores.size(), 1u);
    EXPECT_TRUE(zx::Log::CapturedContains("Reporting score 12345 on leaderboard board"));
    EXPECT_TRUE(zx::Log::CapturedContains("Reported score successfully"));
}

TEST_F(PlatformToolsTest, AchievementProgressReturnsOnlyAnAnswerThatAlreadyCame) {
    ScriptedSocial social;
    social.signedIn = true;
    Leaderboards::SetService(&social);
    Leaderboards& center = Leaderboards::Instance();

    // True because the fake ran the callback before the call returned.
    EXPECT_TRUE(center.ReportAchievementProgress("first", 20.0f));
    EXPECT_EQ(social.achievementLoads, 1);
    EXPECT_TRUE(zx::Log::CapturedContains("Got 2 achievements"));
    EXPECT_TRUE(zx::Log::CapturedContains("Successfully reported progress"));

    // Adds to the loaded 50 percent, giving 55; the 20 reported above did not replace the loaded
    // value.
    EXPECT_TRUE(center.AddAchievementProgress("first", 5.0f));
    EXPECT_DOUBLE_EQ(social.progress.back().second, 55.0);
    size_t reports = social.progress.size();
    EXPECT_TRUE(center.ReportAchievementProgress("done", 100.0f));  // completed: not sent
    EXPECT_EQ(social.progress.size(), reports);

    social.answerAtOnce = false;
    // False here means that no answer has come yet, not that the report failed. The late answer
    // below can only reach the log.
    EXPECT_FALSE(center.ReportAchievementProgress("first", 70.0f));
    social.reportsSucceed = false;
    social.ReleaseAll();
    EXPECT_EQ(zx::Log::Captured().back(), "Failed to report progress");

    // An empty list replaces the loaded one, so "done" no longer counts as complete.
    center.ProcessLoadedAchievements({});
    EXPECT_TRUE(center.achievements.empty());
    EXPECT_EQ(zx::Log::Captured().back(), "Error: no achievements found");
    EXPECT_FALSE(center.IsAchievementComplete("done"));
}

TEST_F(PlatformToolsTest, LeaderboardOpensOnlyOnAPhoneAfterASignInAndScoresGoOnlyWhenSignedIn) {
    ScriptedSocial social;
    social.signedIn = true;
    Leaderboards::SetService(&social);
    LeaderboardService& wrapper = LeaderboardService::Instance();
    EXPECT_EQ(wrapper.googlePlayActionRequestType, LeaderboardService::kGoogleActionNone);

    wrapper.ShowLeaderboard();
    wrapper.GooglePlaySignIn();  // off Android: no sign-in
    wrapper.ReportScore(99, "ignored");
    EXPECT_EQ(social.authentications, 0);
    EXPECT_EQ(social.leaderboardScreens, 0);
    EXPECT_TRUE(social.scores.empty());
    EXPECT_FALSE(wrapper.IsUserAuthenticated());

    RecordingPhone phone;
    PhoneTools::SetPlugin(&phone);
    // The service says it is signed in, but the wrapper goes by its own sign-in, which has not
    // happened yet, and drops the score.
    wrapper.ReportScore(99, "ignored");
    EXPECT_TRUE(social.scores.empty());  // not signed in yet

    // A refused sign-in opens nothing and forgets the request.
    social.signedIn = false;
    wrapper.ShowLeaderboard();
    EXPECT_EQ(social.authentications, 1);
    EXPECT_EQ(social.leaderboardScreens, 0);
    EXPECT_FALSE(wrapper.IsUserAuthenticated());
    EXPECT_EQ(wrapper.googlePlayActionRequestType, LeaderboardService::kGoogleActionNone);

    // An answer that comes later opens the screen when it comes.
    social.signedIn = true;
    social.answerAtOnce = false;
    wrapper.ShowLeaderboard();
    EXPECT_EQ(social.authentications, 2);
    // The request is remembered while the answer is outstanding, so that the answer knows which
    // screen to open; it is cleared once handled.
    EXPECT_EQ(wrapper.googlePlayActionRequestType,
              LeaderboardService::kGoogleActionLeaderboardShow);
    EXPECT_EQ(social.leaderboardScreens, 0);
    // Answered by hand because these are sign-in results, while ReleaseAll would pass on
    // `reportsSucceed`.
    for (SocialService::AnswerCallback& answer : social.pending) {
        answer(true);
    }
    social.pending.clear();
    EXPECT_EQ(social.leaderboardScreens, 1);
    EXPECT_TRUE(wrapper.IsUserAuthenticated());
    EXPECT_EQ(wrapper.googlePlayActionRequestType, LeaderboardService::kGoogleActionNone);

    // Signed in: straight to the screen.
    wrapper.ShowLeaderboard();
    EXPECT_EQ(social.authentications, 2);
    EXPECT_EQ(social.leaderboardScreens, 2);
    wrapper.ReportScore(99, "ignored");
    ASSERT_EQ(social.scores.size(), 1u);
    // The wrapper sends its own board id in place of the one the caller passed.
    EXPECT_EQ(social.scores[0].second, LeaderboardService::kAndroidLeaderboardId);
}

TEST_F(PlatformToolsTest, PurchasesRegisterButNeverTouchTheNoAdsFlag) {
    auto* profile = zx::Scene::Get().CreateObject("ProfileManager")->AddComponent<ProfileManager>();
    // The profile is registered by hand, while the purchase manager is expected to register itself
    // when added.
    GameRegistry::profileManager = profile;
    auto* iap = zx::Scene::Get().CreateObject("IAPManager")->AddComponent<PurchaseManager>();
    EXPECT_EQ(GameRegistry::iapManager.get(), iap);
    int calls = 0;
    iap->PurchaseProduct(PurchaseManager::kProductNoads, [&](int32_t) { ++calls; });
    iap->RestoreTransactions([&](int32_t) { ++calls; });
    // Gives a callback put off to a later frame the chance to run, so that zero calls means more
    // than "not yet".
    Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(profile->GetNoAds());
    EXPECT_EQ(PurchaseManager::kProductNoads, "noads");
}

}  // namespace
