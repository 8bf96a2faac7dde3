// Advertising through the real game: every template registered, the boot scene
// built with a scriptable SDK installed as a phone's, the loop stepped with
// 1/60 s frames and the runs ended through the end-run popup as a player would.

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "content/Content.h"
#include "core/GameRegistry.h"
#include "core/Notifications.h"
#include "core/SceneHelpers.h"
#include "economy/Economy.h"
#include "flow/GameManager.h"
#include "menus/MapMenu.h"
#include "menus/MenuManager.h"
#include "menus/MenuView.h"
#include "platform/Resources.h"
#include "platform/Templates.h"
#include "popups/BonusPopup.h"
#include "popups/PopupManager.h"
#include "profile/ProfileManager.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "scenario/GameRig.h"
#include "services/AdManager.h"
#include "services/AdPlatform.h"
#include "services/FakeAdPlatform.h"
#include "util/EffectsComponent.h"

namespace {

constexpr int64_t kSecond = SceneHelpers::kTicksPerSecond;
constexpr int64_t kStart = 638'000'000'000'000'000;  // some day in 2022

class AdFlowTest : public zxtest::GameRig {
protected:
    void SetUp() override {
        GameRig::SetUp();
        now = kStart;
        SceneHelpers::clockOverride = [this] { return now; };
        InstallAdPlatform(&fake, true);
    }
    void TearDown() override {
        GameRig::TearDown();
        InstallAdPlatform(nullptr, false);
    }

    static AdManager* Ads() { return GameRegistry::adManager.get(); }
    static zx::SceneObject* Cover() { return zx::Scene::Get().Find("AdsCover"); }

    /// Boots, lets the consent manager answer plainly and presses play.
    void BootAndPlay() {
        BootToMainMenu();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_EQ(fake.trackingRequests, 1);
        ASSERT_EQ(fake.consentRequests, 1);
        ASSERT_EQ(fake.initializeCount, 0);
        fake.AnswerConsent(Consent{ConsentStatus::Personalized});
        ASSERT_EQ(fake.initializeCount, 1);
        NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_PLAY);
    }

    /// Plays the run being built until its popups are collected; returns the run's object.
    zx::Ref<zx::SceneObject> PlayOneRun() {
        EXPECT_TRUE(
            StepUntil([] { return GameFlow()->prgCtrl == Flow::PrgCtrl::Play; }, kBootFrameLimit));
        zx::Ref<zx::SceneObject> run = GameRegistry::engine.object;
        RunEngine* engine = GameRegistry::engine.script();
        if (engine == nullptr || !engine->jumper) {
            ADD_FAILURE() << "no run to play";
            return run;
        }
        engine->jumper->Fly();
        Step(30);
        engine->jumper->RequestEndRun();
        // The bonus (if the target was reached) comes before the end-run popup;
        // collecting each one leads to the game over.
        Economy* idle = Economy::GetInstance();
        for (int popups = 0; popups < 3 && !idle->triggerGameOver; ++popups) {
            if (!StepUntil([] { return !Menus()->popupManager->popupList.empty(); },
                           kRunFrameLimit)) {
                break;
            }
            StepSeconds(1.2f);
            const int32_t id = Menus()->popupManager->popupList[0]->popupID;
            NotificationBus::PostNotification(nullptr, PopupManager::NTF_BTN_A,
                                              Hashtable{{"dataStr", std::to_string(id)}});
            Step();
        }
        EXPECT_TRUE(idle->triggerGameOver);
        return run;
    }

    /// After the collect: true when the flow stops to wait for an interstitial,
    /// false when it went straight on and built the next run.
    bool WaitsForAnInterstitial(const zx::Ref<zx::SceneObject>& run) {
        for (int i = 0; i < kRunFrameLimit; ++i) {
            Step();
            if (GameFlow()->prgCtrl == Flow::PrgCtrl::Idle) {
                return true;
            }
            if (!run && !GameRegistry::engine.IsEmpty()) {
                return false;
            }
        }
        ADD_FAILURE() << "the game over led nowhere";
        return false;
    }

    FakeAdPlatform fake;
    int64_t now = kStart;
};

TEST_F(AdFlowTest, TheFirstGameOverWaitsForTheInterstitialUntilItClosesThenPlaysOn) {
    BootAndPlay();
    // The consent's answer initialised the SDK, which put up the banner and its cover.
    EXPECT_EQ(fake.ShownCount(kAdBanner), 1);
    ASSERT_NE(Cover(), nullptr);
    EXPECT_TRUE(Cover()->activeSelf());
    fake.LoadInterstitial();

    // Ten seconds after the start is early, but the first game over asks anyway.
    now += 10 * kSecond;
    zx::Ref<zx::SceneObject> run = PlayOneRun();
    ASSERT_TRUE(WaitsForAnInterstitial(run));
    EXPECT_EQ(fake.ShownCount(kAdInterstitial), 1);
    EXPECT_TRUE(zx::Log::CapturedContains("Interstitial opened"));

    // However long the player watches, the game stands still behind the ad.
    Step(600);
    EXPECT_EQ(GameFlow()->prgCtrl, Flow::PrgCtrl::Idle);
    EXPECT_TRUE(run);
    EXPECT_EQ(GameRegistry::engine.object.get(), run.get());

    now += 30 * kSecond;
    fake.CloseInterstitial();
    EXPECT_EQ(GameFlow()->prgCtrl, Flow::PrgCtrl::Reset);
    EXPECT_FALSE(Ads()->firstRun);
    EXPECT_EQ(Ads()->counter.interstitial, 0);
    EXPECT_EQ(Ads()->timeSpan.interstitial, now);
    ASSERT_TRUE(StepUntil([&] { return !run && !GameRegistry::engine.IsEmpty(); }, 300));
    EXPECT_TRUE(StepUntil([] { return GameFlow()->prgCtrl == Flow::PrgCtrl::Play; }, 300));
    EXPECT_EQ(GameRegistry::profileManager->StatGetGamesPlayed(), 1);
    EXPECT_EQ(fake.ShownCount(kAdInterstitial), 1);
}

TEST_F(AdFlowTest, LaterInterstitialsWaitForThreeGameOversAndTheIntervalSinceTheLast) {
    BootAndPlay();
    fake.LoadInterstitial();
    zx::Ref<zx::SceneObject> run = PlayOneRun();
    ASSERT_TRUE(WaitsForAnInterstitial(run));
    const int64_t closedAt = now;
    fake.CloseInterstitial();

    // Seconds after the close at which each following game over happens.
    struct Case {
        int64_t seconds;
        bool shows;
    };
    const Case cases[] = {
        {1, false},   // right after: the count starts again
        {10, false},  // second game over
        {20, false},  // the third reaches the count, but 45 s have not passed
        {50, true},   // count and interval both met
        {51, false},  // and the next starts over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("game over " + std::to_string(c.seconds) + " s after the close");
        fake.LoadInterstitial();  // the SDK caches the next one by itself
        now = closedAt + c.seconds * kSecond;
        run = PlayOneRun();
        const int shownBefore = fake.ShownCount(kAdInterstitial);
        const bool waited = WaitsForAnInterstitial(run);
        EXPECT_EQ(waited, c.shows);
        EXPECT_EQ(fake.ShownCount(kAdInterstitial) - shownBefore, c.shows ? 1 : 0);
        if (waited) {
            fake.CloseInterstitial();
        }
        ASSERT_TRUE(StepUntil([&] { return !run && !GameRegistry::engine.IsEmpty(); }, 300));
    }
}

TEST_F(AdFlowTest, WithTheNoAdsFlagNoInterstitialShowsButTheBannerStays) {
    BootAndPlay();
    GameRegistry::profileManager->SetNoAds();
    fake.LoadInterstitial();
    zx::Ref<zx::SceneObject> run = PlayOneRun();
    EXPECT_FALSE(WaitsForAnInterstitial(run));
    EXPECT_TRUE(Ads()->request.interstitial);  // it was due, the flag alone refused it
    EXPECT_EQ(fake.ShownCount(kAdInterstitial), 0);
    EXPECT_TRUE(fake.hidden.empty());
    EXPECT_EQ(fake.ShownCount(kAdBanner), 1);
    EXPECT_TRUE(Cover()->activeSelf());
    EXPECT_TRUE(StepUntil([] { return GameFlow()->prgCtrl == Flow::PrgCtrl::Play; }, 300));
}

TEST_F(AdFlowTest, AnInterstitialThatFailsToShowDoesNotHoldTheGame) {
    BootAndPlay();
    fake.LoadInterstitial();
    fake.failNextInterstitialShow = true;
    zx::Ref<zx::SceneObject> run = PlayOneRun();
    // The SDK answers inside the show call; the flow has already moved on by then.
    const bool waited = WaitsForAnInterstitial(run);
    EXPECT_FALSE(waited);
    EXPECT_EQ(fake.ShownCount(kAdInterstitial), 1);
    EXPECT_TRUE(zx::Log::CapturedContains("onInterstitialShowFailed"));
    // No ad was seen: the next game over still asks for one.
    EXPECT_TRUE(Ads()->firstRun);
    fake.LoadInterstitial();
    run = PlayOneRun();
    EXPECT_TRUE(WaitsForAnInterstitial(run));
}

TEST_F(AdFlowTest, WithoutAnSdkTheDesktopShowsNeitherAdsNorTheBannerCover) {
    InstallAdPlatform(nullptr, false);
    content::BuildBootScene();
    ASSERT_TRUE(StepUntil(
        [] { return GameFlow() != nullptr && GameFlow()->mainMenu == Flow::MenuCtrl::Idle; },
        kBootFrameLimit));
    EXPECT_TRUE(Ads()->initialized);
    ASSERT_NE(Cover(), nullptr);
    EXPECT_FALSE(Cover()->activeSelf());
    EXPECT_EQ(fake.trackingRequests, 0);
    NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_PLAY);
    zx::Ref<zx::SceneObject> run = PlayOneRun();
    EXPECT_TRUE(Ads()->request.interstitial);
    EXPECT_FALSE(WaitsForAnInterstitial(run));
}

}  // namespace
