// The real game from a cold start, in-process: every template registered, the
// boot scene built and the loop stepped with 1/60 s frames.

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "content/Content.h"
#include "core/GameRegistry.h"
#include "core/Notifications.h"
#include "core/Playfield.h"
#include "core/SceneHelpers.h"
#include "economy/Economy.h"
#include "economy/UpgradePanel.h"
#include "flow/BootLoader.h"
#include "flow/GameManager.h"
#include "flow/SplashScreen.h"
#include "menus/MainMenu.h"
#include "menus/MapMenu.h"
#include "menus/MenuManager.h"
#include "menus/OptionsMenu.h"
#include "platform/FrameLoop.h"
#include "platform/Resources.h"
#include "platform/Templates.h"
#include "popups/BonusPopup.h"
#include "popups/OfflineEarningsPopup.h"
#include "popups/PopupManager.h"
#include "popups/RunEndPopup.h"
#include "profile/ProfileManager.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "scenario/GameRig.h"
#include "sound/SoundManager.h"
#include "util/EffectsComponent.h"
#include "util/ScreenFader.h"

namespace {

// Boots the whole game in-process, steps it frame by frame, and checks boot, play, run end,
// restart, offline earnings and the menus through the state they leave behind. The cases act as a
// player would, by posting button notifications on the bus, and then step until the flow, the menu
// or the popup list shows the effect. These waits carry a frame limit, so a stuck state fails a
// case instead of hanging it. Registry, profile, economy and popups are process-wide, so a restart
// has to clear them before the boot scene is built again. The last case needs no scene and checks
// a plain mapping from score to level.
constexpr int64_t kTicksPerMinute = 600000000LL;

class ColdStartTest : public zxtest::GameRig {
protected:
    /// Ends the process's scene as a quit would and starts it again on the same save folder.
    void Restart() {
        // The old scene goes first, while the statics its objects may use still stand; the statics
        // are cleared after it.
        zx::Scene::Reset();
        // The case's clock runs on across the restart, as the machine's would.
        const auto clock = SceneHelpers::clockOverride;
        ResetGameStatics();
        // The cases' clock functions capture their `now` by reference, so this copy still follows
        // later changes. It is back in place before the boot scene is built, and the new start
        // therefore reads the case's time.
        SceneHelpers::clockOverride = clock;
        // This only builds the scene. The caller has to step the loop before any manager exists
        // again.
        content::BuildBootScene();
    }

    /// From the main menu through play to a run whose craft has launched.
    RunEngine* PlayToRun() {
        // Needs a main menu that is already up, as BootToMainMenu leaves it, because the play
        // button is only a notification that something must be there to hear.
        NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_PLAY);
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a pointer does not allow. A failure is recorded here and the helper goes on.
        EXPECT_TRUE(
            StepUntil([] { return GameFlow()->prgCtrl == Flow::PrgCtrl::Play; }, kBootFrameLimit));
        RunEngine* engine = GameRegistry::engine.script();
        EXPECT_NE(engine, nullptr);
        // Without an engine or a craft there is nothing to launch. Callers check for null before
        // they touch the engine.
        if (engine == nullptr || !engine->jumper) {
            return nullptr;
        }
        engine->jumper->Fly();
        // Thirty frames of 1/60 s put the craft half a second into its flight.
        Step(30);
        return engine;
    }

    /// Kinds of the popups on screen, oldest first.
    static std::vector<std::string> PopupKinds() {
        // The kind is found by dynamic_cast on each entry. An empty entry fails all the casts and
        // the last test too, so it adds nothing, while a popup of an unlisted type becomes "other"
        // and spoils an exact comparison instead of passing unseen.
        std::vector<std::string> kinds;
        for (const auto& popup : Popups()->popupList) {
            if (dynamic_cast<BonusPopup*>(popup.get()) != nullptr) {
                kinds.emplace_back("bonus");
            } else if (dynamic_cast<RunEndPopup*>(popup.get()) != nullptr) {
                kinds.emplace_back("endrun");
            } else if (dynamic_cast<OfflineEarningsPopup*>(popup.get()) != nullptr) {
                kinds.emplace_back("offline");
            } else if (popup) {
                kinds.emplace_back("other");
            }
        }
        return kinds;
    }

    /// The error lines logged so far that the flow and the menus are answerable for.
    static std::string Errors() {
        // The result is text and not a count, so that comparing it with "" prints the offending
        // lines when a case fails.
        std::string out;
        for (const std::string& line : zx::Log::Captured()) {
            // The run's stand-in models and missing effect templates are not the flow's.
            const bool runContent = line.find("meshSet") != std::string::npos ||
                                    line.find("\"Particles/") != std::string::npos;
            // A line counts only if it contains ERROR and mentions neither a mesh set nor a
            // particle template, so warnings and traces never fail a case.
            if (line.find("ERROR") != std::string::npos && !runContent) {
                out += line + "\n";
            }
        }
        return out;
    }

    // The popup is addressed by its id, sent as decimal text under "dataStr". Callers read the id
    // from popupList[0], so they must first make sure that the list is not empty.
    static void PressA(int32_t popupId) {
        NotificationBus::PostNotification(nullptr, PopupManager::NTF_BTN_A,
                                          Hashtable{{"dataStr", std::to_string(popupId)}});
    }
};

// Polls after every frame and notes when each manager is first seen. Comparing those frame numbers
// checks both the order and which managers share a frame, without tying the test to absolute frame
// numbers.
TEST_F(ColdStartTest, TheLoaderCreatesTheManagersInOrderThenHandsOverToTheMainMenu) {
    content::BuildBootScene();
    ASSERT_NE(zx::Scene::Get().Find("/Loader"), nullptr);
    ASSERT_NE(zx::Scene::Get().Find("Splash"), nullptr);

    // The frame on which each manager first appears.
    struct Slot {
        const char* name;
        std::function<bool()> exists;
        // Frames are counted from 1, so -1 means not seen yet, and the later check for more than 0
        // catches a manager that never came.
        int frame = -1;
    };
    // The comparisons below use positions in this list: 0 is advertising, 1 sound, 2 profile, 3
    // playfield, 4 news, 5 game and 6 purchases. Moving an entry changes what they check.
    std::vector<Slot> slots = {
        {"ad", [] { return GameRegistry::adManager.get() != nullptr; }},
        {"sound", [] { return GameRegistry::soundManager.get() != nullptr; }},
        {"profile", [] { return GameRegistry::profileManager.get() != nullptr; }},
        {"playfield", [] { return GameRegistry::playfield.get() != nullptr; }},
        {"news", [] { return GameRegistry::newsManager.get() != nullptr; }},
        {"game", [] { return GameRegistry::gameManager.get() != nullptr; }},
        {"purchases", [] { return GameRegistry::iapManager.get() != nullptr; }},
    };
    int loaderGoneFrame = -1;
    int splashGoneFrame = -1;
    // The loop ends when the splash is gone or the limit is reached. In the second case the splash
    // frame stays -1 and the comparisons after the loop fail.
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
        if (splashGoneFrame < 0 && zx::Scene::Get().FindComponent<SplashScreen>() == nullptr) {
            splashGoneFrame = frame;
        }
    }
    for (const Slot& slot : slots) {
        ASSERT_GT(slot.frame, 0) << slot.name;
    }
    // Taken together the checks say: advertising, sound and purchases on one frame, then profile
    // and playfield on one frame, then news, then the game manager.
    EXPECT_EQ(slots[0].frame, slots[1].frame);
    EXPECT_LT(slots[1].frame, slots[2].frame);
    EXPECT_EQ(slots[2].frame, slots[3].frame);
    EXPECT_LT(slots[3].frame, slots[4].frame);
    EXPECT_LT(slots[4].frame, slots[5].frame);
    EXPECT_EQ(slots[6].frame, slots[0].frame) << "purchases come with advertising";
    // The loader's fade runs beside the steps and takes half a second; the splash follows it.
    EXPECT_GT(loaderGoneFrame, slots[5].frame);
    // Half a second is 30 frames of 1/60 s, so the loader cannot leave earlier even when its steps
    // finish sooner.
    EXPECT_GE(loaderGoneFrame, 30);
    EXPECT_EQ(splashGoneFrame, loaderGoneFrame + 1);
    EXPECT_EQ(GameRegistry::loader.get(), nullptr);
    EXPECT_TRUE(EffectsComponent::warmUpDone);

    // The playfield holds its nine folders; the particles one is element kind 101.
    Playfield* playfield = GameRegistry::playfield.get();
    ASSERT_NE(playfield->GetParentFolder(GameDefs::kGameElementParticle), nullptr);
    EXPECT_EQ(playfield->GetParentFolder(GameDefs::kGameElementParticle)->gameObject().name(),
              "Particles");
    // A kind without a folder gives null and not some default folder.
    EXPECT_EQ(playfield->GetParentFolder(7), nullptr);

    // The menu fades in from black and shows the profile's statistics.
    ASSERT_EQ(GameFlow()->prgCtrl, Flow::PrgCtrl::MainMenu);
    ASSERT_TRUE(StepUntil([] { return GameFlow()->mainMenu == Flow::MenuCtrl::Idle; }, 120));
    auto* main = dynamic_cast<MainMenu*>(Menus()->subMenu.get());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->txtHoardedCount->text, "0");
    EXPECT_EQ(main->txtProfitMade->text, "0K");
    EXPECT_EQ(Errors(), "");
}

// The splash fades to black while the steps load: the menu waits for the fade, not
// for the steps and then the fade.
TEST_F(ColdStartTest, TheSplashFadesOutWhileTheStepsLoad) {
    content::BuildBootScene();
    // `firstStep` and `lastStep` bracket the frames spent loading and `gone` is the first frame
    // without a loader. All three stay -1 until seen.
    int firstStep = -1, lastStep = -1, gone = -1;
    float alphaAtLastStep = 0.0f;
    for (int frame = 1; frame <= kBootFrameLimit && gone < 0; ++frame) {
        Step();
        const BootLoader* loader = GameRegistry::loader.get();
        if (loader == nullptr) {
            gone = frame;
            break;
        }
        EXPECT_TRUE(zx::FrameLoop::Paced()) << "frame " << frame << ": the fade is seen";
        // Frames before or after the loading state still get the pacing check above, but they must
        // not move `lastStep`.
        if (loader->titleCtrl != BootLoader::TitleCtrl::Load) {
            continue;
        }
        if (firstStep < 0 && loader->loadStep.outer > 0) {
            firstStep = frame;
        }
        lastStep = frame;
        for (const ScreenFader::Fade& fade : ScreenFader::Instance()->fadeList) {
            // Overwritten on every loading frame, so after the loop it holds the alpha seen on the
            // last one. Had the fade waited for the steps, it would still be near 0.
            alphaAtLastStep = fade.gui.alpha.current;
        }
    }
    ASSERT_GT(firstStep, 0);
    ASSERT_GT(gone, lastStep);
    // Steps taken one a frame span one frame less than their count: ten steps on frames 1 to 10
    // span 9. The bound allows one frame less than that.
    EXPECT_GE(lastStep - firstStep, BootLoader::kLoadStepCount - 2) << "one step a frame";
    EXPECT_GT(alphaAtLastStep, 0.05f) << "the fade ran beside the steps";
    // The fade takes half a second from the first step (30 frames of 1/60 s), so the
    // loader leaves then, not half a second after its last step.
    EXPECT_LE(gone, firstStep + 32);
    EXPECT_LT(gone, lastStep + 30);
    ASSERT_TRUE(StepUntil([] { return GameFlow()->mainMenu == Flow::MenuCtrl::Idle; }, 120));
    EXPECT_EQ(Errors(), "");
}

// Follows the flow through one full cycle: menu fade, Start, Play, the popup at the end of the
// run, the reset, and Start and Play again with a new engine.
TEST_F(ColdStartTest, PlayFadesIntoARunAndACollectedRunLeadsThroughTheResetToTheNext) {
    BootToMainMenu();
    SoundManager* sound = GameRegistry::soundManager.get();
    ASSERT_NE(sound, nullptr);

    NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_PLAY);
    Step();
    EXPECT_EQ(GameFlow()->mainMenu, Flow::MenuCtrl::FadeOut);
    // Nothing of the run exists until the screen is black.
    Step(10);
    // Eleven frames after the press the fade is still running, so an engine here would mean that
    // the run was built in view of the player.
    EXPECT_TRUE(GameRegistry::engine.IsEmpty());
    ASSERT_TRUE(StepUntil([] { return !GameRegistry::engine.IsEmpty(); }, 60)) << Errors();
    EXPECT_FALSE(GameRegistry::hud.IsEmpty());
    EXPECT_EQ(GameFlow()->prgCtrl, Flow::PrgCtrl::Start);
    EXPECT_TRUE(StepUntil([] { return Menus()->currentState == MenuManager::Offline; }, 60));
    ASSERT_TRUE(StepUntil([] { return GameFlow()->prgCtrl == Flow::PrgCtrl::Play; }, 180));

    RunEngine* engine = GameRegistry::engine.script();
    // This reference turns false once the object is destroyed. That is how the wait below notices
    // the end of the first run, even though the registry later holds another engine.
    zx::Ref<zx::SceneObject> firstRun = GameRegistry::engine.object;
    ASSERT_TRUE(engine->jumper);
    engine->jumper->Fly();
    Step(30);
    engine->jumper->RequestEndRun();
    ASSERT_TRUE(StepUntil([] { return !PopupKinds().empty(); }, kRunFrameLimit));
    ASSERT_EQ(PopupKinds(), std::vector<std::string>{"endrun"});
    // The popup alone does not end the play state; the flow moves on only after the run is
    // collected.
    EXPECT_EQ(GameFlow()->prgCtrl, Flow::PrgCtrl::Play);

    Step(10);
    PressA(Popups()->popupList[0]->popupID);
    // No frame is stepped between the press and this check, so the press itself must raise the
    // flag. It has to be down again once the old run is gone, or the next run would inherit it.
    EXPECT_TRUE(Economy::GetInstance()->triggerGameOver);
    ASSERT_TRUE(StepUntil([&] { return !firstRun; }, 120));
    EXPECT_FALSE(Economy::GetInstance()->triggerGameOver);
    // The destruction and the start of the next run take a frame each.
    EXPECT_TRUE(GameRegistry::engine.IsEmpty());
    Step();
    ASSERT_FALSE(GameRegistry::engine.IsEmpty());
    EXPECT_EQ(GameFlow()->prgCtrl, Flow::PrgCtrl::Start);
    EXPECT_EQ(Profile()->data.stats.gamesPlayed, 1);
    ASSERT_TRUE(StepUntil([] { return GameFlow()->prgCtrl == Flow::PrgCtrl::Play; }, 180));
    EXPECT_EQ(Errors(), "");
}

TEST_F(ColdStartTest, AReachedTargetShowsTheBonusBeforeTheEndRunPopup) {
    BootToMainMenu();
    RunEngine* engine = PlayToRun();
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(engine->theInterface);
    // Set by hand, so the case does not depend on how far the craft flies in half a second.
    engine->theInterface->progressTargetReached = true;
    engine->jumper->RequestEndRun();
    ASSERT_TRUE(StepUntil([] { return !PopupKinds().empty(); }, kRunFrameLimit));
    EXPECT_EQ(PopupKinds(), std::vector<std::string>{"bonus"});
    // Read while the bonus popup is up and kept, because the value is compared again after the
    // popup has been answered.
    const int64_t bonus = BonusPopup::bonusValue;
    EXPECT_GT(bonus, 0);
    StepSeconds(1.2f);
    PressA(Popups()->popupList[0]->popupID);
    Step();
    EXPECT_EQ(PopupKinds(), std::vector<std::string>{"endrun"});
    // A lower bound only, since the balance may hold other income beside the bonus.
    EXPECT_GE(Profile()->GetShopTokens(), bonus);
}

TEST_F(ColdStartTest, ARestartKeepsTheSettingsAndOffersOfflineEarningsForTheTimeAway) {
    int64_t now = SceneHelpers::LocalNowTicks();
    // The clock now stands still and moves only when the case adds to `now`, so real running time
    // cannot create offline earnings.
    SceneHelpers::clockOverride = [&now] { return now; };
    BootToMainMenu();
    EXPECT_TRUE(PopupKinds().empty());
    Profile()->SetShopPurchaseState(3, true);
    Profile()->SetShopIndex(3);
    Profile()->SetShopTokens(12345);
    Profile()->SaveData();
    ASSERT_TRUE(MainMenu::SoundOn());
    NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_SOUND);
    ASSERT_FALSE(MainMenu::SoundOn());
    // Saved while the clock still shows the old time, so that the next start finds the full 90
    // minutes between this save and itself.
    Economy::GetInstance()->SaveData();

    // 90 minutes are 54,000,000,000 ticks, far more than 32 bits hold, which is why the ticks are
    // 64-bit throughout.
    now += 90 * kTicksPerMinute;
    Restart();
    // Right after the restart there is no game flow yet, so the condition tests for null before it
    // looks at the menu state.
    ASSERT_TRUE(StepUntil(
        [] { return GameFlow() != nullptr && GameFlow()->mainMenu == Flow::MenuCtrl::Idle; },
        kBootFrameLimit));
    EXPECT_EQ(Profile()->data.shop.index, 3);
    EXPECT_EQ(Profile()->GetShopTokens(), 12345);
    // The one sound button switched off both effects and music, and both must come back off.
    EXPECT_FALSE(GameRegistry::soundManager->GetSoundCapabilities());
    EXPECT_FALSE(GameRegistry::soundManager->GetMusicCapabilities());
    ASSERT_TRUE(StepUntil([] { return !PopupKinds().empty(); }, 120));
    EXPECT_EQ(PopupKinds(), std::vector<std::string>{"offline"});
    // The expected sum comes from the economy itself, so the case holds for whatever rates the
    // levels give. The balance must then grow by exactly this much.
    const int64_t offered = Economy::GetInstance()->GetOfflineEarningsForMinutes(90);
    EXPECT_GT(offered, 0);
    Step(70);
    PressA(Popups()->popupList[0]->popupID);
    EXPECT_EQ(Profile()->GetShopTokens(), 12345 + offered);
}

TEST_F(ColdStartTest, TimeAwayDuringAFlightIsOfferedOnceTheRunIsCollected) {
    int64_t now = SceneHelpers::LocalNowTicks();
    SceneHelpers::clockOverride = [&now] { return now; };
    BootToMainMenu();
    RunEngine* engine = PlayToRun();
    ASSERT_NE(engine, nullptr);
    // 150 s in the background in the middle of the flight.
    zx::Scene::Get().SendApplicationPause(true);
    // 150 s are two and a half minutes. Only whole minutes pay, so the offer expected further down
    // is the one for 2.
    now += 150 * SceneHelpers::kTicksPerSecond;
    zx::Scene::Get().SendApplicationPause(false);
    Step(60);
    EXPECT_TRUE(PopupKinds().empty()) << "nothing is offered in the air";
    EXPECT_TRUE(Economy::GetInstance()->delayedIdleEarningsEvaluationRequest);

    engine->jumper->RequestEndRun();
    ASSERT_TRUE(StepUntil([] { return !PopupKinds().empty(); }, kRunFrameLimit));
    ASSERT_EQ(PopupKinds(), std::vector<std::string>{"endrun"});
    Step(30);
    EXPECT_EQ(PopupKinds(), std::vector<std::string>{"endrun"}) << "not over the run's money";
    // The balance is read right before and right after the press, with no frame between, so that
    // the run's own money is kept apart from the offline sum checked later.
    const int64_t before = Profile()->GetShopTokens();
    PressA(Popups()->popupList[0]->popupID);
    const int64_t afterRun = Profile()->GetShopTokens();
    EXPECT_GE(afterRun, before);
    // Waits for exactly one popup of this kind, which also requires the one for the run to have
    // closed.
    ASSERT_TRUE(StepUntil([] { return PopupKinds() == std::vector<std::string>{"offline"}; },
                          kRunFrameLimit));
    // Counted from the session saved on the way out: two whole minutes.
    const int64_t offered = Economy::GetInstance()->GetOfflineEarningsForMinutes(2);
    EXPECT_EQ(OfflineEarningsPopup::offlineEarningsBaseAmount, offered);
    EXPECT_GT(offered, 0);
    Step(10);
    PressA(Popups()->popupList[0]->popupID);
    EXPECT_EQ(Profile()->GetShopTokens(), afterRun + offered);
    // Two more seconds pass to show that the delayed request was used up and does not bring the
    // same offer again.
    Step(120);
    EXPECT_TRUE(PopupKinds().empty()) << "offered once";
    EXPECT_EQ(Errors(), "");
}

TEST_F(ColdStartTest, OptionsTenthSoundPressOpensTheDebugPopupAndBackLeaves) {
    BootToMainMenu();
    NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_SETTINGS);
    ASSERT_TRUE(StepUntil(
        [] {
            return Menus()->activeSubMenuIndex == MenuManager::kSubIdxOptions &&
                   Menus()->IsMenuIdle();
        },
        120));
    auto* options = dynamic_cast<OptionsMenu*>(Menus()->subMenu.get());
    ASSERT_NE(options, nullptr);
    const bool soundBefore = MainMenu::SoundOn();
    for (int press = 1; press <= 10; ++press) {
        NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_SOUND);
        Step();
        // Presses 1 to 9 must leave the list empty and the tenth must fill it; both are checked by
        // this one comparison.
        EXPECT_EQ(Popups()->popupList.empty(), press < 10) << press;
    }
    EXPECT_EQ(options->cheatCount, 0);
    // The setting ends where it began, as it does after an even number of toggles.
    EXPECT_EQ(MainMenu::SoundOn(), soundBefore);

    // Debug level steps stay within the track bounds.
    Economy* idle = Economy::GetInstance();
    idle->strengthLevel = 197;
    idle->speedLevel = 2;
    // One call moves both levels. Strength would go from 197 to 202 and is held at 199, while
    // speed goes from 2 to 7.
    options->StepLevels(5);
    EXPECT_EQ(idle->strengthLevel, 199);
    EXPECT_EQ(idle->speedLevel, 7);
    // Speed goes from 7 to 2 and would then reach -3, but is held at 0.
    options->StepLevels(-5);
    options->StepLevels(-5);
    EXPECT_EQ(idle->speedLevel, 0);

    const bool vibrationBefore = Profile()->GetVibration();
    NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_HAPTIC);
    EXPECT_NE(Profile()->GetVibration(), vibrationBefore);

    NotificationBus::PostNotification(nullptr, Ntf::NTF_BACK_BTN_PRESSED);
    // Set by the notification itself, before any frame runs, so a button pressed in the same frame
    // is already refused.
    EXPECT_TRUE(options->willExit);
    // Leaving blocks the other buttons.
    const bool vibration = Profile()->GetVibration();
    NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_HAPTIC);
    EXPECT_EQ(Profile()->GetVibration(), vibration);
    // Opened from the main menu, back returns to it rather than to an empty screen.
    EXPECT_TRUE(StepUntil(
        [] {
            return Menus()->activeSubMenuIndex == MenuManager::kSubIdxMainMenu &&
                   Menus()->IsMenuIdle();
        },
        60));
}

// Checks the mapping at its edges. A threshold belongs to the higher level: 500299 gives 1 and
// 500300 gives 2. One point separates 13 (503499) from 15 (503500), very large scores stay at 26,
// and a negative best counts as level 1.
TEST(ExploreLevel, TheThresholdsSkipZoneFourteen) {
    struct Case {
        int32_t best;
        int32_t level;
    };
    const Case cases[] = {{0, 1},       {199, 1},     {500299, 1},  {500300, 2},      {503499, 13},
                          {503500, 15}, {503300, 13}, {507900, 26}, {2000000000, 26}, {-5, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(MapMenu::ExploreLevelForBest(c.best), c.level) << c.best;
    }
}

}  // namespace
