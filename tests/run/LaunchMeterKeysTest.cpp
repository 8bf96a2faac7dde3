// Space and Enter tap the launch meter on a desktop, where a finger could.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestSupport.h"
#include "content/InterfaceTemplates.h"
#include "core/GameRegistry.h"
#include "menus/MenuManager.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "run/LaunchMeter.h"

namespace {

class PrecisionKeysTest : public zxtest::SceneTest {
protected:
    /// A fresh meter of the run template, stepped until its needle sweeps.
    LaunchMeter* MeterAtIdle() {
        // The previous run is destroyed and a frame stepped before the new one is built, so a key
        // press meets a single meter and nothing carries over from the last case.
        zx::Scene& scene = zx::Scene::Get();
        if (run != nullptr) {
            scene.Destroy(run);
            Step(1);
        }
        run = scene.CreateObject("Engine");
        scene.BeginConstruction();
        LaunchMeter* meter = content::BuildPrecision(&run->transform());
        scene.EndConstruction();
        meter->Init();
        Step(40);
        EXPECT_EQ(meter->currentState, LaunchMeter::Idle);
        return meter;
    }

    /// One frame in which `key` goes down, then one in which it comes up.
    void Press(zx::Key key) {
        // The scene runs a frame for the press alone. The release is just recorded in the input,
        // which leaves the key up before the next press.
        zx::Input::BeginFrame();
        zx::Input::SetKey(key, true);
        zx::Scene::Get().Frame(1.0f / 60.0f);
        zx::Input::BeginFrame();
        zx::Input::SetKey(key, false);
    }

    // Root object of the current meter, null until the first MeterAtIdle call. The next call
    // destroys it, so a meter pointer from an earlier call must not be kept.
    zx::SceneObject* run = nullptr;
};

TEST_F(PrecisionKeysTest, SpaceAndEnterTapThePanelOtherKeysDoNot) {
    struct Case {
        zx::Key key;
        bool taps;
    };
    const Case cases[] = {{zx::Key::Space, true},
                          {zx::Key::Return, true},
                          {zx::Key::A, false},
                          {zx::Key::Escape, false}};
    for (const Case& c : cases) {
        // A tap leaves the meter Locked with its input off, so every key needs a fresh one.
        LaunchMeter* meter = MeterAtIdle();
        Press(c.key);
        EXPECT_EQ(meter->currentState, c.taps ? LaunchMeter::Locked : LaunchMeter::Idle)
            << static_cast<int>(c.key);
        // A tap goes the way a finger's does: the touch area stops taking input.
        EXPECT_EQ(meter->tcInput->isInputEnabled, !c.taps) << static_cast<int>(c.key);
    }
}

TEST_F(PrecisionKeysTest, TheKeyReachesThePanelOnlyWhereAFingerCould) {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* menuObject = scene.CreateObject("MenuManager");
    auto* menus = menuObject->AddComponent<MenuManager>();
    auto* popups = menuObject->AddComponent<PopupManager>();
    menus->popupManager = popups;
    menus->currentState = MenuManager::Idle;
    menus->SetEnabled(false);  // its states are set by hand here
    auto* somePopup = scene.CreateObject("Popup")->AddComponent<Popup>();

    // One obstacle: arrange puts it in place once the meter is idle, and restore removes what
    // outlives that meter. The first two cases change the meter itself, which the next MeterAtIdle
    // replaces, so their restore is empty.
    struct Case {
        const char* name;
        std::function<void(LaunchMeter&)> arrange;
        std::function<void()> restore;
    };
    const Case cases[] = {
        {"the tutorial holds the meter", [](LaunchMeter& m) { m.TutorialSetInputEnabled(false); },
         [] {}},
        {"a menu button hid the meter", [](LaunchMeter& m) { m.IdleStateHide(); }, [] {}},
        {"a sub-menu is on screen",
         [menus](LaunchMeter&) { menus->activeSubMenuIndex = MenuManager::kSubIdxOptions; },
         [menus] { menus->activeSubMenuIndex = MenuManager::kSubIdxNone; }},
        {"a menu transition is under way",
         [menus](LaunchMeter&) { menus->currentState = MenuManager::TransitionOut; },
         [menus] { menus->currentState = MenuManager::Idle; }},
        {"a popup lies in front",
         [popups, somePopup](LaunchMeter&) { popups->popupList.emplace_back(somePopup); },
         [popups] { popups->popupList.clear(); }},
    };
    for (const Case& c : cases) {
        LaunchMeter* meter = MeterAtIdle();
        c.arrange(*meter);
        Press(zx::Key::Space);
        // Two more frames give a late reaction time to show before the state is checked.
        Step(2);
        EXPECT_EQ(meter->currentState, LaunchMeter::Idle) << c.name;
        c.restore();
    }
    // With nothing in the way the same key launches.
    LaunchMeter* meter = MeterAtIdle();
    // This is the control for the cases above: it shows that the key does work in this setup, so
    // the Idle results came from the obstacles. It would also fail if a restore had left a menu or
    // popup in the way.
    Press(zx::Key::Space);
    EXPECT_EQ(meter->currentState, LaunchMeter::Locked);
}

}  // namespace
