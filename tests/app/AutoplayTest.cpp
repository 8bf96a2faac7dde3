// The autoplay driver in-process: where it taps, that its taps reach the
// buttons through the input layer, that it plays a cold-started game into a
// finished run, and that its watchdog names a screen that does not change.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "TestNotifications.h"
#include "TestSupport.h"
#include "app/Autoplay.h"
#include "content/Content.h"
#include "core/GameSession.h"
#include "economy/Economy.h"
#include "flow/GameManager.h"
#include "menus/MapMenu.h"
#include "menus/MenuManager.h"
#include "menus/MenuTouch.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Message.h"
#include "platform/Resources.h"
#include "platform/Templates.h"
#include "popups/BonusPopup.h"
#include "profile/ProfileManager.h"
#include "scenario/GameRig.h"
#include "util/EffectsComponent.h"

namespace {

class TapObserver : public zxtest::RecordingObserver {
public:
    const zx::MessageTable* GetMessageTable() const override {
        static const zx::MessageTable table = MakeNotificationTable<TapObserver>(
            nullptr, {{TestNtf::NTF_TEST_TAP, &TapObserver::Record}});
        return &table;
    }
};

class AutoplayButtonTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        zx::SceneObject* cam = zx::Scene::Get().CreateObject("MenuCamera");
        cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<zx::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        observer = zx::Scene::Get().CreateObject("Observer")->AddComponent<TapObserver>();
        NotificationBus::AddObserver(observer, TestNtf::NTF_TEST_TAP);
    }

    MenuTouch* MakeButton(glm::vec3 at, glm::vec2 size) {
        zx::SceneObject* o = zx::Scene::Get().CreateObject("Button");
        o->transform().SetPosition(at);
        o->AddComponent<zx::BoxCollider2D>()->size = size;
        auto* touch = o->AddComponent<MenuTouch>();
        touch->touchEventsEnabled = true;
        touch->touchUpNotification = TestNtf::NTF_TEST_TAP;
        Step();  // Awake and Start
        touch->camera = camera;
        made.push_back(o);
        return touch;
    }

    void Cover(glm::vec3 at, glm::vec2 size) {
        zx::SceneObject* o = zx::Scene::Get().CreateObject("Cover");
        o->transform().SetPosition(at);
        o->AddComponent<zx::BoxCollider2D>()->size = size;
        made.push_back(o);
        Step();
    }

    void Clear() {
        for (zx::SceneObject* o : made) {
            zx::Scene::Get().Destroy(o);
        }
        made.clear();
        Step();
    }

    /// A finger as the driver moves it: two frames down at the point, then up.
    void Click(glm::vec2 at) {
        for (bool down : {true, true, false, false}) {
            zx::Input::BeginFrame();
            zx::Input::SetDesktopDevice(true);
            zx::Input::SetMouse(at, down);
            zx::Scene::Get().Frame(1.0f / 60.0f);
        }
    }

    std::vector<zx::SceneObject*> made;
    zx::Camera* camera = nullptr;
    TapObserver* observer = nullptr;
};

TEST_F(AutoplayButtonTest, TapPointReachesTheButtonOrNothing) {
    struct Case {
        const char* what;
        glm::vec3 button;
        bool covered, halfCovered, disabled;
        bool reachable;
    };
    const Case cases[] = {
        {"plain", {1.5f, -2.0f, 0.0f}, false, false, false, true},
        {"covered by a panel in front", {1.5f, -2.0f, 0.0f}, true, false, false, false},
        {"left half covered", {1.5f, -2.0f, 0.0f}, false, true, false, true},
        {"input disabled", {1.5f, -2.0f, 0.0f}, false, false, true, false},
        {"below the screen", {0.0f, -7.0f, 0.0f}, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t before = observer->received.size();
        MenuTouch* button = MakeButton(c.button, {2.0f, 1.0f});
        if (c.covered) {
            Cover({c.button.x, c.button.y, -1.0f}, {3.0f, 2.0f});
        }
        if (c.halfCovered) {
            Cover({c.button.x - 0.6f, c.button.y, -1.0f}, {1.4f, 2.0f});
        }
        if (c.disabled) {
            button->SetInputEnabled(false);
        }
        glm::vec2 at{-1.0f};
        const bool reachable = Autoplay::TapPointOf(*button, at);
        EXPECT_EQ(reachable, c.reachable);
        if (!reachable) {
            Clear();
            continue;
        }
        // The point is on screen, on the button's side of any cover, and a click there
        // is the button's own.
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, 768.0f);
        const glm::vec3 world = camera->ScreenToWorldPoint({at.x, at.y, 0.0f});
        EXPECT_NEAR(world.y, c.button.y, 0.5f);
        if (c.halfCovered) {
            EXPECT_GT(world.x, c.button.x + 0.1f - 0.001f);
        }
        Click(at);
        EXPECT_EQ(observer->received.size(), before + 1);
        Clear();
    }
}

class AutoplayGameTest : public zxtest::GameRig {
protected:
    /// Frames as the game's loop runs them: events, then the driver, then the scene.
    bool PlayUntil(Autoplay& driver, const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            zx::Input::BeginFrame();
            driver.Step();
            zx::Scene::Get().Frame(1.0f / 60.0f);
        }
        return done();
    }
};

TEST_F(AutoplayGameTest, PlaysAColdStartThroughRunsShopAndOptionsByTheMouseAlone) {
    Autoplay::Settings settings;
    // Visits fall where seed % every is 0: the options at break 2, the shop at 3.
    // The options come first so that the main menu is the last sub-menu they replace.
    settings.seed = 12;
    settings.shopEveryRuns = 3;
    settings.optionsEveryRuns = 2;
    Autoplay driver(settings);
    content::BuildBootScene();
    // Once a run has been built, the main menu must not come back: every visit
    // between runs returns to the run's own screen.
    bool mainMenuDuringRuns = false;
    const auto watch = [&mainMenuDuringRuns] {
        const MenuManager* menus = MenuManager::GetInstance();
        const GameManager* game = GameManager::Get();
        if (menus != nullptr && game != nullptr && GameRegistry::engine.script() != nullptr &&
            menus->activeSubMenuIndex == MenuManager::kSubIdxMainMenu &&
            game->prgCtrl != GameManager::PrgCtrl::MainMenu) {
            mainMenuDuringRuns = true;
        }
        return GameSession::runsFinished >= 3;
    };
    ASSERT_TRUE(PlayUntil(driver, watch, 60 * 300)) << "on screen: " << driver.ScreenName();

    const Autoplay::Counters& n = driver.counters();
    EXPECT_GE(n.launches, 3);
    EXPECT_GE(n.popupTaps, 3) << "every run's money is collected from its popup";
    EXPECT_EQ(n.shopVisits, 1);
    EXPECT_EQ(n.optionsVisits, 1);
    EXPECT_EQ(n.watchdogFires, 0);
    EXPECT_FALSE(mainMenuDuringRuns) << "leaving the options between runs showed the main menu";
    const ProfileManager* profile = GameRegistry::profileManager.get();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->StatGetGamesPlayed(), 3);
    EXPECT_GT(profile->StatGetHoarded(), 0) << "it sank over objects and abducted some";
    EXPECT_GT(profile->StatGetProfit(), 0);
    EXPECT_GT(n.upgradeTaps, 0);
    EXPECT_EQ(zx::Log::ErrorCount(), 0);
}

TEST_F(AutoplayGameTest, WatchdogNamesAScreenThatDoesNotChange) {
    Autoplay::Settings settings;
    settings.watchdogSeconds = 1.0f;
    Autoplay driver(settings);
    // Nothing is built: the screen stays the boot screen.
    for (int i = 0; i < 90; ++i) {
        zx::Input::BeginFrame();
        driver.Step();
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(driver.counters().watchdogFires, 1);
    EXPECT_TRUE(zx::Log::CapturedContains("WARNING: Autoplay: the screen \"boot\""));
}

}  // namespace
