// The leaderboard buttons of the options and game-over menus, clicked on the
// booted game: on a phone they sign the player in and open the service's
// leaderboard through the wrapper; on the desktop they start nothing and say in
// a message box that there is no leaderboard here.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "BootRig.h"
#include "core/clNotificationCenter.h"
#include "menus/clMenuTouchComponent.h"
#include "popups/clPopupManager.h"
#include "services/PhonePlugin.h"
#include "services/SocialService.h"
#include "services/clAndroidTools.h"
#include "services/clGameCenter.h"
#include "services/clGameCenterWrapper.h"

namespace {

class Phone : public PhonePlugin {
public:
    bool mIsConnected() override { return true; }
    std::string mGetLocaleLanguageCode() override { return "en"; }
    std::string mGetLocaleCountryCode() override { return "GB"; }
    int mGetSDKLevel() override { return 34; }
    std::string mGetProductSKU(const std::string& sku) override { return sku; }
    std::string mGetGoogleLeaderboardID() override { return "board"; }
    void mCallFacebookTarnvale() override {}
    void mCreateHarrowbyInterstitiel() override {}
    void mShareFile(const std::string&, const std::string&, const std::string&,
                    const std::string&) override {}
};

/// Signs in whoever asks, and counts what it was asked to do.
class CountingSocial : public SocialService {
public:
    bool signedIn = false;
    int authentications = 0;
    int leaderboardScreens = 0;
    bool IsAuthenticated() override { return signedIn; }
    void Authenticate(tAnswer answer) override {
        ++authentications;
        signedIn = true;
        if (answer) {
            answer(true);
        }
    }
    void ReportScore(long long, const std::string&, tAnswer) override {}
    void ReportProgress(const std::string&, double, tAnswer) override {}
    void LoadAchievements(std::function<void(std::vector<clAchievement>)>) override {}
    void ShowLeaderboardUI() override { ++leaderboardScreens; }
    void ShowAchievementUI() override {}
};

class LeaderboardButtonTest : public zxtest::BootRig {
protected:
    void TearDown() override {
        clAndroidTools::SetPlugin(nullptr);
        clGameCenter::mSetService(nullptr);
        clGameCenterWrapper::mResetForTests();
        BootRig::TearDown();
    }
    static zx::Transform* FindUnder(zx::Transform& root, std::string_view name) {
        for (zx::Transform* child : root.children()) {
            if (child->gameObject().name() == name) {
                return child;
            }
            if (zx::Transform* found = FindUnder(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    /// A mouse click on the middle of the menu on screen's leaderboard button.
    bool ClickLeaderboard() {
        clSubMenu* menu = Menus()->pSubMenu.get();
        zx::Transform* button =
            menu != nullptr ? FindUnder(menu->transform(), "BtnLeaderboard") : nullptr;
        zx::Camera* camera = clMenuManager::MenuCamera();
        if (button == nullptr || camera == nullptr) {
            return false;
        }
        const glm::vec3 screen = camera->WorldToScreenPoint(button->position());
        for (bool down : {true, false}) {
            zx::Input::BeginFrame();
            zx::Input::SetMouse({screen.x, screen.y}, down);
            zx::Scene::Get().Frame(1.0f / 60.0f);
        }
        zx::Input::BeginFrame();
        zx::Input::SetMouse({-100.0f, -100.0f}, false);
        zx::Scene::Get().Frame(1.0f / 60.0f);
        return true;
    }
};

TEST_F(LeaderboardButtonTest, BothMenusOpenTheLeaderboardThroughTheWrapper) {
    struct Case {
        const char* what;
        int32_t slot;
        bool phone;
        int authentications;
        int screens;
    };
    const Case cases[] = {
        {"options on a phone", clMenuManager::SUB_IDX_OPTIONS, true, 1, 1},
        {"game over on a phone", clMenuManager::SUB_IDX_GAME_OVER, true, 1, 1},
        // No service here: the button starts no sign-in of the full client either.
        {"options on the desktop", clMenuManager::SUB_IDX_OPTIONS, false, 0, 0},
        {"game over on the desktop", clMenuManager::SUB_IDX_GAME_OVER, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingSocial social;
        Phone phone;
        clGameCenter::mSetService(&social);
        clGameCenterWrapper::mResetForTests();
        clAndroidTools::SetPlugin(c.phone ? &phone : nullptr);
        ASSERT_TRUE(OpenSlot(c.slot));
        Step(90);  // the game-over count-up and its buttons
        // The desktop's answer is the "not available here" box, closed by its button.
        const auto closeNotice = [&] {
            Step(30);  // the box opens on the popup manager's next turn
            if (c.phone) {
                EXPECT_TRUE(Popups()->popupList.empty());
                return;
            }
            ASSERT_EQ(Popups()->popupList.size(), 1u);
            clNotificationCenter::PostNotification(
                nullptr, clPopupManager::NTF_BTN_A,
                clHashtable{{"dataStr", std::to_string(Popups()->popupList[0]->popupID)}});
            EXPECT_TRUE(StepUntil([] { return Popups()->popupList.empty(); }, kMenuFrameLimit));
            Step(30);  // the menu takes touches again once the box has gone
        };
        ASSERT_TRUE(ClickLeaderboard());
        Step();
        EXPECT_EQ(social.authentications, c.authentications);
        EXPECT_EQ(social.leaderboardScreens, c.screens);
        EXPECT_EQ(clGameCenterWrapper::get_pInstance().mIsUserAuthenticated(), c.phone);
        closeNotice();
        // A second click while signed in goes straight to the screen.
        ASSERT_TRUE(ClickLeaderboard());
        Step();
        EXPECT_EQ(social.authentications, c.authentications);
        EXPECT_EQ(social.leaderboardScreens, c.screens * 2);
        closeNotice();
        clAndroidTools::SetPlugin(nullptr);
        clGameCenter::mSetService(nullptr);
        ASSERT_TRUE(OpenSlot(clMenuManager::SUB_IDX_MAIN_MENU));
    }
}

}  // namespace
