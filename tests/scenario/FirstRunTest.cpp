// A new player's first minutes through the real game, in-process: the control
// taught on screen, every run able to end and saying why, the messages of the
// flight shown and gone, one money format that fits its panel, buttons that
// act on release, the map reachable and saucers earned in play.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Notifications.h"
#include "economy/ControlHint.h"
#include "economy/Economy.h"
#include "economy/Tutorial.h"
#include "economy/UpgradePanel.h"
#include "menus/MainMenu.h"
#include "menus/MenuTouch.h"
#include "menus/ShopAssets.h"
#include "menus/ShopMenu.h"
#include "menus/SkinMilestones.h"
#include "menus/StoreProductBlock.h"
#include "objects/GroundObject.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/MeshRenderer.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/Storage.h"
#include "platform/TextMesh.h"
#include "popups/BonusPopup.h"
#include "popups/OfflineEarningsPopup.h"
#include "popups/OkPopup.h"
#include "popups/RunEndPopup.h"
#include "popups/UnlockPopup.h"
#include "run/LaunchMeter.h"
#include "run/PlayerCraft.h"
#include "scenario/GameRig.h"
#include "services/LeaderboardService.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"
#include "util/TextParticle.h"

namespace {

using zx::Input;

// Each test boots the real game through GameRig, drives it with posted notifications or a
// synthetic mouse, steps frames and then reads the live objects. The helpers build on one another:
// PlayToIdle starts from the main menu and leaves a run waiting, Launch puts that run's craft in
// the air, Abduct needs a craft, and WaitForEndRunPopup followed by CollectAndGoOn closes the run
// and leaves the next one idle, ready for another Launch. Helpers that return pointers or bools
// report trouble through the result, so callers must check it before going on.
class FirstRunTest : public zxtest::GameRig {
protected:
    void SetUp() override {
        GameRig::SetUp();
        // The flag is static and outlives a test in the same process, so it is cleared before and
        // after each one. A lesson learnt in one test would otherwise carry over into the next.
        ControlHint::taughtThisSession = false;
        Input::SetDesktopDevice(true);
        Input::SetMouse(kAway, false);
    }
    void TearDown() override {
        Input::SetMouse(kAway, false);
        ControlHint::taughtThisSession = false;
        GameRig::TearDown();
    }

    // Negative coordinates lie outside the screen, so a mouse parked here rests on no button.
    static constexpr glm::vec2 kAway{-100.0f, -100.0f};
    /// A point over the ground ahead of the craft, clear of every button.
    static constexpr glm::vec2 kSteer{384.0f, 600.0f};

    /// From the main menu into a run whose idle interface has come to rest.
    RunEngine* PlayToIdle() {
        NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_PLAY);
        // A fatal assertion cannot be used in a function that returns a value, so a failed boot is
        // recorded here and the caller stops the test on the returned pointer.
        EXPECT_TRUE(
            StepUntil([] { return GameFlow()->prgCtrl == Flow::PrgCtrl::Play; }, kBootFrameLimit));
        StepSeconds(1.0f);
        return Engine();
    }

    /// A launched craft of the run on screen.
    PlayerCraft* Launch() {
        RunEngine* engine = Engine();
        // Both the engine and its craft may be absent, and either case gives null after recording
        // a failure. The caller's own assertion then ends the test before the pointer is used.
        if (engine == nullptr || !engine->jumper) {
            ADD_FAILURE() << "no run to launch";
            return nullptr;
        }
        // The flight is started directly on the craft, without a tap on the launch meter, so no
        // test depends on the timing of the needle. The step after it gives the game one frame to
        // take up the new state.
        engine->jumper->Fly();
        Step();
        return engine->jumper.get();
    }

    /// Moves one of the run's laid objects that the craft can take onto the craft;
    /// false when none is on the ground.
    static bool BringAnObjectToTheCraft() {
        RunEngine* engine = Engine();
        ObjectFactory* factory = engine != nullptr ? engine->enemyFactory.get() : nullptr;
        PlayerCraft* craft = engine != nullptr ? engine->jumper.get() : nullptr;
        if (factory == nullptr || craft == nullptr) {
            return false;
        }
        // Takes the first object that passes the filter and moves it to the craft. It steps no
        // frame itself, so the catch can only happen in the frames that the caller runs
        // afterwards.
        for (const zx::Ref<GroundObject>& ref : factory->enemyArray) {
            GroundObject* e = ref.get();
            // The order of the tests matters. The null check comes before the first member access,
            // and the type is held between 1 and the last entry of kEnemyMeta before it is used as
            // an index there. Types of 0 or below are passed over, as are those whose attachLevel
            // is above 0, objects already attached and objects inactive in the scene.
            if (e == nullptr || e->isAvailable || !e->canBeHarvested || e->noCollision ||
                e->hasAttached != GroundObject::kAttachFree ||
                e->factoryType == ObjectFactory::kEnemyS || e->factoryType <= 0 ||
                e->factoryType >= static_cast<int32_t>(std::size(ObjectDispenser::kEnemyMeta)) ||
                ObjectDispenser::kEnemyMeta[e->factoryType].attachLevel > 0 ||
                !e->gameObject().activeInHierarchy()) {
                continue;
            }
            e->transform().SetPosition(craft->rb->position());
            return true;
        }
        return false;
    }

    /// Brings an object to the craft and steps until it is abducted.
    bool Abduct() {
        // Returns false when there is no run or no craft, and otherwise compares the craft's count
        // with its value on entry.
        PlayerCraft* craft = Engine() != nullptr ? Engine()->jumper.get() : nullptr;
        if (craft == nullptr) {
            return false;
        }
        const int32_t before = craft->hoardedObjectsThisRun;
        // One contact may not be enough, so objects are brought again until the count moves. With
        // nothing suitable on the ground an attempt waits 10 frames for new objects, otherwise it
        // runs 2, so the helper gives up after at most 30 x 10 = 300 frames.
        for (int attempt = 0; attempt < 30 && craft->hoardedObjectsThisRun == before; ++attempt) {
            if (!BringAnObjectToTheCraft()) {
                Step(10);
                continue;
            }
            Step(2);
        }
        // The loop ends on any change of the count, but only a rise means that something was
        // taken.
        return craft->hoardedObjectsThisRun > before;
    }

    /// Where a button's middle is on the screen.
    static glm::vec2 ScreenOf(const MenuTouch& button) {
        // The button's own camera does the projection, so the click lands where that camera draws
        // the button. The depth in z is dropped.
        const glm::vec3 p = button.camera->WorldToScreenPoint(button.transform().position());
        return {p.x, p.y};
    }

    /// One frame with the mouse at `at`, held or not (set after the frame's input reset,
    /// so a press is seen going down).
    static void MouseFrame(glm::vec2 at, bool down) {
        Input::BeginFrame();
        Input::SetMouse(at, down);
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }

    /// A mouse click: down on the point for a few frames, up there.
    static void Click(glm::vec2 at) {
        // Three held frames, one release on the same spot and one frame with the mouse parked make
        // five frames in all. The last one leaves the pointer off the button, so later steps
        // neither hover over it nor count as touching the screen.
        for (int i = 0; i < 3; ++i) {
            MouseFrame(at, true);
        }
        MouseFrame(at, false);
        MouseFrame(kAway, false);
    }

    /// A press on `from` that slides to `to` while held and lets go there.
    static void SlideOff(glm::vec2 from, glm::vec2 to) {
        // The button sees a full press, but the release comes at the other point. This catches a
        // button that acts on going down as well as one that acts on any release without looking
        // where the pointer is.
        for (int i = 0; i < 3; ++i) {
            MouseFrame(from, true);
        }
        for (int i = 0; i < 3; ++i) {
            MouseFrame(to, true);
        }
        MouseFrame(to, false);
        MouseFrame(kAway, false);
    }

    static RunEndPopup* EndRunPopup() {
        // The popup is recognised by its type, since other popups can be in the list at the same
        // time. The list keeps ownership, so the pointer must not be used once the popup has been
        // closed.
        for (const auto& popup : Popups()->popupList) {
            if (auto* endRun = dynamic_cast<RunEndPopup*>(popup.get())) {
                return endRun;
            }
        }
        return nullptr;
    }

    /// Steps until the end-of-run popup is up, closing a bonus popup on the way (it
    /// comes first when the run reached its target); false when it never came.
    bool WaitForEndRunPopup(float seconds) {
        const auto bonusOrEnd = [] {
            for (const auto& popup : Popups()->popupList) {
                if (dynamic_cast<BonusPopup*>(popup.get()) != nullptr) {
                    return true;
                }
            }
            return EndRunPopup() != nullptr;
        };
        // Seconds become frames at 60 a second, so 2.0 allows 120 frames. The wait stops at
        // whichever of the two popups comes first.
        if (!StepUntil(bonusOrEnd, static_cast<int>(seconds * 60.0f))) {
            return false;
        }
        // Reaching this with no end-of-run popup means that the bonus popup ended the wait.
        if (EndRunPopup() == nullptr) {
            StepSeconds(1.2f);  // its button shows after a second
            // The button notification is shared by the popups, and the id sent as text in dataStr
            // says which one is meant. The last popup in the list is taken to be the bonus. One
            // frame later the end-of-run popup must be there, or the helper returns false.
            NotificationBus::PostNotification(
                nullptr, PopupManager::NTF_BTN_A,
                Hashtable{{"dataStr", std::to_string(Popups()->popupList.back()->popupID)}});
            Step();
        }
        return EndRunPopup() != nullptr;
    }

    /// Collects the end-of-run popup's money and waits for the next run's idle screen.
    void CollectAndGoOn() {
        RunEndPopup* popup = EndRunPopup();
        // A fatal assertion leaves this helper but not the test that called it.
        ASSERT_NE(popup, nullptr);
        NotificationBus::PostNotification(nullptr, PopupManager::NTF_BTN_A,
                                          Hashtable{{"dataStr", std::to_string(popup->popupID)}});
        // The reference turns empty when the old run's object is destroyed. That has to be waited
        // for first, because the flow is already in Play during the old run and the second wait
        // alone could be satisfied at once. Each wait allows 240 frames, or four seconds.
        zx::Ref<zx::SceneObject> run = GameRegistry::engine.object;
        ASSERT_TRUE(StepUntil([&] { return !run; }, 240));
        ASSERT_TRUE(StepUntil([] { return GameFlow()->prgCtrl == Flow::PrgCtrl::Play; }, 240));
        StepSeconds(1.0f);
    }

    static ControlHint* Hint() { return ControlHint::instance.get(); }
};

// --- the control, taught on screen ----------------------------------------------------------

TEST_F(FirstRunTest, TheHintTeachesANewProfileUntilItsFirstAbductionAndReturnsAfterIdleTime) {
    // Follows the hint through its whole life: hidden before the launch, shown while teaching,
    // gone after the first abduction, back after idle time and dismissed by a touch.
    BootToMainMenu();
    ASSERT_TRUE(Profile()->GetTutorial()) << "a new profile has its tutorial to show";
    ASSERT_NE(PlayToIdle(), nullptr);
    ASSERT_NE(Hint(), nullptr);
    EXPECT_FALSE(Hint()->IsShowing()) << "not before the launch";
    PlayerCraft* craft = Launch();
    ASSERT_NE(craft, nullptr);
    // Holding the finger down does not send the lesson away: only an abduction does.
    Input::SetMouse(kSteer, true);
    // The finger stays down for two seconds, long enough for the hint to reach full visibility and
    // for a touch to have dismissed it if touching were enough.
    StepSeconds(2.0f);
    EXPECT_TRUE(Hint()->teaching);
    EXPECT_FLOAT_EQ(Hint()->visibility, 1.0f);
    EXPECT_TRUE(Hint()->hintRoot->activeInHierarchy());

    ASSERT_TRUE(Abduct());
    // Half a second lets the hint go completely, so its root object is expected to be switched off
    // and not merely faint.
    StepSeconds(0.5f);
    EXPECT_FALSE(Hint()->teaching);
    EXPECT_FALSE(Hint()->IsShowing());
    EXPECT_FALSE(Hint()->hintRoot->activeSelf());
    EXPECT_TRUE(ControlHint::taughtThisSession);

    // Let go and leave the craft alone: the hint comes back, and the next touch
    // sends it off again.
    Input::SetMouse(kAway, false);
    // The two waits put half a second on each side of the limit: the first ends 0.5 s before
    // kIdleReturnSeconds and the second 0.5 s after it. A hint that returns too early or too late
    // fails one of the two checks.
    StepSeconds(ControlHint::kIdleReturnSeconds - 0.5f);
    EXPECT_FALSE(Hint()->IsShowing());
    StepSeconds(1.0f);
    EXPECT_TRUE(Hint()->IsShowing());
    Input::SetMouse(kSteer, true);
    StepSeconds(0.5f);
    EXPECT_FALSE(Hint()->IsShowing());
}

TEST_F(FirstRunTest, ResetTutorialTeachesAgainAPlayerWhoHadLearnt) {
    BootToMainMenu();
    // Set before the run is entered, so that the run starts with a profile that has already
    // learnt.
    Profile()->SetTutorial(false);
    ASSERT_NE(PlayToIdle(), nullptr);
    // A player who has learnt: nothing at the launch.
    EXPECT_FALSE(Hint()->teaching);

    // The options' "reset tutorial", between runs.
    NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_SETTINGS);
    // Being the active submenu is not enough, because the menu may still be moving. The
    // notification is sent once it has also come to rest.
    ASSERT_TRUE(StepUntil(
        [] {
            return Menus()->activeSubMenuIndex == MenuManager::kSubIdxOptions &&
                   Menus()->IsMenuIdle();
        },
        120));
    NotificationBus::PostNotification(nullptr, Ntf::NTF_RESET_TUTORIAL_BTN);
    Step();
    // The reset asks for confirmation first. The size is asserted before the list is indexed, and
    // the id read from it answers this very popup.
    ASSERT_EQ(Popups()->popupList.size(), 1u);
    NotificationBus::PostNotification(
        nullptr, PopupManager::NTF_BTN_A,
        Hashtable{{"dataStr", std::to_string(Popups()->popupList[0]->popupID)}});
    NotificationBus::PostNotification(nullptr, Ntf::NTF_BACK_BTN_PRESSED);
    StepSeconds(1.0f);

    // This is the same run that was entered before the reset, so the lesson has to return without
    // a new run being started.
    PlayerCraft* craft = Launch();
    ASSERT_NE(craft, nullptr);
    StepSeconds(1.0f);
    EXPECT_TRUE(Hint()->teaching);
    EXPECT_TRUE(Hint()->IsShowing());
}

// --- every run ends, and says why -----------------------------------------------------------

TEST_F(FirstRunTest, EachWayARunEndsNamesItselfOnTheEndOfRunPopup) {
    BootToMainMenu();
    Profile()->SetTutorial(false);
    ASSERT_NE(PlayToIdle(), nullptr);
    // Each row brings about one ending and says which code and text must follow. The time allowed
    // covers the game's own delay plus a margin: the row without input waits kNoInputEndSeconds
    // and two seconds more.
    const struct {
        const char* how;
        std::function<void(PlayerCraft&)> make;
        int32_t reason;
        const char* line;
        float within;  ///< seconds after the launch
    } cases[] = {
        {"nobody touches the screen", [](PlayerCraft& c) { c.isInvincible = true; },
         PlayerCraft::EndNoInput, "no input - the saucer flew home",
         PlayerCraft::kNoInputEndSeconds + 2.0f},
        {"the hold fills",
         [this](PlayerCraft& c) {
             // The shield is kept out of it, so that damage cannot end the run first and give
             // another reason.
             c.isInvincible = true;
             // The capacity is set one above what is already aboard, so a single abduction fills
             // the hold. With nothing taken yet, 0 + 1 gives room for one object.
             c.hoardingMaxObjects = static_cast<float>(c.hoardedObjectsThisRun + 1);
             EXPECT_TRUE(Abduct());
         },
         PlayerCraft::EndHoldFull, "hold full - off to space", 10.0f},
        {"the shield runs empty", [](PlayerCraft& c) { c.NotifyTakeEnergyDamage(1.0e6f); },
         PlayerCraft::EndShieldEmpty, "shield empty - off to space", 10.0f},
        {"the craft stalls",
         [](PlayerCraft& c) {
             // Invincibility again rules out the shield as the reason. Freezing the position along
             // z and clearing forceTime hold the craft still until kStallSeconds have passed.
             c.isInvincible = true;
             c.rb->SetConstraints(zx::kFreezeRotation | zx::kFreezePositionZ);
             c.forceTime = 0.0f;
         },
         PlayerCraft::EndStalled, "stalled - the saucer stopped",
         PlayerCraft::kStallSeconds + 2.0f},
        {"the player ends it",
         [](PlayerCraft&) { NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_END_RUN); },
         PlayerCraft::EndByPlayer, "run ended by you", 2.0f},
    };
    // The craft is fetched afresh in each pass, because the previous pass ended by replacing its
    // run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        PlayerCraft* craft = Launch();
        ASSERT_NE(craft, nullptr);
        Step(10);
        c.make(*craft);
        // This waits for the end-of-run popup itself and closes no bonus popup on the way, so the
        // runs staged here have to end without one.
        ASSERT_TRUE(
            StepUntil([] { return EndRunPopup() != nullptr; }, static_cast<int>(c.within * 60.0f)))
            << "the run went on";
        EXPECT_EQ(Economy::GetInstance()->runEndReason, c.reason);
        EXPECT_EQ(EndRunPopup()->txtReason->text, c.line);
        // The amount in the one money format; no second button beside collect.
        EXPECT_EQ(EndRunPopup()->txtAmount->text,
                  SceneHelpers::FormatMoney(Economy::GetInstance()->runScore));
        EXPECT_FALSE(EndRunPopup()->buttonB->gameObject().activeSelf());
        // Must stay last in the pass: it closes the popup that the checks above read and takes the
        // old run down.
        CollectAndGoOn();
    }
}

TEST_F(FirstRunTest, AFlightNobodyTouchesIsWarnedOnScreenLongBeforeItGoesHome) {
    BootToMainMenu();
    Profile()->SetTutorial(false);
    RunEngine* engine = PlayToIdle();
    ASSERT_NE(engine, nullptr);
    UpgradePanel* ui = engine->theInterface.get();
    ASSERT_TRUE(ui->noInputWarning);
    PlayerCraft* craft = Launch();
    ASSERT_NE(craft, nullptr);
    craft->isInvincible = true;
    StepSeconds(PlayerCraft::kNoInputWarnSeconds - 1.0f);
    EXPECT_FALSE(ui->noInputWarning->activeInHierarchy()) << "too early to warn";
    StepSeconds(2.0f);
    ASSERT_TRUE(ui->noInputWarning->activeInHierarchy()) << "warned with time to spare";
    EXPECT_NE(ui->txtNoInput->text.find("flies home in 9 seconds"), std::string::npos)
        << ui->txtNoInput->text;
    // A touch keeps the flight going and takes the warning away.
    for (int i = 0; i < 5; ++i) {
        MouseFrame(kSteer, true);
    }
    MouseFrame(kSteer, false);
    EXPECT_FALSE(ui->noInputWarning->activeInHierarchy());
    EXPECT_EQ(craft->currentState, PlayerCraft::Flying);
    // Left alone again, the warning counts down to the end of the run.
    StepSeconds(PlayerCraft::kNoInputWarnSeconds + 1.0f);
    EXPECT_TRUE(ui->noInputWarning->activeInHierarchy());
    ASSERT_TRUE(StepUntil([] { return EndRunPopup() != nullptr; },
                          static_cast<int>(PlayerCraft::kNoInputEndSeconds * 60.0f)));
    EXPECT_EQ(Economy::GetInstance()->runEndReason, PlayerCraft::EndNoInput);
}

// Checks both sides of the offer: regular catches hold the button back, and a quiet spell brings
// it out. The click then goes through the screen position, so the button's placement and input are
// tested along with its effect.
TEST_F(FirstRunTest, TheEndRunButtonComesAfterAQuietSpellAndAClickOnItEndsTheRun) {
    BootToMainMenu();
    Profile()->SetTutorial(false);
    RunEngine* engine = PlayToIdle();
    ASSERT_NE(engine, nullptr);
    UpgradePanel* ui = engine->theInterface.get();
    PlayerCraft* craft = Launch();
    ASSERT_NE(craft, nullptr);
    // Hostile fire and a full hold are not what this is about.
    craft->isInvincible = true;
    craft->hoardingMaxObjects = 1000.0f;
    // A flight that keeps catching things is not offered the way out.
    Input::SetMouse(kSteer, true);
    // The loop goes three seconds past the offer time while a catch comes about every two seconds.
    // A timer counting from the launch instead of from the last catch would show the button here.
    // The variable counts just the two-second waits, so the real flight lasts longer by the frames
    // that Abduct uses.
    for (float t = 0.0f; t < UpgradePanel::kEndRunOfferSeconds + 3.0f; t += 2.0f) {
        ASSERT_TRUE(Abduct());
        StepSeconds(2.0f);
        EXPECT_FALSE(ui->endRunButtonIsActive) << "at " << t << " s";
    }
    // Nothing caught for a while: it shows, and stays.
    Input::SetMouse(kAway, false);
    // The quiet spell also passes without input, so the button has to appear before the flight
    // ends for that reason. The check that the craft is still Flying confirms it.
    StepSeconds(UpgradePanel::kEndRunOfferSeconds + 0.5f);
    ASSERT_TRUE(ui->endRunButtonIsActive);
    EXPECT_TRUE(ui->endRunPivot->activeInHierarchy());
    EXPECT_TRUE(ui->tcEndRun->isInputEnabled);
    EXPECT_EQ(craft->currentState, PlayerCraft::Flying);
    Click(ScreenOf(*ui->tcEndRun));
    // The reason is already set when the click's five frames are over, before the popup arrives.
    EXPECT_EQ(craft->endReason, PlayerCraft::EndByPlayer);
    ASSERT_TRUE(WaitForEndRunPopup(2.0f));
    EXPECT_EQ(EndRunPopup()->txtReason->text, "run ended by you");
    EXPECT_FALSE(ui->endRunButtonIsActive);
}

// --- what happens, shown --------------------------------------------------------------------

TEST_F(FirstRunTest, FeedbackTextsFadeInFloatAndGo) {
    BootToMainMenu();
    Profile()->SetTutorial(false);
    ASSERT_NE(PlayToIdle(), nullptr);
    PlayerCraft* craft = Launch();
    ASSERT_NE(craft, nullptr);
    // High up, nothing is taken but what the cases bring.
    craft->hoardingMaxObjects = 1000.0f;
    // One craft flies through the rows in order, so what a row changes stays in force for those
    // after it. The full hold comes last because it ends the flight.
    const struct {
        const char* name;
        std::function<void(PlayerCraft&)> make;
        const char* text;
    } cases[] = {
        {"TextParticleShieldLow",
         [](PlayerCraft& c) { c.NotifyTakeEnergyDamage(c.maxShieldEnergy * 0.95f); }, "SHIELD LOW"},
        {"TextParticleWanted",
         [this](PlayerCraft& c) {
             // The row before has nearly drained the shield, and one more hit could end the flight
             // before the text is seen.
             c.isInvincible = true;
             // The heat is put just above the first level's threshold, so the text has to name
             // level 1.
             c.heatLevel = PlayerCraft::kHeatLevels[0] + 1.0f;
             EXPECT_TRUE(Abduct());
         },
         "WANTED LEVEL 1"},
        {"TextParticleFull",
         [this](PlayerCraft& c) {
             c.hoardingMaxObjects = static_cast<float>(c.hoardedObjectsThisRun + 1);
             EXPECT_TRUE(Abduct());
         },
         "FULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is looked up by name, so one left over from earlier would be mistaken for the
        // new one.
        ASSERT_EQ(zx::Scene::Get().Find(c.name), nullptr);
        c.make(*craft);
        // Twenty frames are a third of a second, by which time the text must have faded in to more
        // than 0.9 alpha.
        Step(20);
        // Held as a reference that empties when the object is destroyed, which is what the last
        // check of the pass relies on. The text must still exist one second later and be gone two
        // seconds after that.
        zx::Ref<zx::SceneObject> shown = zx::Scene::Get().Find(c.name);
        ASSERT_TRUE(shown) << "never made";
        const zx::TextMesh* text = shown->GetComponentInChildren<zx::TextMesh>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, c.text);
        EXPECT_GT(text->color.a, 0.9f) << "it must be seen";
        EXPECT_EQ(shown->GetComponent<TextParticle>()->currentState, TextParticle::kStateActive);
        const float y = shown->transform().position().y;
        StepSeconds(1.0f);
        ASSERT_TRUE(shown);
        EXPECT_GT(shown->transform().position().y, y) << "it floats";
        StepSeconds(2.0f);
        EXPECT_FALSE(shown) << "it goes";
    }
}

// --- one money format that fits -----------------------------------------------------------

TEST_F(FirstRunTest, AnAmountReadsTheSameEverywhereAndTheLongestFitsItsPanel) {
    // The 64-bit and 32-bit limits match the widths of the fields they are written to, so the
    // longest text each can produce is tried.
    constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
    constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
    const struct {
        const char* what;
        int64_t money;  ///< balance, profit made, bonus and offline earnings
        int32_t best;   ///< best score and the run's score
        float hoard;    ///< the run's hoard (single precision)
    } cases[] = {
        {"the amounts of a long game", 123456789, 12345678, 12345678.0f},
        {"the largest the game can hold", kMax64, kMax32, 2147483648.0f},
    };
    // A text that can grow has a limit, and at its longest it keeps within it.
    const auto fits = [](const zx::TextMesh* text) {
        // A fatal assertion here leaves the lambda alone, so the remaining texts are still
        // measured.
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->gameObject().name() + ": " + text->text);
        // A limit of 0 fails, since there would be nothing to measure the text against.
        ASSERT_GT(text->maxWidth, 0.0f);
        // The tolerance is a tenth of a percent for rounding: with a limit of 100, a width of up
        // to 100.1 passes.
        EXPECT_LE(text->size().x, text->maxWidth * 1.001f);
    };
    // Expected texts come from the game's own formatter. The test therefore proves that the places
    // agree with each other, not how an amount is spelt.
    const auto money = [](int64_t v) { return SceneHelpers::FormatMoney(v); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BootToMainMenu();
        // The figures are written straight into the profile while the main menu is already up,
        // which is why the menu is left and entered again below before its texts are read.
        Profile()->data.stats.profitMade = c.money;
        Profile()->data.stats.hoardedCount = c.money;
        Profile()->SetShopTokens(c.money);
        Profile()->data.score.best = c.best;
        Profile()->SetTutorial(false);
        // The main menu shows the statistics when it comes in.
        Menus()->RequestMenuIndex(MenuManager::kSubIdxOptions);
        StepSeconds(1.0f);
        Menus()->RequestMenuIndex(MenuManager::kSubIdxMainMenu);
        StepSeconds(1.0f);
        auto* main = dynamic_cast<MainMenu*>(Menus()->subMenu.get());
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->txtProfitMade->text, money(c.money));
        fits(main->txtProfitMade.get());
        fits(main->txtHoardedCount.get());

        // The idle screen: the balance, the best score after its label, the target.
        RunEngine* engine = PlayToIdle();
        ASSERT_NE(engine, nullptr);
        UpgradePanel* ui = engine->theInterface.get();
        EXPECT_EQ(ui->txtCurrency->text, money(c.money));
        for (const zx::TextMesh* text :
             {ui->txtCurrency.get(), ui->txtBest.get(), ui->txtObjective.get(),
              ui->txtTabUpgradeCost.get(), ui->txtTabDesc.get()}) {
            fits(text);
        }
        // The label and the amount share a parent, so their local positions can be compared
        // directly. The label's right edge is its x plus its width: at x 10 and width 40 it ends
        // at 50, and the amount has to start beyond that.
        zx::Transform* label = ui->txtBest->transform().parent()->FindChild("BestLabel");
        ASSERT_NE(label, nullptr);
        const float labelRight =
            label->localPosition().x + label->gameObject().GetComponent<zx::TextMesh>()->size().x;
        EXPECT_LT(labelRight, ui->txtBest->transform().localPosition().x);

        // The run's counter and the three money popups.
        PlayerCraft* craft = Launch();
        ASSERT_NE(craft, nullptr);
        craft->hoardingValue = c.hoard;
        Step(2);
        // The cast goes to 64 bits because 2147483648 is one more than a 32-bit integer holds. The
        // smaller hoard, 12345678, is below 2^24 = 16777216, so single precision keeps it exactly.
        EXPECT_EQ(ui->txtProgressCurrent->text, money(static_cast<int64_t>(c.hoard)));
        fits(ui->txtProgressCurrent.get());
        // Each popup's amount is put in place before that popup is requested. The ids returned are
        // kept because three popups are pending at once and each must be found again by its own.
        Economy::GetInstance()->runScore = c.best;
        const int32_t endRun =
            Popups()->RequestPopupYesNo(PopupManager::kPopupIdEndRun, "", "", "", "", {}, false);
        BonusPopup::bonusValue = c.money;
        const int32_t bonus =
            Popups()->RequestPopupOK(PopupManager::kPopupIdBonus, "", "", "", {}, false);
        OfflineEarningsPopup::offlineEarningsBaseAmount = c.money;
        const int32_t offline = Popups()->RequestPopupYesNo(PopupManager::kPopupIdOfflineEarnings,
                                                            "", "", "", "", {}, false);
        Step(2);
        auto* endRunPopup = dynamic_cast<RunEndPopup*>(Popups()->GetPopupInstanceByID(endRun));
        auto* bonusPopup = dynamic_cast<BonusPopup*>(Popups()->GetPopupInstanceByID(bonus));
        auto* offlinePopup =
            dynamic_cast<OfflineEarningsPopup*>(Popups()->GetPopupInstanceByID(offline));
        ASSERT_TRUE(endRunPopup != nullptr && bonusPopup != nullptr && offlinePopup != nullptr);
        EXPECT_EQ(endRunPopup->txtAmount->text, money(c.best));
        EXPECT_EQ(bonusPopup->message->text, money(c.money));
        EXPECT_EQ(offlinePopup->txtAmount->text, money(c.money));
        fits(endRunPopup->txtAmount.get());
        fits(bonusPopup->message.get());
        fits(offlinePopup->txtAmount.get());

        // The next case starts again from a cold start and a new profile.
        zx::Scene::Reset();
        // The scene goes first and the statics after it, so that the next boot finds neither old
        // objects nor values pointing at them. The save folder is emptied too, or the next case
        // would load this one's balance.
        ResetGameStatics();
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
    }
}

// --- buttons act on release -----------------------------------------------------------------

TEST_F(FirstRunTest, APressThatSlidesOffABetweenRunsButtonDoesNothing) {
    BootToMainMenu();
    Profile()->SetTutorial(false);
    // Enough money for the upgrade to be bought. It is written to the profile directly, so the
    // interface is told about it below and given a frame to refresh its buttons.
    Profile()->SetShopTokens(1000000);
    RunEngine* engine = PlayToIdle();
    ASSERT_NE(engine, nullptr);
    UpgradePanel* ui = engine->theInterface.get();
    ui->EventPlayerReceivedMoney();
    Step();
    Economy* idle = Economy::GetInstance();
    const glm::vec2 off{384.0f, 760.0f};  // the sky over the saucer
    // The order of the rows counts: the upgrade is checked on the tab that is active at the start,
    // the tab row then changes it, and the shop comes last because opening it leaves the idle
    // screen.
    const struct {
        const char* name;
        MenuTouch* button;
        std::function<bool()> acted;
    } cases[] = {
        {"upgrade", ui->tcBtnUpgrade.get(),
         [idle] { return UpgradePanel::TrackLevel(*idle, UpgradePanel::activeTab) > 0; }},
        {"tab", ui->tcTabButtons[3].get(), [] { return UpgradePanel::activeTab == 3; }},
        {"shop", ui->tcSettingsButtons[0].get(),
         [] {
             // A few frames after the click the change of menu may still be waiting, so a
             // requested shop counts as well as an open one.
             return Menus()->requestedMenuIndexBuffer == MenuManager::kSubIdxShop ||
                    Menus()->activeSubMenuIndex == MenuManager::kSubIdxShop;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        ASSERT_TRUE(c.button->isInputEnabled);
        // Read anew for each button, since the click on the upgrade has already spent some of it.
        const int64_t money = Profile()->GetShopTokens();
        SlideOff(ScreenOf(*c.button), off);
        EXPECT_FALSE(c.acted()) << "a press that slid off acted";
        EXPECT_EQ(Profile()->GetShopTokens(), money);
        // The plain click is the control for the slide: it shows that the button was really hit
        // and able to act, so the earlier silence was not due to a wrong position.
        Click(ScreenOf(*c.button));
        EXPECT_TRUE(c.acted()) << "a click did nothing";
    }
}

// --- no dead ends ---------------------------------------------------------------------------

TEST_F(FirstRunTest, TheMapOpensFromTheIdleScreenAndLeadsBack) {
    BootToMainMenu();
    Profile()->SetTutorial(false);
    RunEngine* engine = PlayToIdle();
    ASSERT_NE(engine, nullptr);
    UpgradePanel* ui = engine->theInterface.get();
    MenuTouch* map = ui->tcSettingsButtons[1].get();
    ASSERT_TRUE(map->isInputEnabled);
    Click(ScreenOf(*map));
    // The map has to be both active and at rest before the way back is tried.
    ASSERT_TRUE(StepUntil(
        [] {
            return Menus()->activeSubMenuIndex == MenuManager::kSubIdxMap && Menus()->IsMenuIdle();
        },
        120));
    // With the map on top, the buttons of the idle screen must not take touches meant for the map.
    EXPECT_FALSE(ui->tcSettingsButtons[0]->isInputEnabled) << "the idle screen waits behind";
    NotificationBus::PostNotification(nullptr, Ntf::NTF_BACK_BTN_PRESSED);
    ASSERT_TRUE(StepUntil([] { return Menus()->currentState == MenuManager::Offline; }, 120));
    StepSeconds(0.5f);
    EXPECT_TRUE(map->isInputEnabled);
    // Neither the click on the map button nor the way back may count as a tap on the launch meter.
    EXPECT_EQ(engine->precision->currentState, LaunchMeter::Idle);
}

TEST_F(FirstRunTest, ASaucerUnlocksAtItsMilestoneAndTheShopSaysWhatEarnsTheNext) {
    BootToMainMenu();
    Profile()->SetTutorial(false);
    const SkinMilestones::Milestone first = SkinMilestones::For(1);
    ASSERT_EQ(first.kind, SkinMilestones::KindHoarded);
    // One object short of the first saucer.
    Profile()->data.stats.hoardedCount = first.target - 1;
    ASSERT_NE(PlayToIdle(), nullptr);
    EXPECT_TRUE(Popups()->popupList.empty()) << "nothing is earned one short";
    EXPECT_FALSE(Profile()->GetShopPurchaseState(1));

    // The shop's locked card says what earns it and how far along the player is.
    NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_SHOP);
    ASSERT_TRUE(StepUntil(
        [] {
            return Menus()->activeSubMenuIndex == MenuManager::kSubIdxShop && Menus()->IsMenuIdle();
        },
        120));
    ShopMenu* shop = ShopMenu::GetInstance();
    ASSERT_NE(shop, nullptr);
    StoreProductBlock* card = shop->productsArray[1].get();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->notPurchasedPivot->activeSelf());
    EXPECT_EQ(card->txtMilestone->text, "hoard " + std::to_string(first.target) + " objects");
    EXPECT_EQ(card->txtMilestoneProgress->text,
              std::to_string(first.target - 1) + " / " + std::to_string(first.target));
    NotificationBus::PostNotification(nullptr, Ntf::NTF_BACK_BTN_PRESSED);
    StepSeconds(1.0f);

    // One abduction reaches it; the next run hands the saucer over, the unlock popup
    // opening as that launch screen fades in, before the player can press anything.
    Launch();
    ASSERT_TRUE(Abduct());
    Engine()->jumper->RequestEndRun();
    ASSERT_TRUE(WaitForEndRunPopup(2.0f));
    NotificationBus::PostNotification(
        nullptr, PopupManager::NTF_BTN_A,
        Hashtable{{"dataStr", std::to_string(EndRunPopup()->popupID)}});
    zx::Ref<zx::SceneObject> run = GameRegistry::engine.object;
    ASSERT_TRUE(StepUntil([&] { return !run; }, 240));
    ASSERT_TRUE(StepUntil([] { return GameFlow()->startSeq == Flow::StartSeq::FadeIn; }, 240));
    EXPECT_EQ(Popups()->popupList.size(), 1u) << "open under the fade, not after it";
    ASSERT_TRUE(StepUntil([] { return GameFlow()->prgCtrl == Flow::PrgCtrl::Play; }, 240));
    StepSeconds(1.0f);
    EXPECT_TRUE(Profile()->GetShopPurchaseState(1));
    ASSERT_EQ(Popups()->popupList.size(), 1u);
    auto* unlock = dynamic_cast<UnlockPopup*>(Popups()->popupList[0].get());
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(UnlockPopup::BallToBeUnlockedIndex, 1);
    EXPECT_EQ(unlock->txtShare->text, SkinMilestones::Describe(1) + " - done!");
    EXPECT_TRUE(UnlockPopup::isActive);
    ASSERT_NE(ShopAssets::GetInstance(), nullptr);
    EXPECT_EQ(ShopAssets::GetInstance()->willUnlockID, 1);
    // The popup shows the saucer it hands over, in that saucer's skin.
    ASSERT_TRUE(unlock->ball);
    const auto* model = unlock->ball->GetComponent<zx::MeshRenderer>();
    ASSERT_NE(model, nullptr);
    const ShopAssets& assets = *ShopAssets::GetInstance();
    EXPECT_EQ(model->material.color, assets.playerMaterials[1].color);
    if (assets.playerMeshes[1]) {
        EXPECT_EQ(model->mesh, assets.playerMeshes[1]);
    }
    EXPECT_TRUE(model->material.color != assets.playerMaterials[0].color ||
                model->mesh != assets.playerMeshes[0])
        << "not the first saucer's look";
    // It was saved: the product's flag in the file (product 0's flag at byte 34).
    const auto file = zx::Storage::ReadAll(Profile()->filePath);
    ASSERT_TRUE(file.has_value());
    ASSERT_GT(file->size(), 35u);
    EXPECT_EQ((*file)[35], 1);
}

// Goes the player's way, by clicks on the button and on OK, so the test covers both the message
// and the way out of it.
TEST_F(FirstRunTest, WithoutALeaderboardServiceTheLeaderboardSaysItIsNotAvailableHere) {
    BootToMainMenu();
    Menus()->RequestMenuIndex(MenuManager::kSubIdxOptions);
    ASSERT_TRUE(StepUntil(
        [] {
            return Menus()->activeSubMenuIndex == MenuManager::kSubIdxOptions &&
                   Menus()->IsMenuIdle();
        },
        120));
    ASSERT_TRUE(Popups()->popupList.empty());
    // The button is looked up by its object name, so renaming it in the scene breaks this test.
    zx::SceneObject* button = zx::Scene::Get().Find("BtnLeaderboard");
    ASSERT_NE(button, nullptr);
    auto* touch = button->GetComponent<MenuTouch>();
    ASSERT_NE(touch, nullptr);
    Click(ScreenOf(*touch));
    StepSeconds(0.5f);
    ASSERT_EQ(Popups()->popupList.size(), 1u);
    auto* box = dynamic_cast<OkPopup*>(Popups()->popupList[0].get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption->text, LeaderboardService::kNotAvailableCaption);
    EXPECT_EQ(box->message->text, LeaderboardService::kNotAvailableMessage);
    EXPECT_TRUE(box->buttonA->gameObject().activeInHierarchy()) << "the player can close it";
    StepSeconds(1.0f);
    Click(ScreenOf(*box->buttonA));
    // The popup is owned by the list and may be gone after the click, so only the list is looked
    // at from here on.
    EXPECT_TRUE(StepUntil([] { return Popups()->popupList.empty(); }, 120)) << "OK closes it";
}

TEST_F(FirstRunTest, TheLaunchPointerSaysWhatToDoAndWaitsBehindTheShopMapAndOptions) {
    BootToMainMenu();
    ASSERT_TRUE(Profile()->GetTutorial()) << "a new profile";
    RunEngine* engine = PlayToIdle();
    ASSERT_NE(engine, nullptr);
    Tutorial* tutorial = Tutorial::instance.get();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->stageHandActive);
    ASSERT_TRUE(tutorial->stageHand->activeSelf()) << "it points at the launch meter";
    std::vector<zx::TextMesh*> words;
    tutorial->stageHand->GetComponentsInChildren<zx::TextMesh>(words, false);
    ASSERT_EQ(words.size(), 1u);
    // The launch is not graded: the words teach the one tap, and no target on the
    // gauge suggests a better or a worse moment.
    EXPECT_EQ(words[0]->text, "TAP the meter to launch") << "and says what to do";
    EXPECT_EQ(tutorial->stageHand->transform().FindChild("Ring"), nullptr);
    UpgradePanel* ui = engine->theInterface.get();
    struct Case {
        const char* what;
        size_t button;  ///< in the row of settings buttons
        int32_t slot;
    };
    const Case cases[] = {{"shop", 0, MenuManager::kSubIdxShop},
                          {"map", 1, MenuManager::kSubIdxMap},
                          {"options", 2, MenuManager::kSubIdxOptions}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuTouch* button = ui->tcSettingsButtons[c.button].get();
        ASSERT_NE(button, nullptr);
        Click(ScreenOf(*button));
        ASSERT_TRUE(StepUntil(
            [&] { return Menus()->activeSubMenuIndex == c.slot && Menus()->IsMenuIdle(); }, 120));
        EXPECT_FALSE(tutorial->stageHand->activeSelf()) << "it would draw over the menu";
        EXPECT_TRUE(tutorial->stageHandActive) << "the stage itself goes on";
        NotificationBus::PostNotification(nullptr, Ntf::NTF_BACK_BTN_PRESSED);
        ASSERT_TRUE(StepUntil([] { return Menus()->currentState == MenuManager::Offline; }, 120));
        StepSeconds(0.5f);
        EXPECT_TRUE(tutorial->stageHand->activeSelf()) << "back on the launch screen";
    }
}

}  // namespace
