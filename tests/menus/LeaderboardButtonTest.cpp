// The leaderboard buttons of the options and game-over menus, clicked on the
// booted game: on a phone they sign the player in and open the service's
// leaderboard through the wrapper; on the desktop they start nothing and say in
// a message box that there is no leaderboard here.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "BootRig.h"
#include "core/NotificationBus.h"
#include "menus/MenuTouch.h"
#include "popups/PopupManager.h"
#include "services/LeaderboardService.h"
#include "services/Leaderboards.h"
#include "services/PhonePlugin.h"
#include "services/PhoneTools.h"
#include "services/SocialService.h"

namespace {

class Phone : public PhonePlugin {
public:
    bool IsConnected() override { return true; }
    std::string GetLocaleLanguageCode() override { return "en"; }
    std::string GetLocaleCountryCode() override { return "GB"; }
    int GetSDKLevel() override { return 34; }
    std::string GetProductSKU(const std::string& sku) override { return sku; }
    std::string GetGoogleLeaderboardID() override { return "board"; }
    void CallFacebookTarnvale() override {}
    void CreateHarrowbyInterstitiel() override {}
    void ShareFile(const std::string&, const std::string&, const std::string&,
                   const std::string&) override {}
};

/// Signs in whoever asks, and counts what it was asked to do.
class CountingSocial : public SocialService {
public:
    bool signedIn = false;
    int authentications = 0;
    int leaderboardScreens = 0;
    bool IsAuthenticated() override { return signedIn; }
    void Authenticate(AnswerCallback answer) override {
        ++authentications;
        signedIn = true;
        if (answer) {
            answer(true);
        }
    }
    void ReportScore(long long, const std::string&, AnswerCallback) override {}
    void ReportProgress(const std::string&, double, AnswerCallback) override {}
    void LoadAchievements(std::function<void(std::vector<Achievement>)>) override {}
    void ShowLeaderboardUI() override { ++leaderboardScreens; }
    void ShowAchievementUI() override {}
};

class LeaderboardButtonTest : public zxtest::BootRig {
protected:
    void TearDown() override {
        PhoneTools::SetPlugin(nullptr);
        Leaderboards::SetService(nullptr);
        LeaderboardService::ResetForTests();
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
        Menu* menu = Menus()->subMenu.get();
        zx::Transform* button =
            menu != nullptr ? FindUnder(menu->transform(), "BtnLeaderboard") : nullptr;
        zx::Camera* camera = MenuManager::MenuCamera();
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
        {"options on a phone", MenuManager::kSubIdxOptions, true, 1, 1},
        {"game over on a phone", MenuManager::kSubIdxGameOver, true, 1, 1},
        // No service here: the button starts no sign-in of the full client either.
        {"options on the desktop", MenuManager::kSubIdxOptions, false, 0, 0},
        {"game over on the desktop", MenuManager::kSubIdxGameOver, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingSocial social;
        Phone phone;
        Leaderboards::SetService(&social);
        LeaderboardService::ResetForTests();
        PhoneTools::SetPlugin(c.phone ? &phone : nullptr);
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
            NotificationBus::PostNotification(
                nullptr, PopupManager::NTF_BTN_A,
                Hashtable{{"dataStr", std::to_string(Popups()->popupList[0]->popupID)}});
            EXPECT_TRUE(StepUntil([] { return Popups()->popupList.empty(); }, kMenuFrameLimit));
            Step(30);  // the menu takes touches again once the box has gone
        };
        ASSERT_TRUE(ClickLeaderboard());
        Step();
        EXPECT_EQ(social.authentications, c.authentications);
        EXPECT_EQ(social.leaderboardScreens, c.screens);
        EXPECT_EQ(LeaderboardService::Instance().IsUserAuthenticated(), c.phone);
        closeNotice();
        // A second click while signed in goes straight to the screen.
        ASSERT_TRUE(ClickLeaderboard());
        Step();
        EXPECT_EQ(social.authentications, c.authentications);
        EXPECT_EQ(social.leaderboardScreens, c.screens * 2);
        closeNotice();
        PhoneTools::SetPlugin(nullptr);
        Leaderboards::SetService(nullptr);
        ASSERT_TRUE(OpenSlot(MenuManager::kSubIdxMainMenu));
    }
}

}  // namespace
