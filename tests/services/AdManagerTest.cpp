/*
 * Checks how advertising reacts to tracking, consent and ad answers by putting a scripted
 * FakeAdPlatform under a real AdManager. Creating the manager asks for tracking; StartAds then
 * asks for consent, and a test sends each answer through the fake and reads back what was
 * requested, logged or notified. Time stands still until a test assigns the fixture's now, which
 * the clock hook returns, so waits between ads are exact. Game overs enter through Avaliate, and
 * counted ShowGameResults calls tell when the game flow goes on. The last two tests watch
 * BannerCover on plain scene objects.
 */
#include <cctype>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/Notifications.h"
#include "core/SceneHelpers.h"
#include "flow/GameManager.h"
#include "profile/ProfileManager.h"
#include "services/AdManager.h"
#include "services/BannerCover.h"
#include "services/FakeAdPlatform.h"
#include "services/PhonePlugin.h"
#include "services/PhoneTools.h"

namespace {

// Registered as the game manager, so resultsShown tells how often the ad flow has let the game go
// on to its results.
class RecordingGameManager : public GameManager {
public:
    int resultsShown = 0;
    void ShowGameResults() override { ++resultsShown; }
};

class VideoObserver : public zxtest::RecordingObserver {
public:
    // Used twice: the message table below routes each name to Record, and the rewarded video test
    // subscribes to the whole list. The table picks the names by index, so a sixth name needs its
    // own row there.
    static constexpr NotificationName kNames[] = {
        Ntf::NTF_VIDEO_REWARD_LOADED, Ntf::NTF_VIDEO_REWARD_FAILED, Ntf::NTF_VIDEO_REWARD_SHOWN,
        Ntf::NTF_VIDEO_REWARD_COMPLETE, Ntf::NTF_VIDEO_REWARD_INCOMPLETE};
    const zx::MessageTable* GetMessageTable() const override {
        // Built on the first call and shared by later ones, so the returned pointer stays valid
        // after the call.
        static const zx::MessageTable table =
            MakeNotificationTable<VideoObserver>(nullptr, {{kNames[0], &VideoObserver::Record},
                                                           {kNames[1], &VideoObserver::Record},
                                                           {kNames[2], &VideoObserver::Record},
                                                           {kNames[3], &VideoObserver::Record},
                                                           {kNames[4], &VideoObserver::Record}});
        return &table;
    }
};

// A phone that starts without a connection. A test flips connected to see NoAds change; the other
// answers are fixed values that fill the interface.
class OfflinePhone : public PhonePlugin {
public:
    bool connected = false;
    bool IsConnected() override { return connected; }
    std::string GetLocaleLanguageCode() override { return "de"; }
    std::string GetLocaleCountryCode() override { return "AT"; }
    int GetSDKLevel() override { return 33; }
    std::string GetProductSKU(const std::string& sku) override { return "sku." + sku; }
    std::string GetGoogleLeaderboardID() override { return "board"; }
    void CallFacebookTarnvale() override {}
    void CreateHarrowbyInterstitiel() override {}
    void ShareFile(const std::string&, const std::string&, const std::string&,
                   const std::string&) override {}
};

constexpr int64_t kStart = 638'000'000'000'000'000;  // some day in 2022
constexpr int64_t kSecond = SceneHelpers::kTicksPerSecond;

class AdManagerTest : public zxtest::SceneTest {
protected:
    // The clock hook and the profile are in place before the AdManager is created, because
    // creation already runs manager code: it sends the tracking request that the first test
    // counts.
    void SetUp() override {
        zxtest::SceneTest::SetUp();
        now = kStart;
        // Reads now at each call instead of copying it, so assigning now moves the manager's
        // clock. The lambda holds this, which is why TearDown has to remove it.
        SceneHelpers::clockOverride = [this] { return now; };
        zx::SceneObject* profileObject = zx::Scene::Get().CreateObject("ProfileManager");
        profile = profileObject->AddComponent<ProfileManager>();
        GameRegistry::profileManager = profile;
        game = zx::Scene::Get().CreateObject("GameManager")->AddComponent<RecordingGameManager>();
        GameRegistry::gameManager = game;
        // The fixture owns the fake and the manager gets a pointer to it, so the test and the
        // manager work on the same object.
        ads = zx::Scene::Get().CreateObject("AdManager")->AddComponent<AdManager>(&fake);
        // The test machine does not count as a phone, and off a phone NoAds is true, which would
        // hide the interstitials these tests expect.
        ads->isMobile = [] { return true; };
    }
    // These hooks are global. The clock refers to this fixture and a plugin may be a local of the
    // test, so neither may outlive the test.
    void TearDown() override {
        SceneHelpers::clockOverride = nullptr;
        PhoneTools::SetPlugin(nullptr);
        zxtest::SceneTest::TearDown();
    }

    /// Starts the manager and lets the consent manager answer plainly.
    void StartPlain() {
        // The fake's default is that no dialog is due, so this one consent answer leads straight
        // to initialisation and the banner.
        ads->StartAds();
        fake.AnswerConsent(Consent{ConsentStatus::Personalized});
    }
    /// A game over at `seconds` after start; true when an interstitial was asked for.
    bool GameOverAt(double seconds) {
        // Counts from kStart, not from the last call: GameOverAt(66) then GameOverAt(67) are one
        // second apart. The cast comes after the multiplication, so fractions such as 144.9 keep
        // their tenths.
        now = kStart + static_cast<int64_t>(seconds * kSecond);
        ads->Avaliate();
        return ads->request.interstitial;
    }
    // One Avaliate call decides on both kinds of ad, so the interstitial result can be dropped and
    // the video request read afterwards.
    bool GameOverOffersVideoAt(double seconds) {
        GameOverAt(seconds);
        return ads->request.videoReward;
    }
    /// An interstitial is shown and the player closes it at `seconds`.
    void InterstitialClosedAt(double seconds) {
        // Load, show and close share one moment, which becomes the start of the next wait. The
        // ASSERT leaves only this helper when it fails; the calling test runs on.
        now = kStart + static_cast<int64_t>(seconds * kSecond);
        fake.LoadInterstitial();
        ASSERT_TRUE(ads->IsInterstitialLoaded());
        ads->ShowInterstitial();
        fake.CloseInterstitial();
    }

    FakeAdPlatform fake;
    int64_t now = kStart;
    ProfileManager* profile = nullptr;
    RecordingGameManager* game = nullptr;
    AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, CreationAsksForTrackingAndRecordsEachAnswer) {
    // SetUp alone has caused this request; StartAds has not been called yet.
    EXPECT_EQ(fake.trackingRequests, 1);
    struct Case {
        TrackingAnswer answer;
        AdManager::Tracking expected;
        const char* line;
    };
    // Authorized is the one answer that allows tracking. The other three end as Denied but keep
    // their own words in the log.
    const Case cases[] = {
        {TrackingAnswer::Authorized, AdManager::Tracking::Allow, "AUTHORIZED"},
        {TrackingAnswer::Denied, AdManager::Tracking::Denied, "DENIED"},
        {TrackingAnswer::NotDetermined, AdManager::Tracking::Denied, "NOT_DETERMINED"},
        {TrackingAnswer::Restricted, AdManager::Tracking::Denied, "RESTRICTED"},
    };
    for (const Case& c : cases) {
        fake.AnswerTracking(c.answer);
        EXPECT_EQ(ads->tracking, c.expected) << c.line;
        EXPECT_EQ(zx::Log::Captured().back(), std::string("Tracking authorization: ") + c.line);
    }
}

TEST_F(AdManagerTest, PlainConsentInitialisesOnceWithConsentAndShowsTheBanner) {
    StartPlain();
    EXPECT_EQ(fake.consentRequests, 1);
    EXPECT_EQ(fake.consentAppKey, ads->appKey);
    ASSERT_EQ(fake.initializeCount, 1);
    EXPECT_EQ(fake.initAppKey, ads->appKey);
    // The kinds travel as one bit mask, so a missing or an extra kind makes this fail.
    EXPECT_EQ(fake.initAdKinds, kAdInterstitial | kAdBanner | kAdRewardedVideo);
    ASSERT_TRUE(fake.initConsent.has_value());
    EXPECT_EQ(fake.initConsent->status, ConsentStatus::Personalized);
    ASSERT_TRUE(fake.settings.has_value());
    EXPECT_FALSE(fake.settings->locationPermissionCheck);
    EXPECT_TRUE(fake.settings->smartBanners);
    EXPECT_FALSE(fake.settings->bannerAnimation);
    EXPECT_FALSE(fake.settings->tabletBanners);
    EXPECT_FALSE(fake.settings->bannerBackground);
    EXPECT_TRUE(fake.settings->muteVideosIfCallsMuted);
    EXPECT_TRUE(fake.settings->autoCacheInterstitial);
    EXPECT_TRUE(fake.settings->autoCacheRewardedVideo);
    EXPECT_TRUE(fake.settings->useSafeArea);
    // The banner goes up as part of initialisation: nothing here loads it or asks for it.
    EXPECT_EQ(fake.ShownCount(kAdBanner), 1);
    EXPECT_EQ(fake.bannerPosition, BannerPosition::Bottom);
    EXPECT_TRUE(ads->initialized);
    EXPECT_TRUE(zx::Log::CapturedContains("mShouldShowConsentDialog: FALSE"));
    EXPECT_TRUE(zx::Log::CapturedContains("onConsentInfoUpdated"));

    // Neither a direct second call nor a late consent answer may start the SDK again.
    ads->Initialize();
    fake.AnswerConsent(Consent{});
    EXPECT_EQ(fake.initializeCount, 1);
}

// Follows the long way round: consent answer, form created and loaded, shown, opened, closed. The
// fake moves on only when told, so the count of zero is checked at two stops to prove that
// initialisation waits for the close.
TEST_F(AdManagerTest, ConsentDialogInGdprZoneWaitsForTheForm) {
    fake.shouldShow = ConsentShouldShow::True;
    fake.zone = ConsentZone::Gdpr;
    ads->StartAds();
    fake.AnswerConsent(Consent{});
    EXPECT_EQ(fake.formsCreated, 1);
    EXPECT_EQ(fake.formLoads, 1);
    EXPECT_EQ(fake.initializeCount, 0);

    fake.FormLoaded();
    EXPECT_EQ(fake.formShows, 1);
    EXPECT_TRUE(zx::Log::CapturedContains("ConsentFormListener - onConsentFormLoaded"));
    fake.FormOpened();
    EXPECT_TRUE(zx::Log::CapturedContains("ConsentFormListener - onConsentFormOpened"));
    EXPECT_EQ(fake.initializeCount, 0);

    // Differs from the empty Consent sent earlier, so the check below proves that the choice made
    // in the form is what reaches Initialize.
    Consent answer{ConsentStatus::NonPersonalized};
    fake.FormClosed(&answer);
    ASSERT_EQ(fake.initializeCount, 1);
    ASSERT_TRUE(fake.initConsent.has_value());
    EXPECT_EQ(fake.initConsent->status, ConsentStatus::NonPersonalized);
    EXPECT_EQ(zx::Log::Captured().back(),
              "ConsentFormListener - onConsentFormClosed, consentStatus - NON_PERSONALIZED");
}

TEST_F(AdManagerTest, DialogOutsideGdprAndCcpaOrWithoutFormGoesStraightOn) {
    struct Case {
        ConsentShouldShow show;
        ConsentZone zone;
        bool giveForm;
    };
    // Each row lacks one thing a form needs: a zone with a dialog, a clear True from the consent
    // manager, or a form that can be built. In each case the SDK must start without loading a
    // form.
    const Case cases[] = {{ConsentShouldShow::True, ConsentZone::None, true},
                          {ConsentShouldShow::Unknown, ConsentZone::Ccpa, true},
                          {ConsentShouldShow::True, ConsentZone::Ccpa, false}};
    for (const Case& c : cases) {
        FakeAdPlatform platform;
        platform.shouldShow = c.show;
        platform.zone = c.zone;
        platform.giveForm = c.giveForm;
        auto* manager = zx::Scene::Get().CreateObject("Other")->AddComponent<AdManager>(&platform);
        manager->StartAds();
        platform.AnswerConsent(Consent{});
        EXPECT_EQ(platform.initializeCount, 1);
        EXPECT_EQ(platform.formLoads, 0);
        // The component stays in the scene while its platform is a local that ends with this pass
        // of the loop, so the pointer has to be taken away first.
        manager->SetPlatform(nullptr);
    }
}

TEST_F(AdManagerTest, FormErrorInitialisesAndSaysWhy) {
    fake.shouldShow = ConsentShouldShow::True;
    fake.zone = ConsentZone::Ccpa;
    ads->StartAds();
    fake.AnswerConsent(Consent{});
    // The error arrives without a FormLoaded before it. Initialisation still has to follow, or a
    // player whose form cannot load would get no ads set up at all.
    fake.FormError("no webview");
    EXPECT_EQ(fake.initializeCount, 1);
    EXPECT_EQ(zx::Log::Captured().back(),
              "ConsentFormListener - onConsentFormError, reason - no webview");
}

TEST_F(AdManagerTest, ConsentUpdateFailuresStillInitialiseWithoutConsent) {
    // Indexed by the error code, so the order matters: code 2 must give the NETWORKING line. The
    // comparison is exact, including the space at the end of that line.
    const char* lines[] = {
        "onFailedToUpdateConsentInfo - UNKNOWN",
        ("onFailedToUpdateConsentInfo - INTERNAL - Error on SDK side. Includes JS-bridge or "
         "encoding/decoding errors"),
        "onFailedToUpdateConsentInfo - NETWORKING - HTTP errors, parse request/response ",
        "onFailedToUpdateConsentInfo - INCONSISTENT - Incorrect SDK API usage",
    };
    for (int code = 0; code < 4; ++code) {
        SCOPED_TRACE(code);
        // Starts an empty log before the manager is created, so the comparison with the four
        // expected lines covers this code alone and also catches extra lines.
        zx::Log::EndCapture();
        zx::Log::BeginCapture();
        FakeAdPlatform platform;
        auto* manager = zx::Scene::Get().CreateObject("Other")->AddComponent<AdManager>(&platform);
        manager->StartAds();
        platform.FailConsent(code, "reason " + std::to_string(code));
        const std::vector<std::string> expected = {
            "onFailedToUpdateConsentInfo",
            "onFailedToUpdateConsentInfo Reason: reason " + std::to_string(code), lines[code],
            "mShouldShowConsentDialog: FALSE"};
        EXPECT_EQ(zx::Log::Captured(), expected);
        EXPECT_EQ(platform.initializeCount, 1);
        // Initialisation goes ahead but is told that there is no consent. The fourth log line
        // shows that a failure still passes through the dialog decision.
        EXPECT_FALSE(platform.initWithConsent);
        manager->SetPlatform(nullptr);
    }
}

// The counterpart of the test above: a failure that carries no error object stops after its first
// log line, and the SDK is not started.
TEST_F(AdManagerTest, ConsentFailureWithoutErrorLeavesTheSdkAlone) {
    ads->StartAds();
    fake.FailConsentWithoutError();
    EXPECT_EQ(fake.initializeCount, 0);
    EXPECT_FALSE(ads->initialized);
    EXPECT_EQ(zx::Log::Captured().back(), "onFailedToUpdateConsentInfo");
}

TEST_F(AdManagerTest, AdvertisingSwitchedOffStartsNothing) {
    // An ordinary member in spite of its k prefix, so it can be switched for this one manager. It
    // has to be off before StartAds, which then sends no consent request.
    ads->kEnabled = false;
    ads->StartAds();
    EXPECT_EQ(fake.consentRequests, 0);
    EXPECT_FALSE(ads->firstRun);
    EXPECT_TRUE(ads->NoAds());
}

TEST_F(AdManagerTest, AppKeyIsFortyEightHexDigitsAndNeverLogged) {
    ASSERT_EQ(ads->appKey.size(), 48u);
    for (char c : ads->appKey) {
        // isxdigit takes an int that must fit an unsigned char; a plain char may be negative,
        // which would be undefined behaviour.
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << c;
    }
    // Picks the answers that make the manager write many kinds of lines: a failed consent with its
    // reason, form callbacks, a close without consent, and an interstitial.
    fake.shouldShow = ConsentShouldShow::True;
    fake.zone = ConsentZone::Gdpr;
    ads->StartAds();
    fake.FailConsent(2, "offline");
    fake.FormLoaded();
    fake.FormClosed(nullptr);
    fake.LoadInterstitial();
    ads->ShowInterstitial();
    fake.CloseInterstitial();
    // An empty log would let the search for the key pass without proving anything.
    ASSERT_FALSE(zx::Log::Captured().empty());
    EXPECT_FALSE(zx::Log::CapturedContains(ads->appKey));
}

TEST_F(AdManagerTest, FirstGameOverAsksForAnInterstitialEvenTenSecondsAfterStart) {
    StartPlain();
    // Neither the three game overs nor the 45 seconds apply before the first close, so ten seconds
    // are enough.
    EXPECT_TRUE(GameOverAt(10));
    fake.LoadInterstitial();
    EXPECT_TRUE(ads->IsInterstitialLoaded());
    ads->ShowInterstitial();
    EXPECT_EQ(fake.ShownCount(kAdInterstitial), 1);
    EXPECT_TRUE(zx::Log::CapturedContains("Interstitial opened"));
    // Results wait while the ad is open; the close releases them exactly once. The same close ends
    // the first run and puts the interstitial counter at zero.
    EXPECT_EQ(game->resultsShown, 0);
    fake.CloseInterstitial();
    EXPECT_EQ(game->resultsShown, 1);
    EXPECT_FALSE(ads->firstRun);
    EXPECT_EQ(ads->counter.interstitial, 0);
    EXPECT_TRUE(zx::Log::CapturedContains("Interstitial closed"));
}

// Asking does not end the first run, only a close does. With nothing loaded or closed here, game
// overs one second apart keep asking.
TEST_F(AdManagerTest, UntilTheFirstCloseEveryGameOverAsks) {
    StartPlain();
    EXPECT_TRUE(GameOverAt(5));
    EXPECT_TRUE(GameOverAt(6));
    EXPECT_TRUE(GameOverAt(7));
}

TEST_F(AdManagerTest, AfterACloseTheThirdGameOverAtLeast45SecondsLaterAsks) {
    StartPlain();
    GameOverAt(10);
    InterstitialClosedAt(20);  // T = 20
    // At 66 the wait is over, 46 seconds after the close at 20, but this is game over one. 67 is
    // the second and 68 the third, so only 68 asks.
    EXPECT_FALSE(GameOverAt(66));
    EXPECT_FALSE(GameOverAt(67));
    EXPECT_TRUE(GameOverAt(68));

    InterstitialClosedAt(100);  // T = 100: the count is met early, the time decides
    EXPECT_FALSE(GameOverAt(110));
    EXPECT_FALSE(GameOverAt(120));
    EXPECT_FALSE(GameOverAt(130));
    // 44.9 seconds after the close is too early, and 145 is exactly 45 seconds after it, so the
    // limit itself counts as reached.
    EXPECT_FALSE(GameOverAt(144.9));
    EXPECT_TRUE(GameOverAt(145));
}

TEST_F(AdManagerTest, RewardedVideoOfferedEverySecondGameOverOnceAMinuteHasPassed) {
    StartPlain();
    EXPECT_FALSE(GameOverOffersVideoAt(10));
    EXPECT_FALSE(GameOverOffersVideoAt(20));  // count reached, time not: no restart
    EXPECT_EQ(ads->counter.videoReward, 2);
    // The third game over comes exactly 60 seconds after the start and gets the offer, which sets
    // the counter to zero. So 125 counts as one and 126 as two, and only 126 offers again.
    EXPECT_TRUE(GameOverOffersVideoAt(60));
    EXPECT_EQ(ads->counter.videoReward, 0);
    EXPECT_FALSE(GameOverOffersVideoAt(125));  // a minute, but the first of two
    EXPECT_TRUE(GameOverOffersVideoAt(126));
}

TEST_F(AdManagerTest, RewardedVideoCloseDecidesCompleteByTheFinishedAnswer) {
    auto* observer = zx::Scene::Get().CreateObject("Observer")->AddComponent<VideoObserver>();
    for (NotificationName name : VideoObserver::kNames) {
        NotificationBus::AddObserver(observer, name);
    }
    StartPlain();
    struct Case {
        bool finishedAnswer;
        bool closeFlag;
        NotificationName expected;  // empty: neither
    };
    // A finished answer before the close means complete, whatever the close flag says. Without it,
    // False means incomplete, and True sends neither notification.
    const Case cases[] = {{true, false, Ntf::NTF_VIDEO_REWARD_COMPLETE},
                          {true, true, Ntf::NTF_VIDEO_REWARD_COMPLETE},
                          {false, false, Ntf::NTF_VIDEO_REWARD_INCOMPLETE},
                          {false, true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.finishedAnswer ? "finished, " : "") + "closed " +
                     (c.closeFlag ? "True" : "False"));
        // Moves the clock so that no time stored in an earlier case equals now. Otherwise the
        // timeSpan checks could not tell a fresh stamp from an old one.
        now += 100 * kSecond;
        observer->received.clear();
        fake.LoadRewarded();
        ads->ShowVideoReward();
        EXPECT_EQ(ads->videoRewardStatus, AdManager::VideoRewardStatus::Shown);
        if (c.finishedAnswer) {
            fake.FinishRewarded(5, "coins");
            EXPECT_EQ(zx::Log::Captured().back(), "Video rewarded finished: 5 coins");
        }
        fake.CloseRewarded(c.closeFlag);
        EXPECT_EQ(ads->videoRewardStatus, AdManager::VideoRewardStatus::Closed);
        std::vector<std::string> expected = {Ntf::NTF_VIDEO_REWARD_LOADED,
                                             Ntf::NTF_VIDEO_REWARD_SHOWN};
        // The fourth case has an empty name, so its list must end after the loaded and shown
        // notifications.
        if (!c.expected.Empty()) {
            expected.push_back(c.expected);
        }
        EXPECT_EQ(observer->received, expected);
        EXPECT_TRUE(zx::Log::CapturedContains(std::string("Video rewarded closed [Finished]: ") +
                                              (c.closeFlag ? "True" : "False")));
        // Compares two truth values: both waits restart at this close if the video was finished,
        // and stay as they were if it was not.
        EXPECT_EQ(ads->timeSpan.reward == now, c.finishedAnswer);
        EXPECT_EQ(ads->timeSpan.interstitial == now, c.finishedAnswer);
    }
}

TEST_F(AdManagerTest, RewardedVideoShowResetsCountersOnlyWhenLoaded) {
    StartPlain();
    GameOverAt(1);
    ads->RequestVideoReward();
    EXPECT_TRUE(ads->request.videoReward);
    ads->ShowVideoReward();  // nothing loaded yet
    EXPECT_EQ(fake.ShownCount(kAdRewardedVideo), 0);
    // One game over in the first run already leaves this counter at three, the number that asks
    // for an interstitial. A show with nothing loaded must not touch it.
    EXPECT_EQ(ads->counter.interstitial, 3);
    fake.FailRewarded();
    EXPECT_FALSE(ads->request.videoReward);
    fake.LoadRewarded();
    ads->ShowVideoReward();
    EXPECT_EQ(fake.ShownCount(kAdRewardedVideo), 1);
    // A rewarded video that really appears also resets the interstitial count, so the player is
    // not met by an interstitial soon after.
    EXPECT_EQ(ads->counter.interstitial, 0);
    EXPECT_EQ(ads->counter.videoReward, 0);
}

TEST_F(AdManagerTest, NoAdsFlagHidesInterstitialsButKeepsTheBanner) {
    StartPlain();
    profile->SetNoAds();
    fake.LoadInterstitial();
    // Avaliate still asks, even with the flag set. The flag acts later: a loaded ad is reported as
    // not loaded, showing does nothing, and a request caches nothing.
    EXPECT_TRUE(GameOverAt(10));
    EXPECT_FALSE(ads->IsInterstitialLoaded());
    ads->ShowInterstitial();
    ads->RequestInterstitial();
    EXPECT_EQ(fake.ShownCount(kAdInterstitial), 0);
    EXPECT_TRUE(fake.cached.empty());
    EXPECT_EQ(fake.ShownCount(kAdBanner), 1);
    // The banner went up before the flag was set and must stay: shown once, never hidden.
    EXPECT_TRUE(fake.hidden.empty());
}

TEST_F(AdManagerTest, NoAdsOffAPhoneAndOnAnOfflineAndroidPhone) {
    EXPECT_FALSE(ads->NoAds());
    OfflinePhone phone;
    // With a plugin in place, its connection decides: offline gives NoAds, online does not.
    // Without a plugin, as in the first check, the connection plays no part.
    PhoneTools::SetPlugin(&phone);
    EXPECT_TRUE(ads->NoAds());
    phone.connected = true;
    EXPECT_FALSE(ads->NoAds());
    PhoneTools::SetPlugin(nullptr);

    // Puts the real platform question back in place of the fixture's fixed true. The fake has an
    // interstitial loaded, so the false below comes from NoAds.
    ads->isMobile = [] { return SceneHelpers::IsMobile(); };
    fake.LoadInterstitial();
    EXPECT_TRUE(ads->NoAds());
    EXPECT_FALSE(ads->IsInterstitialLoaded());
}

TEST_F(AdManagerTest, TheDesktopPlatformNeverHasAnAd) {
    // Created without a platform argument and with its own isMobile. It counts as initialised
    // although no test sends an answer, and Avaliate still asks, but nothing is ever loaded.
    auto* desktop = zx::Scene::Get().CreateObject("Desktop")->AddComponent<AdManager>();
    desktop->StartAds();
    EXPECT_TRUE(desktop->initialized);
    EXPECT_TRUE(desktop->NoAds());
    desktop->Avaliate();
    EXPECT_TRUE(desktop->request.interstitial);
    EXPECT_FALSE(desktop->IsInterstitialLoaded());
    EXPECT_FALSE(desktop->IsVideoRewardLoaded());
}

TEST_F(AdManagerTest, PermissionAnswersAreLogged) {
    StartPlain();
    // Zero means granted; 1 here and -1 below are both refusals. The second call swaps the
    // outcomes, so each permission is seen granted and refused.
    fake.GrantPermissions(0, 1);
    EXPECT_TRUE(zx::Log::CapturedContains("WRITE_EXTERNAL_STORAGE permission granted"));
    EXPECT_TRUE(zx::Log::CapturedContains("ACCESS_COARSE_LOCATION permission grant refused"));
    fake.GrantPermissions(-1, 0);
    EXPECT_TRUE(zx::Log::CapturedContains("WRITE_EXTERNAL_STORAGE permission grant refused"));
    EXPECT_TRUE(zx::Log::CapturedContains("ACCESS_COARSE_LOCATION permission granted"));
}

TEST_F(AdManagerTest, InterstitialCallbacksLogTheirLines) {
    StartPlain();
    fake.LoadInterstitial();
    fake.FailInterstitial();
    // Called on the manager directly, as the SDK would do, because the fake has no command for a
    // failed show, a click or an expiry.
    ads->OnInterstitialShowFailed();
    ads->OnInterstitialClicked();
    ads->OnInterstitialExpired();
    const std::vector<std::string> expected = {"Interstitial loaded", "Interstitial failed",
                                               "onInterstitialShowFailed", "Interstitial clicked",
                                               "Interstitial expired"};
    // Looks at the last five lines, since StartPlain has already logged its own.
    std::vector<std::string> tail(zx::Log::Captured().end() - 5, zx::Log::Captured().end());
    EXPECT_EQ(tail, expected);
    // Only the failed show lets a waiting game flow go on: no close will come.
    EXPECT_EQ(game->resultsShown, 1);
}

TEST_F(AdManagerTest, DestroyedManagerHearsNoMoreAnswers) {
    StartPlain();
    // The fake holds plain listener pointers, so a dying manager must take itself off the platform
    // or the calls below would reach a dead object. Do not use ads after this.
    zx::Scene::Get().Destroy(&ads->gameObject());
    Step();
    fake.LoadInterstitial();
    fake.CloseInterstitial();
    EXPECT_EQ(game->resultsShown, 0);
    EXPECT_FALSE(zx::Log::CapturedContains("Interstitial closed"));
}

// A suite of its own, so these tests run without the ad manager that AdManagerTest sets up.
class AdsCoverTest : public zxtest::SceneTest {};

TEST_F(AdsCoverTest, TallScreenDropsTheCoverOnceThenStops) {
    zx::SceneObject* cover = zx::Scene::Get().CreateObject("Cover");
    cover->transform().SetLocalPosition({0.0f, -4.0f, 0.0f});
    auto* component = zx::Scene::Get().CreateObject("AdsCover")->AddComponent<BannerCover>();
    component->adsCover = cover;
    // Replaces the screen check, so no camera is needed to pretend a shape.
    component->isTallScreen = [] { return true; };
    Step(5);
    // One drop of 0.75 from -4. Five frames have passed, so a drop in each would have ended at
    // -7.75.
    EXPECT_FLOAT_EQ(cover->transform().localPosition().y, -4.75f);
    EXPECT_FALSE(component->enabled());
}

TEST_F(AdsCoverTest, NormalScreenLeavesTheCoverAndStopsAfterASecond) {
    zx::SceneObject* cover = zx::Scene::Get().CreateObject("Cover");
    auto* component = zx::Scene::Get().CreateObject("AdsCover")->AddComponent<BannerCover>();
    component->adsCover = cover;
    component->isTallScreen = [] { return false; };
    // Thirty frames lie within the second of watching and seventy in all lie beyond it, so the
    // component must still be on here and off after the next step.
    Step(30);
    EXPECT_TRUE(component->enabled());
    Step(40);
    EXPECT_FALSE(component->enabled());
    EXPECT_FLOAT_EQ(cover->transform().localPosition().y, 0.0f);
}

}  // namespace
