// Escape on the desktop: the back button where the screen has one, otherwise a
// question before quitting; quitting saves as going to the background does.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BootRig.h"
#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "economy/Economy.h"
#include "menus/DebugConsoleMenu.h"
#include "menus/DesktopKeys.h"
#include "menus/OptionsMenu.h"
#include "objects/GroundObject.h"
#include "platform/Backend.h"
#include "platform/FrameLoop.h"
#include "platform/RigidBody.h"
#include "platform/Time.h"
#include "popups/RunEndPopup.h"
#include "popups/YesNoPopup.h"
#include "profile/ProfileManager.h"
#include "run/PlayerCraft.h"
#include "spawn/ObjectFactory.h"

namespace {

/// Writes down the back notifications of the four screens that have a back button.
class BackRecorder : public zxtest::RecordingObserver {
public:
    // The console posts a back notification of its own, while the other three screens share one,
    // so both have to be observed.
    void Watch() {
        NotificationBus::AddObserver(this, Ntf::NTF_BACK_BTN_PRESSED);
        NotificationBus::AddObserver(this, DebugConsoleMenu::kNtfBack);
    }
    // Both names lead to the same Record, so received holds them in the order they came, and its
    // size shows whether a key was answered twice.
    const zx::MessageTable* GetMessageTable() const override {
        static const zx::MessageTable table = MakeNotificationTable<BackRecorder>(
            nullptr, {{Ntf::NTF_BACK_BTN_PRESSED, &BackRecorder::Record},
                      {DebugConsoleMenu::kNtfBack, &BackRecorder::Record}});
        return &table;
    }
};

/// Notes the background message the platform sends.
class PauseRecorder : public zx::Component {
public:
    int pauses = 0;
    // Counts only the going away; a message with false, for coming back, leaves the number as it
    // is.
    void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
};

class DesktopKeysTest : public zxtest::BootRig {
protected:
    void TearDown() override {
        // A run of no frames clears a quit request for the tests that follow.
        zx::HeadlessBackend idle;
        zx::FrameLoopOptions none;
        none.maxFrames = 0;
        zx::FrameLoop::Run(idle, none);
        BootRig::TearDown();
    }

    // Finds the question only when it is the sole popup. With another one underneath this returns
    // null, and a test must take it from the list by its place.
    static YesNoPopup* QuitPopup() {
        if (Popups()->popupList.size() != 1) {
            return nullptr;
        }
        return dynamic_cast<YesNoPopup*>(Popups()->popupList[0].get());
    }
    static DesktopKeys* Keys() { return Menus()->gameObject().GetComponent<DesktopKeys>(); }
    /// Play from the main menu to a launched craft.
    PlayerCraft* Launch() {
        // Returns null when play is not reached within 600 frames or there is no craft, so callers
        // assert on the result. It has to start from the main menu, where the play button is.
        NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_PLAY);
        if (!StepUntil([] { return GameFlow()->prgCtrl == Flow::PrgCtrl::Play; }, 600)) {
            return nullptr;
        }
        PlayerCraft* craft = Engine() != nullptr ? Engine()->jumper.get() : nullptr;
        if (craft != nullptr) {
            craft->Fly();
            Step(30);
        }
        return craft;
    }
    /// Presses a button of the open quit popup, as its touch-up posts it.
    void Answer(NotificationName buttonNotification) {
        // A failed ASSERT leaves only this helper and not the test that called it, so the checks
        // after the call still run.
        ASSERT_NE(QuitPopup(), nullptr);
        // The popup's number travels with the press, so the answer is tied to this popup and not
        // to another that is open.
        NotificationBus::PostNotification(
            nullptr, buttonNotification,
            Hashtable{{"dataStr", std::to_string(QuitPopup()->popupID)}});
        Step(2);
    }
};

TEST_F(DesktopKeysTest, EscapeIsTheBackButtonOfOptionsShopMapAndConsole) {
    auto* recorder = zx::Scene::Get().CreateObject("recorder")->AddComponent<BackRecorder>();
    recorder->Watch();
    struct Case {
        int32_t slot;
        NotificationName posted;
    };
    const Case cases[] = {{MenuManager::kSubIdxOptions, Ntf::NTF_BACK_BTN_PRESSED},
                          {MenuManager::kSubIdxShop, Ntf::NTF_BACK_BTN_PRESSED},
                          {MenuManager::kSubIdxMap, Ntf::NTF_BACK_BTN_PRESSED},
                          {MenuManager::kSubIdxDebugConsole, DebugConsoleMenu::kNtfBack}};
    for (const Case& c : cases) {
        // OpenSlot waits until the menu is at rest. This matters because Escape is ignored while a
        // menu is still changing.
        ASSERT_TRUE(OpenSlot(c.slot)) << c.slot;
        // Drops what earlier cases recorded, so that the size of 1 below speaks for this key press
        // alone.
        recorder->received.clear();
        PressKey(zx::Key::Escape);
        ASSERT_EQ(recorder->received.size(), 1u) << c.slot;
        EXPECT_EQ(recorder->received[0], c.posted.Str()) << c.slot;
        EXPECT_TRUE(Popups()->popupList.empty()) << "no question where there is a way back";
        EXPECT_TRUE(
            StepUntil([&c] { return Menus()->activeSubMenuIndex != c.slot; }, kMenuFrameLimit))
            << c.slot;
    }
}

// In a page nothing asks to quit: Escape and the back button are a BACK button, and
// the back button on the main menu leaves the page; mid-run it does nothing.
TEST_F(DesktopKeysTest, WhereTheGameMayNotEndItselfTheBackButtonLeavesFromTheMainMenuOnly) {
    // These two statics choose the behaviour for a game that cannot close itself: no quit
    // question, and a callback for leaving, which here only counts its calls.
    DesktopKeys::quitOffered = false;
    int left = 0;
    DesktopKeys::leave = [&left] { ++left; };
    auto* recorder = zx::Scene::Get().CreateObject("recorder")->AddComponent<BackRecorder>();
    recorder->Watch();

    PressKey(zx::Key::Escape);
    EXPECT_TRUE(Popups()->popupList.empty()) << "no question";
    EXPECT_EQ(left, 0) << "Escape never leaves";
    PressKey(zx::Key::Back);
    EXPECT_TRUE(Popups()->popupList.empty());
    EXPECT_EQ(left, 1) << "the back button on the main menu leaves";

    ASSERT_TRUE(OpenSlot(MenuManager::kSubIdxOptions));
    recorder->received.clear();
    // On a screen with a way back, Back closes that screen and must not leave as well, so the
    // count stays at 1.
    PressKey(zx::Key::Back);
    ASSERT_EQ(recorder->received.size(), 1u);
    EXPECT_EQ(recorder->received[0], Ntf::NTF_BACK_BTN_PRESSED.Str()) << "the options close";
    EXPECT_EQ(left, 1);
    ASSERT_TRUE(
        StepUntil([] { return Menus()->activeSubMenuIndex == MenuManager::kSubIdxMainMenu; },
                  kMenuFrameLimit));

    ASSERT_NE(Launch(), nullptr);
    for (zx::Key key : {zx::Key::Escape, zx::Key::Back}) {
        PressKey(key);
        EXPECT_TRUE(Popups()->popupList.empty()) << "nothing asked mid-run";
        EXPECT_EQ(zx::Time::timeScale, 1.0f) << "the run goes on";
    }
    EXPECT_EQ(left, 1) << "a run is never left by the back button";
    EXPECT_FALSE(zx::FrameLoop::QuitRequested());
}

TEST_F(DesktopKeysTest, EscapeElsewhereAsksFirstAndASecondEscapeOrCancelCloses) {
    PressKey(zx::Key::Escape);
    YesNoPopup* popup = QuitPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->buttonAText->text, DesktopKeys::kCancelButton);
    EXPECT_EQ(popup->buttonBText->text, DesktopKeys::kQuitButton);
    EXPECT_TRUE(popup->shadowInstance) << "the question dims what lies behind";
    EXPECT_EQ(Menus()->activeSubMenuIndex, MenuManager::kSubIdxMainMenu);

    // The second Escape takes the question away instead of opening another. The stored number goes
    // back to -1, meaning no question is open, and the next Escape can ask again.
    PressKey(zx::Key::Escape);
    EXPECT_TRUE(Popups()->popupList.empty());
    EXPECT_EQ(Keys()->quitPopupID, -1);

    PressKey(zx::Key::Escape);
    // Button A is the cancel button and must have the same effect as the second Escape, without
    // asking the loop to stop.
    Answer(PopupManager::NTF_BTN_A);
    EXPECT_TRUE(Popups()->popupList.empty());
    EXPECT_FALSE(zx::FrameLoop::QuitRequested());
    EXPECT_EQ(Keys()->quitPopupID, -1);

    // A screen with a way back but a popup over it: the question stacks on top.
    ASSERT_TRUE(OpenSlot(MenuManager::kSubIdxOptions));
    Popups()->RequestPopupOK(PopupManager::kPopupIdOkA, "", "note", "OK", {}, true);
    Step();
    PressKey(zx::Key::Escape);
    // The options screen has a back button, but the popup covers it, so Escape must ask instead of
    // closing the screen underneath. The list is counted directly, since QuitPopup accepts only a
    // single popup.
    EXPECT_EQ(Popups()->popupList.size(), 2u);
    EXPECT_EQ(Menus()->activeSubMenuIndex, MenuManager::kSubIdxOptions);
}

TEST_F(DesktopKeysTest, QuittingSavesAsGoingToTheBackgroundDoesAndStopsTheLoop) {
    auto* pauses = zx::Scene::Get().CreateObject("pauses")->AddComponent<PauseRecorder>();
    const std::filesystem::path profileFile = saveDir / "profiles.dat";
    // Removed so that a file found at the end must have been written by the quitting itself and
    // not by an earlier save.
    std::filesystem::remove(profileFile);
    PressKey(zx::Key::Escape);
    EXPECT_FALSE(zx::FrameLoop::QuitRequested()) << "asked, not yet answered";
    EXPECT_EQ(pauses->pauses, 0);
    // Button B quits: the background message goes out exactly once, and the profile is saved along
    // with it.
    Answer(PopupManager::NTF_BTN_B);
    EXPECT_TRUE(zx::FrameLoop::QuitRequested());
    EXPECT_EQ(pauses->pauses, 1);
    EXPECT_TRUE(std::filesystem::exists(profileFile)) << "the profile was written on the way out";
}

TEST_F(DesktopKeysTest, TheQuestionHoldsARunInTheAirAndSaysItsHoardIsLost) {
    PlayerCraft* craft = Launch();
    ASSERT_NE(craft, nullptr);
    ASSERT_EQ(craft->currentState, PlayerCraft::Flying);
    // A value the test can find again in the question, where it reads as 1,234K.
    craft->hoardingValue = 1234.0f;
    // A prop right under the craft, and a finger held down.
    ObjectFactory* factory = Engine()->enemyFactory.get();
    // Asks the factory for an idle prop of this kind; the result is an index into enemyArray, and
    // a negative one means that none was found.
    const int32_t id = factory->GetEnemyOfTypeIndex(ObjectFactory::kEnemyA, false);
    ASSERT_GE(id, 0);
    GroundObject* prop = factory->enemyArray[static_cast<size_t>(id)].get();
    prop->Init();
    prop->StartEnemy(0, -1, 0);
    const int32_t hoardedBefore = craft->hoardedObjectsThisRun;

    PressKey(zx::Key::Escape);
    YesNoPopup* popup = QuitPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->message->text, "Leave Zantorix?\nThis run's hoard of 1,234K is lost.");
    EXPECT_EQ(zx::Time::timeScale, 0.0f);
    const glm::vec3 at = craft->transform().position();
    // 60 frames with the finger down and the prop moved onto the craft each time. If the pause
    // stopped only the craft's flight but not the abducting, the count would rise here.
    for (int frame = 0; frame < 60; ++frame) {
        zx::Input::BeginFrame();
        zx::Input::SetMouse({384.0f, 120.0f}, true);
        if (zx::RigidBody* body = prop->rb.get()) {  // gone once the prop is taken
            body->MovePosition(craft->rb->position());
        }
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(craft->transform().position(), at) << "the run stands still";
    EXPECT_EQ(craft->hoardedObjectsThisRun, hoardedBefore) << "nothing abducted meanwhile";

    PressKey(zx::Key::Escape);  // the question goes
    EXPECT_TRUE(Popups()->popupList.empty());
    EXPECT_EQ(zx::Time::timeScale, 1.0f);
    // The same input and the same prop, but with time running. That the prop is now taken proves
    // the setup could abduct all along, so nothing happening before was due to the pause.
    for (int frame = 0; frame < 10; ++frame) {
        zx::Input::BeginFrame();
        zx::Input::SetMouse({384.0f, 120.0f}, true);
        if (zx::RigidBody* body = prop->rb.get()) {  // gone once the prop is taken
            body->MovePosition(craft->rb->position());
        }
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }
    EXPECT_GT(craft->transform().position().z, at.z) << "and goes on";
    EXPECT_EQ(craft->hoardedObjectsThisRun, hoardedBefore + 1) << "the same prop, now taken";
}

TEST_F(DesktopKeysTest, QuittingWithTheRunsMoneyOnScreenCollectsItFirst) {
    // Without a run there is no hoard to lose, so the question carries the plain message. It is
    // closed again before the launch.
    PressKey(zx::Key::Escape);
    ASSERT_NE(QuitPopup(), nullptr);
    EXPECT_EQ(QuitPopup()->message->text, DesktopKeys::kQuitMessage) << "at the main menu";
    PressKey(zx::Key::Escape);

    PlayerCraft* craft = Launch();
    ASSERT_NE(craft, nullptr);
    craft->hoardingValue = 4321.0f;
    craft->RequestEndRun();
    ASSERT_TRUE(StepUntil([] { return RunEndPopup::isActive; }, 600));
    // Read while the run's money is still on the end screen and not yet part of the balance.
    const int64_t before = Profile()->GetShopTokens();
    PressKey(zx::Key::Escape);
    ASSERT_EQ(Popups()->popupList.size(), 2u);
    // The question lies on top of the run-end popup, so it is the second entry in the list.
    auto* question = dynamic_cast<YesNoPopup*>(Popups()->popupList[1].get());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->message->text, DesktopKeys::kQuitMessage);
    // Posted directly, because Answer expects the question to be the only popup. No frame follows
    // either: collecting, saving and the quit request must all be done when this call returns.
    NotificationBus::PostNotification(nullptr, PopupManager::NTF_BTN_B,
                                      Hashtable{{"dataStr", std::to_string(question->popupID)}});
    EXPECT_TRUE(zx::FrameLoop::QuitRequested());
    EXPECT_EQ(Profile()->GetShopTokens(), before + 4321);
    // As a restart reads it.
    ProfileDefs::Data saved;
    // Reads the file back from disk, since the balance in memory would look right even if the save
    // had come before the collecting.
    auto bytes = zx::Storage::ReadAll((saveDir / "profiles.dat").string());
    ASSERT_TRUE(bytes.has_value());
    std::string error;
    ASSERT_TRUE(ProfileManager::ReadData(*bytes, saved, &error)) << error;
    EXPECT_EQ(saved.shop.tokens, before + 4321);
}

TEST_F(DesktopKeysTest, TheQuitQuestionNeverSaysTheProgressIsSavedWhenItIsNot) {
    PressKey(zx::Key::Escape);
    ASSERT_NE(QuitPopup(), nullptr);
    EXPECT_EQ(QuitPopup()->message->text, DesktopKeys::kQuitMessage);
    PressKey(zx::Key::Escape);

    // A folder where the profile should be: the next save fails.
    const std::filesystem::path profileFile = saveDir / "profiles.dat";
    std::filesystem::remove(profileFile);
    // A file cannot be written where a folder has the same name, so the save fails without any
    // change to the profile code.
    std::filesystem::create_directory(profileFile);
    ProfileManager* profile = GameRegistry::profileManager.get();
    ASSERT_NE(profile, nullptr);
    EXPECT_FALSE(profile->SaveData());
    Step(3);
    ASSERT_EQ(Popups()->popupList.size(), 1u) << "the player is told";
    // The notice must go first. While it is open, the question would be the second popup and
    // QuitPopup would return null.
    Popups()->RequestDismissPopUp(Popups()->popupList[0]->popupID);
    Step(30);
    PressKey(zx::Key::Escape);
    ASSERT_NE(QuitPopup(), nullptr);
    EXPECT_EQ(QuitPopup()->message->text, DesktopKeys::kQuitMessageUnsaved);
    // Frees the path again, so that a later save in this directory is not blocked by the folder.
    std::filesystem::remove(profileFile);
}

TEST_F(DesktopKeysTest, EscapeWaitsWhileAMenuIsChanging) {
    Menus()->RequestMenuIndex(MenuManager::kSubIdxOptions);
    // One frame is enough to start the change but not to finish it, which the next line makes sure
    // of.
    Step();
    ASSERT_FALSE(Menus()->IsMenuIdle());
    PressKey(zx::Key::Escape);
    EXPECT_TRUE(Popups()->popupList.empty());
    EXPECT_FALSE(zx::FrameLoop::QuitRequested());
    // The options arrive and stay: the key was not taken as their back button either.
    ASSERT_TRUE(OpenSlot(MenuManager::kSubIdxOptions));
    auto* options = dynamic_cast<OptionsMenu*>(Menus()->subMenu.get());
    ASSERT_NE(options, nullptr);
    // Shows that the early Escape was dropped and not kept: a press handled late would have set
    // the options on their way out.
    EXPECT_FALSE(options->willExit);
}

}  // namespace
