// The real game from a cold start, in-process: every template registered, the
// boot scene built and the loop stepped with 1/60 s frames.

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "content/Content.h"
#include "core/Notifications.h"
#include "core/clGameManager.h"
#include "core/clGameRefs.h"
#include "core/clLoader.h"
#include "core/clPlayfield.h"
#include "core/clSplashLoader.h"
#include "economy/clIdleManager.h"
#include "economy/clInterface.h"
#include "menus/clMenuManager.h"
#include "menus/clSubMain.h"
#include "menus/clSubMap.h"
#include "menus/clSubOptions.h"
#include "platform/Resources.h"
#include "platform/Templates.h"
#include "popups/clPopupBonus.h"
#include "popups/clPopupEndRun.h"
#include "popups/clPopupManager.h"
#include "popups/clPopupOfflineEarnings.h"
#include "profile/clProfileManager.h"
#include "run/clEngine.h"
#include "run/clJumper.h"
#include "scenario/GameRig.h"
#include "sound/clSoundManager.h"
#include "util/clAuxFunctions.h"
#include "util/clMonoBase.h"

namespace {

constexpr int64_t kTicksPerMinute = 600000000LL;

class ColdStartTest : public zxtest::GameRig {
protected:
    /// Ends the process's scene as a quit would and starts it again on the same save folder.
    void Restart() {
        zx::Scene::Reset();
        // The case's clock runs on across the restart, as the machine's would.
        const auto clock = clAuxFunctions::clockOverride;
        ResetGameStatics();
        clAuxFunctions::clockOverride = clock;
        content::BuildBootScene();
    }

    /// From the main menu through play to a run whose craft has launched.
    clEngine* PlayToRun() {
        clNotificationCenter::PostNotification(nullptr, Ntf::NTF_BTN_PLAY);
        EXPECT_TRUE(StepUntil([] { return GameFlow()->pPrgCtrl == Flow::enPrgCtrl::Play; },
                              kBootFrameLimit));
        clEngine* engine = clGameRefs::pEngine.script();
        EXPECT_NE(engine, nullptr);
        if (engine == nullptr || !engine->jumper) {
            return nullptr;
        }
        engine->jumper->Fly();
        Step(30);
        return engine;
    }

    /// Kinds of the popups on screen, oldest first.
    static std::vector<std::string> PopupKinds() {
        std::vector<std::string> kinds;
        for (const auto& popup : Popups()->popupList) {
            if (dynamic_cast<clPopupBonus*>(popup.get()) != nullptr) {
                kinds.emplace_back("bonus");
            } else if (dynamic_cast<clPopupEndRun*>(popup.get()) != nullptr) {
                kinds.emplace_back("endrun");
            } else if (dynamic_cast<clPopupOfflineEarnings*>(popup.get()) != nullptr) {
                kinds.emplace_back("offline");
            } else if (popup) {
                kinds.emplace_back("other");
            }
        }
        return kinds;
    }

    /// The error lines logged so far that the flow and the menus are answerable for.
    static std::string Errors() {
        std::string out;
        for (const std::string& line : zx::Log::Captured()) {
            // The run's stand-in models and missing effect templates are not the flow's.
            const bool runContent = line.find("meshSet") != std::string::npos ||
                                    line.find("\"Particles/") != std::string::npos;
            if (line.find("ERROR") != std::string::npos && !runContent) {
                out += line + "\n";
            }
        }
        return out;
    }

    static void PressA(int32_t popupId) {
        clNotificationCenter::PostNotification(nullptr, clPopupManager::NTF_BTN_A,
                                               clHashtable{{"dataStr", std::to_string(popupId)}});
    }
};

TEST_F(ColdStartTest, TheLoaderCreatesTheManagersInOrderThenHandsOverToTheMainMenu) {
    content::BuildBootScene();
    ASSERT_NE(zx::Scene::Get().Find("/Loader"), nullptr);
    ASSERT_NE(zx::Scene::Get().Find("Splash"), nullptr);

    // The frame on which each manager first appears.
    struct Slot {
        const char* name;
        std::function<bool()> exists;
        int frame = -1;
    };
    std::vector<Slot> slots = {
        {"ad", [] { return clGameRefs::pAdManager.get() != nullptr; }},
        {"sound", [] { return clGameRefs::pSoundManager.get() != nullptr; }},
        {"profile", [] { return clGameRefs::pProfileManager.get() != nullptr; }},
        {"playfield", [] { return clGameRefs::pPlayfield.get() != nullptr; }},
        {"news", [] { return clGameRefs::pNewsManager.get() != nullptr; }},
        {"game", [] { return clGameRefs::pGameManager.get() != nullptr; }},
        {"purchases", [] { return clGameRefs::pIAPManager.get() != nullptr; }},
    };
    int loaderGoneFrame = -1;
    int splashGoneFrame = -1;
    for (int frame = 1; frame <= kBootFrameLimit && splashGoneFrame < 0; ++frame) {
        Step();
        for (Slot& slot : slots) {
            if (slot.frame < 0 && slot.exists()) {
                slot.frame = frame;
            }
        }
        if (loaderGoneFrame < 0 && zx::Scene::Get().Find("/Loader") == nullptr) {
            loaderGoneFrame = frame;
        }
        // By its component: the warm-up's "Splash" particle shares the splash's name.
        if (splashGoneFrame < 0 && zx::Scene::Get().FindComponent<clSplashLoader>() == nullptr) {
            splashGoneFrame = frame;
        }
    }
    for (const Slot& slot : slots) {
        ASSERT_GT(slot.frame, 0) << slot.name;
    }
    EXPECT_EQ(slots[0].frame, slots[1].frame);
    EXPECT_LT(slots[1].frame, slots[2].frame);
    EXPECT_EQ(slots[2].frame, slots[3].frame);
    EXPECT_LT(slots[3].frame, slots[4].frame);
    EXPECT_LT(slots[4].frame, slots[5].frame);
    EXPECT_EQ(slots[6].frame, slots[0].frame) << "purchases come with advertising";
    // The loader fades for half a second after its last step; the splash follows it.
    EXPECT_GT(loaderGoneFrame, slots[5].frame + 25);
    EXPECT_EQ(splashGoneFrame, loaderGoneFrame + 1);
    EXPECT_EQ(clGameRefs::pLoader.get(), nullptr);
    EXPECT_TRUE(clMonoBase::pWarmUpDone);

    // The playfield holds its nine folders; the particles one is element kind 101.
    clPlayfield* playfield = clGameRefs::pPlayfield.get();
    ASSERT_NE(playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE), nullptr);
    EXPECT_EQ(playfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE)->gameObject().name(),
              "Particles");
    EXPECT_EQ(playfield->mGetParentFolder(7), nullptr);

    // The menu fades in from black and shows the profile's statistics.
    ASSERT_EQ(GameFlow()->pPrgCtrl, Flow::enPrgCtrl::MainMenu);
    ASSERT_TRUE(StepUntil([] { return GameFlow()->pMainMenu == Flow::enMenuCtrl::Idle; }, 120));
    auto* main = dynamic_cast<clSubMain*>(Menus()->pSubMenu.get());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->txtHoardedCount->text, "0");
    EXPECT_EQ(main->txtProfitMade->text, "0K");
    EXPECT_EQ(Errors(), "");
}

TEST_F(ColdStartTest, PlayFadesIntoARunAndACollectedRunLeadsThroughTheResetToTheNext) {
    BootToMainMenu();
    clSoundManager* sound = clGameRefs::pSoundManager.get();
    ASSERT_NE(sound, nullptr);

    clNotificationCenter::PostNotification(nullptr, Ntf::NTF_BTN_PLAY);
    Step();
    EXPECT_EQ(GameFlow()->pMainMenu, Flow::enMenuCtrl::FadeOut);
    // Nothing of the run exists until the screen is black.
    Step(10);
    EXPECT_TRUE(clGameRefs::pEngine.IsEmpty());
    ASSERT_TRUE(StepUntil([] { return !clGameRefs::pEngine.IsEmpty(); }, 60)) << Errors();
    EXPECT_FALSE(clGameRefs::pHUD.IsEmpty());
    EXPECT_EQ(GameFlow()->pPrgCtrl, Flow::enPrgCtrl::Start);
    EXPECT_TRUE(StepUntil([] { return Menus()->pCurrentState == clMenuManager::OFFLINE; }, 60));
    ASSERT_TRUE(StepUntil([] { return GameFlow()->pPrgCtrl == Flow::enPrgCtrl::Play; }, 180));

    clEngine* engine = clGameRefs::pEngine.script();
    zx::Ref<zx::SceneObject> firstRun = clGameRefs::pEngine.pObject;
    ASSERT_TRUE(engine->jumper);
    engine->jumper->Fly();
    Step(30);
    engine->jumper->RequestEndRun();
    ASSERT_TRUE(StepUntil([] { return !PopupKinds().empty(); }, kRunFrameLimit));
    ASSERT_EQ(PopupKinds(), std::vector<std::string>{"endrun"});
    EXPECT_EQ(GameFlow()->pPrgCtrl, Flow::enPrgCtrl::Play);

    Step(10);
    PressA(Popups()->popupList[0]->popupID);
    EXPECT_TRUE(clIdleManager::GetInstance()->triggerGameOver);
    ASSERT_TRUE(StepUntil([&] { return !firstRun; }, 120));
    EXPECT_FALSE(clIdleManager::GetInstance()->triggerGameOver);
    // The destruction and the start of the next run take a frame each.
    EXPECT_TRUE(clGameRefs::pEngine.IsEmpty());
    Step();
    ASSERT_FALSE(clGameRefs::pEngine.IsEmpty());
    EXPECT_EQ(GameFlow()->pPrgCtrl, Flow::enPrgCtrl::Start);
    EXPECT_EQ(Profile()->pData.pStats.gamesPlayed, 1);
    ASSERT_TRUE(StepUntil([] { return GameFlow()->pPrgCtrl == Flow::enPrgCtrl::Play; }, 180));
    EXPECT_EQ(Errors(), "");
}

TEST_F(ColdStartTest, AReachedTargetShowsTheBonusBeforeTheEndRunPopup) {
    BootToMainMenu();
    clEngine* engine = PlayToRun();
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(engine->theInterface);
    engine->theInterface->progressTargetReached = true;
    engine->jumper->RequestEndRun();
    ASSERT_TRUE(StepUntil([] { return !PopupKinds().empty(); }, kRunFrameLimit));
    EXPECT_EQ(PopupKinds(), std::vector<std::string>{"bonus"});
    const int64_t bonus = clPopupBonus::bonusValue;
    EXPECT_GT(bonus, 0);
    StepSeconds(1.2f);
    PressA(Popups()->popupList[0]->popupID);
    Step();
    EXPECT_EQ(PopupKinds(), std::vector<std::string>{"endrun"});
    EXPECT_GE(Profile()->mGetShopTokens(), bonus);
}

TEST_F(ColdStartTest, ARestartKeepsTheSettingsAndOffersOfflineEarningsForTheTimeAway) {
    int64_t now = clAuxFunctions::LocalNowTicks();
    clAuxFunctions::clockOverride = [&now] { return now; };
    BootToMainMenu();
    EXPECT_TRUE(PopupKinds().empty());
    Profile()->mSetShopPurchaseState(3, true);
    Profile()->mSetShopIndex(3);
    Profile()->mSetShopTokens(12345);
    Profile()->mSaveData();
    ASSERT_TRUE(clSubMain::SoundOn());
    clNotificationCenter::PostNotification(nullptr, Ntf::NTF_BTN_SOUND);
    ASSERT_FALSE(clSubMain::SoundOn());
    clIdleManager::GetInstance()->SaveData();

    now += 90 * kTicksPerMinute;
    Restart();
    ASSERT_TRUE(StepUntil(
        [] { return GameFlow() != nullptr && GameFlow()->pMainMenu == Flow::enMenuCtrl::Idle; },
        kBootFrameLimit));
    EXPECT_EQ(Profile()->pData.pShop.pIndex, 3);
    EXPECT_EQ(Profile()->mGetShopTokens(), 12345);
    EXPECT_FALSE(clGameRefs::pSoundManager->mGetSoundCapabilities());
    EXPECT_FALSE(clGameRefs::pSoundManager->mGetMusicCapabilities());
    ASSERT_TRUE(StepUntil([] { return !PopupKinds().empty(); }, 120));
    EXPECT_EQ(PopupKinds(), std::vector<std::string>{"offline"});
    const int64_t offered = clIdleManager::GetInstance()->GetOfflineEarningsForMinutes(90);
    EXPECT_GT(offered, 0);
    Step(70);
    PressA(Popups()->popupList[0]->popupID);
    EXPECT_EQ(Profile()->mGetShopTokens(), 12345 + offered);
}

TEST_F(ColdStartTest, TimeAwayDuringAFlightIsOfferedOnceTheRunIsCollected) {
    int64_t now = clAuxFunctions::LocalNowTicks();
    clAuxFunctions::clockOverride = [&now] { return now; };
    BootToMainMenu();
    clEngine* engine = PlayToRun();
    ASSERT_NE(engine, nullptr);
    // 150 s in the background in the middle of the flight.
    zx::Scene::Get().SendApplicationPause(true);
    now += 150 * clAuxFunctions::kTicksPerSecond;
    zx::Scene::Get().SendApplicationPause(false);
    Step(60);
    EXPECT_TRUE(PopupKinds().empty()) << "nothing is offered in the air";
    EXPECT_TRUE(clIdleManager::GetInstance()->delayedIdleEarningsEvaluationRequest);

    engine->jumper->RequestEndRun();
    ASSERT_TRUE(StepUntil([] { return !PopupKinds().empty(); }, kRunFrameLimit));
    ASSERT_EQ(PopupKinds(), std::vector<std::string>{"endrun"});
    Step(30);
    EXPECT_EQ(PopupKinds(), std::vector<std::string>{"endrun"}) << "not over the run's money";
    const int64_t before = Profile()->mGetShopTokens();
    PressA(Popups()->popupList[0]->popupID);
    const int64_t afterRun = Profile()->mGetShopTokens();
    EXPECT_GE(afterRun, before);
    ASSERT_TRUE(StepUntil([] { return PopupKinds() == std::vector<std::string>{"offline"}; },
                          kRunFrameLimit));
    // Counted from the session saved on the way out: two whole minutes.
    const int64_t offered = clIdleManager::GetInstance()->GetOfflineEarningsForMinutes(2);
    EXPECT_EQ(clPopupOfflineEarnings::offlineEarningsBaseAmount, offered);
    EXPECT_GT(offered, 0);
    Step(10);
    PressA(Popups()->popupList[0]->popupID);
    EXPECT_EQ(Profile()->mGetShopTokens(), afterRun + offered);
    Step(120);
    EXPECT_TRUE(PopupKinds().empty()) << "offered once";
    EXPECT_EQ(Errors(), "");
}

TEST_F(ColdStartTest, OptionsTenthSoundPressOpensTheDebugPopupAndBackLeaves) {
    BootToMainMenu();
    clNotificationCenter::PostNotification(nullptr, Ntf::NTF_BTN_SETTINGS);
    ASSERT_TRUE(StepUntil(
        [] {
            return Menus()->activeSubMenuIndex == clMenuManager::SUB_IDX_OPTIONS &&
                   Menus()->IsMenuIdle();
        },
        120));
    auto* options = dynamic_cast<clSubOptions*>(Menus()->pSubMenu.get());
    ASSERT_NE(options, nullptr);
    const bool soundBefore = clSubMain::SoundOn();
    for (int press = 1; press <= 10; ++press) {
        clNotificationCenter::PostNotification(nullptr, Ntf::NTF_BTN_SOUND);
        Step();
        EXPECT_EQ(Popups()->popupList.empty(), press < 10) << press;
    }
    EXPECT_EQ(options->pCheatCount, 0);
    EXPECT_EQ(clSubMain::SoundOn(), soundBefore);

    // Debug level steps stay within the track bounds.
    clIdleManager* idle = clIdleManager::GetInstance();
    idle->strengthLevel = 197;
    idle->speedLevel = 2;
    options->StepLevels(5);
    EXPECT_EQ(idle->strengthLevel, 199);
    EXPECT_EQ(idle->speedLevel, 7);
    options->StepLevels(-5);
    options->StepLevels(-5);
    EXPECT_EQ(idle->speedLevel, 0);

    const bool vibrationBefore = Profile()->mGetVibration();
    clNotificationCenter::PostNotification(nullptr, Ntf::NTF_BTN_HAPTIC);
    EXPECT_NE(Profile()->mGetVibration(), vibrationBefore);

    clNotificationCenter::PostNotification(nullptr, Ntf::NTF_BACK_BTN_PRESSED);
    EXPECT_TRUE(options->willExit);
    // Leaving blocks the other buttons.
    const bool vibration = Profile()->mGetVibration();
    clNotificationCenter::PostNotification(nullptr, Ntf::NTF_BTN_HAPTIC);
    EXPECT_EQ(Profile()->mGetVibration(), vibration);
    // Opened from the main menu, back returns to it rather than to an empty screen.
    EXPECT_TRUE(StepUntil(
        [] {
            return Menus()->activeSubMenuIndex == clMenuManager::SUB_IDX_MAIN_MENU &&
                   Menus()->IsMenuIdle();
        },
        60));
}

TEST(ExploreLevel, TheThresholdsSkipZoneFourteen) {
    struct Case {
        int32_t best;
        int32_t level;
    };
    const Case cases[] = {{0, 1},       {199, 1},     {500299, 1},  {500300, 2},      {503499, 13},
                          {503500, 15}, {503300, 13}, {507900, 26}, {2000000000, 26}, {-5, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(clSubMap::ExploreLevelForBest(c.best), c.level) << c.best;
    }
}

}  // namespace
