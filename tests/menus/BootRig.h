#pragma once
// The real game booted in-process to its main menu, for the tests of screens
// that are reached through it: every template registered, 1/60 s frames, keys
// and GUI clicks fed between the frame's input reset and the frame.

#include <functional>
#include <string>

#include "TestSupport.h"
#include "content/Content.h"
#include "core/clGameManager.h"
#include "core/clGameRefs.h"
#include "economy/clIdleManager.h"
#include "menus/clMenuManager.h"
#include "menus/clSubMap.h"
#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "popups/clPopupBonus.h"
#include "popups/clPopupManager.h"
#include "util/clMonoBase.h"

namespace zxtest {

class BootRig : public SceneTest {
protected:
    static constexpr int kBootFrameLimit = 600;
    static constexpr int kMenuFrameLimit = 120;

    void SetUp() override {
        SceneTest::SetUp();
        ResetProcessState();
        std::string error;
        ASSERT_TRUE(zx::Resources::Init("", &error)) << error;
        zx::Templates::Clear();
        content::RegisterTemplates();
        content::BuildBootScene();
        ASSERT_TRUE(StepUntil(
            [] {
                clGameManager* flow = clGameRefs::pGameManager.get();
                return flow != nullptr && flow->pMainMenu == clGameManager::enMenuCtrl::Idle &&
                       Menus()->activeSubMenuIndex == clMenuManager::SUB_IDX_MAIN_MENU &&
                       Menus()->IsMenuIdle();
            },
            kBootFrameLimit));
    }
    void TearDown() override {
        zx::Gui::Clear();
        zx::Templates::Clear();
        SceneTest::TearDown();
        ResetProcessState();
    }

    static void ResetProcessState() {
        clSubMap::mapExploreLevel = 1;
        clSubMap::newZoneRevealedFlag = false;
        clMonoBase::pWarmUpDone = false;
        clIdleManager::idleSystemInitialized = false;
        clPopupBonus::bonusValue = 0;
    }

    static clMenuManager* Menus() { return clMenuManager::GetInstance(); }
    static clPopupManager* Popups() { return Menus()->pPopupManager.get(); }

    /// Steps until `done` holds; false when it never did within `limit` frames.
    bool StepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }

    /// Opens `slot` and waits until it rests on screen.
    bool OpenSlot(int32_t slot) {
        Menus()->RequestMenuIndex(slot);
        return StepUntil(
            [slot] {
                return Menus()->activeSubMenuIndex == slot && Menus()->IsMenuIdle() &&
                       Popups()->popupList.empty();
            },
            kMenuFrameLimit);
    }

    /// One frame in which `key` goes down; it comes up at the start of the next.
    void PressKey(zx::Key key) {
        zx::Input::BeginFrame();
        zx::Input::SetKey(key, true);
        zx::Scene::Get().Frame(1.0f / 60.0f);
        zx::Input::BeginFrame();
        zx::Input::SetKey(key, false);
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }

    /// The GUI control showing `text` in the last frame; nullptr when there is none.
    static const zx::Gui::ControlInfo* Control(const std::string& text) {
        for (const zx::Gui::ControlInfo& c : zx::Gui::LastFrameControls()) {
            if (c.text == text) {
                return &c;
            }
        }
        return nullptr;
    }

    /// A mouse click on the middle of the GUI control showing `text`: false when it
    /// is not there.
    bool ClickControl(const std::string& text) {
        const zx::Gui::ControlInfo* c = Control(text);
        if (c == nullptr) {
            return false;
        }
        const glm::vec2 gui{c->rect.x + c->rect.width * 0.5f, c->rect.y + c->rect.height * 0.5f};
        const glm::vec2 at{gui.x, 1024.0f - gui.y};
        for (bool down : {true, false}) {
            zx::Input::BeginFrame();
            zx::Input::SetMouse(at, down);
            zx::Scene::Get().Frame(1.0f / 60.0f);
        }
        // Move away so the next click starts fresh.
        zx::Input::BeginFrame();
        zx::Input::SetMouse({-100.0f, -100.0f}, false);
        zx::Scene::Get().Frame(1.0f / 60.0f);
        return true;
    }
};

}  // namespace zxtest
