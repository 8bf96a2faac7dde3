// Escape on the desktop: the back button where the screen has one, otherwise a
// question before quitting; quitting saves as going to the background does.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BootRig.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "menus/clDesktopKeys.h"
#include "menus/clSubDebugConsole.h"
#include "menus/clSubOptions.h"
#include "platform/Backend.h"
#include "platform/FrameLoop.h"
#include "popups/clPopupYesNo.h"
#include "profile/clProfileManager.h"

namespace {

/// Writes down the back notifications of the four screens that have a back button.
class BackRecorder : public zxtest::RecordingObserver {
public:
    void Watch() {
        clNotificationCenter::AddObserver(this, "NTF_BACK_BTN_PRESSED");
        clNotificationCenter::AddObserver(this, clSubDebugConsole::cNTF_BACK);
    }
    const zx::MessageTable* GetMessageTable() const override {
        static const zx::MessageTable table = zx::MakeMessageTable<BackRecorder, clNotification>(
            nullptr, {{"NTF_BACK_BTN_PRESSED", &BackRecorder::Record},
                      {clSubDebugConsole::cNTF_BACK, &BackRecorder::Record}});
        return &table;
    }
};

/// Notes the background message the platform sends.
class PauseRecorder : public zx::Component {
public:
    int pauses = 0;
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

    static clPopupYesNo* QuitPopup() {
        if (Popups()->popupList.size() != 1) {
            return nullptr;
        }
        return dynamic_cast<clPopupYesNo*>(Popups()->popupList[0].get());
    }
    static clDesktopKeys* Keys() { return Menus()->gameObject().GetComponent<clDesktopKeys>(); }
    /// Presses a button of the open quit popup, as its touch-up posts it.
    void Answer(const char* buttonNotification) {
        ASSERT_NE(QuitPopup(), nullptr);
        clNotificationCenter::PostNotification(
            nullptr, buttonNotification,
            clHashtable{{"dataStr", std::to_string(QuitPopup()->popupID)}});
        Step(2);
    }
};

TEST_F(DesktopKeysTest, EscapeIsTheBackButtonOfOptionsShopMapAndConsole) {
    auto* recorder = zx::Scene::Get().CreateObject("recorder")->AddComponent<BackRecorder>();
    recorder->Watch();
    struct Case {
        int32_t slot;
        const char* posted;
    };
    const Case cases[] = {{clMenuManager::SUB_IDX_OPTIONS, "NTF_BACK_BTN_PRESSED"},
                          {clMenuManager::SUB_IDX_SHOP, "NTF_BACK_BTN_PRESSED"},
                          {clMenuManager::SUB_IDX_MAP, "NTF_BACK_BTN_PRESSED"},
                          {clMenuManager::SUB_IDX_DEBUG_CONSOLE, clSubDebugConsole::cNTF_BACK}};
    for (const Case& c : cases) {
        ASSERT_TRUE(OpenSlot(c.slot)) << c.slot;
        recorder->received.clear();
        PressKey(zx::Key::Escape);
        ASSERT_EQ(recorder->received.size(), 1u) << c.slot;
        EXPECT_EQ(recorder->received[0], c.posted) << c.slot;
        EXPECT_TRUE(Popups()->popupList.empty()) << "no question where there is a way back";
        EXPECT_TRUE(
            StepUntil([&c] { return Menus()->activeSubMenuIndex != c.slot; }, kMenuFrameLimit))
            << c.slot;
    }
}

TEST_F(DesktopKeysTest, EscapeElsewhereAsksFirstAndASecondEscapeOrCancelCloses) {
    PressKey(zx::Key::Escape);
    clPopupYesNo* popup = QuitPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->buttonAText->text, clDesktopKeys::cCANCEL_BUTTON);
    EXPECT_EQ(popup->buttonBText->text, clDesktopKeys::cQUIT_BUTTON);
    EXPECT_TRUE(popup->shadowInstance) << "the question dims what lies behind";
    EXPECT_EQ(Menus()->activeSubMenuIndex, clMenuManager::SUB_IDX_MAIN_MENU);

    PressKey(zx::Key::Escape);
    EXPECT_TRUE(Popups()->popupList.empty());
    EXPECT_EQ(Keys()->quitPopupID, -1);

    PressKey(zx::Key::Escape);
    Answer(clPopupManager::NTF_BTN_A);
    EXPECT_TRUE(Popups()->popupList.empty());
    EXPECT_FALSE(zx::FrameLoop::QuitRequested());
    EXPECT_EQ(Keys()->quitPopupID, -1);

    // A screen with a way back but a popup over it: the question stacks on top.
    ASSERT_TRUE(OpenSlot(clMenuManager::SUB_IDX_OPTIONS));
    Popups()->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "", "note", "OK", "", true);
    Step();
    PressKey(zx::Key::Escape);
    EXPECT_EQ(Popups()->popupList.size(), 2u);
    EXPECT_EQ(Menus()->activeSubMenuIndex, clMenuManager::SUB_IDX_OPTIONS);
}

TEST_F(DesktopKeysTest, QuittingSavesAsGoingToTheBackgroundDoesAndStopsTheLoop) {
    auto* pauses = zx::Scene::Get().CreateObject("pauses")->AddComponent<PauseRecorder>();
    const std::filesystem::path profileFile = saveDir / "profiles.dat";
    std::filesystem::remove(profileFile);
    PressKey(zx::Key::Escape);
    EXPECT_FALSE(zx::FrameLoop::QuitRequested()) << "asked, not yet answered";
    EXPECT_EQ(pauses->pauses, 0);
    Answer(clPopupManager::NTF_BTN_B);
    EXPECT_TRUE(zx::FrameLoop::QuitRequested());
    EXPECT_EQ(pauses->pauses, 1);
    EXPECT_TRUE(std::filesystem::exists(profileFile)) << "the profile was written on the way out";
}

TEST_F(DesktopKeysTest, TheQuitQuestionNeverSaysTheProgressIsSavedWhenItIsNot) {
    PressKey(zx::Key::Escape);
    ASSERT_NE(QuitPopup(), nullptr);
    EXPECT_EQ(QuitPopup()->message->text, clDesktopKeys::cQUIT_MESSAGE);
    PressKey(zx::Key::Escape);

    // A folder where the profile should be: the next save fails.
    const std::filesystem::path profileFile = saveDir / "profiles.dat";
    std::filesystem::remove(profileFile);
    std::filesystem::create_directory(profileFile);
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    ASSERT_NE(profile, nullptr);
    EXPECT_FALSE(profile->mSaveData());
    Step(3);
    ASSERT_EQ(Popups()->popupList.size(), 1u) << "the player is told";
    Popups()->RequestDismissPopUp(Popups()->popupList[0]->popupID);
    Step(30);
    PressKey(zx::Key::Escape);
    ASSERT_NE(QuitPopup(), nullptr);
    EXPECT_EQ(QuitPopup()->message->text, clDesktopKeys::cQUIT_MESSAGE_UNSAVED);
    std::filesystem::remove(profileFile);
}

TEST_F(DesktopKeysTest, EscapeWaitsWhileAMenuIsChanging) {
    Menus()->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
    Step();
    ASSERT_FALSE(Menus()->IsMenuIdle());
    PressKey(zx::Key::Escape);
    EXPECT_TRUE(Popups()->popupList.empty());
    EXPECT_FALSE(zx::FrameLoop::QuitRequested());
    // The options arrive and stay: the key was not taken as their back button either.
    ASSERT_TRUE(OpenSlot(clMenuManager::SUB_IDX_OPTIONS));
    auto* options = dynamic_cast<clSubOptions*>(Menus()->pSubMenu.get());
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->willExit);
}

}  // namespace
