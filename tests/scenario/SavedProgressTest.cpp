// The real game in-process when its saved progress cannot be read or saved:
// the player is told in a message box at the main menu, the file is never
// overwritten, and a save folder that fails mid-session is said once while
// every save keeps trying.

#include <filesystem>
#include <fstream>
#include <string>

#include "popups/MessagePopup.h"
#include "popups/PlayerNotice.h"
#include "scenario/GameRig.h"
#include "scenario/ProcessRunner.h"

namespace {

class SavedProgressTest : public zxtest::GameRig {
protected:
    std::string ProfilePath() const { return (saveDir / "profiles.dat").string(); }

    /// The message boxes of the player notices on screen, by caption.
    static std::vector<std::string> NoticeCaptions() {
        std::vector<std::string> captions;
        for (const zx::Ref<Popup>& ref : Popups()->popupList) {
            const auto* box = dynamic_cast<const MessagePopup*>(ref.get());
            if (box != nullptr && ref->popupType == PopupManager::kPopupIdOkA && box->caption) {
                captions.push_back(box->caption->text);
            }
        }
        return captions;
    }

    void CloseTopNotice() {
        ASSERT_FALSE(Popups()->popupList.empty());
        Popups()->RequestDismissPopUp(Popups()->popupList.back()->popupID);
        Step(30);
    }
};

TEST_F(SavedProgressTest, AnUnreadableProfileIsShownAtTheMainMenuAndNeverOverwritten) {
    // Something the game cannot read stands where the profile should be.
    std::filesystem::create_directories(ProfilePath());
    std::ofstream(ProfilePath() + "/progress") << "years of play";
    BootToMainMenu();
    Step(5);
    EXPECT_EQ(NoticeCaptions(), std::vector<std::string>{ProfileManager::kUnreadableCaption});
    CloseTopNotice();
    EXPECT_TRUE(NoticeCaptions().empty());

    // Playing on saves nothing and says nothing more.
    Profile()->SetVibration(false);
    Profile()->AddShopTokens(100);
    EXPECT_FALSE(Profile()->SaveData());
    Step(5);
    EXPECT_TRUE(NoticeCaptions().empty());
    EXPECT_EQ(zxtest::ReadText(ProfilePath() + "/progress"), "years of play");
    EXPECT_EQ(zx::Log::ErrorCount(), 1);
}

TEST_F(SavedProgressTest, AFolderThatStopsTakingSavesIsToldOnceAndTheNextSaveTriesAgain) {
    BootToMainMenu();
    ASSERT_TRUE(std::filesystem::is_regular_file(ProfilePath()));
    Step(5);
    EXPECT_TRUE(NoticeCaptions().empty());

    // Mid-session the file's place is taken: every save fails.
    std::filesystem::remove(ProfilePath());
    std::filesystem::create_directories(ProfilePath());
    Profile()->AddShopTokens(777);
    Profile()->SetVibration(false);  // saves
    Step(5);
    EXPECT_EQ(NoticeCaptions(), std::vector<std::string>{ProfileManager::kSaveFailedCaption});
    CloseTopNotice();
    Profile()->SetVibration(true);  // fails again, said only in the log
    Step(5);
    EXPECT_TRUE(NoticeCaptions().empty());
    EXPECT_EQ(zx::Log::ErrorCount(), 2);

    std::filesystem::remove(ProfilePath());
    Profile()->SetVibration(false);
    EXPECT_TRUE(Profile()->ProgressSaved());
    zx::Scene::Reset();
    GameRegistry::Clear();
    auto* again = zx::Scene::Get().CreateObject("ProfileManager")->AddComponent<ProfileManager>();
    EXPECT_EQ(again->GetShopTokens(), 777);
}

TEST_F(SavedProgressTest, HeadlessRunsKeepTheNoticeInTheLogOnly) {
    GameSession::headless = true;
    std::filesystem::create_directories(ProfilePath());
    BootToMainMenu();
    Step(5);
    EXPECT_TRUE(NoticeCaptions().empty());
    EXPECT_EQ(PlayerNotice::Pending().size(), 1u);
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: clProfiles::mLoadData -> Exception: "));
}

}  // namespace
