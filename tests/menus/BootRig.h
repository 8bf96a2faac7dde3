#pragma once
// The real game booted in-process to its main menu, for the tests of screens
// that are reached through it: every template registered, 1/60 s frames, keys
// and GUI clicks fed between the frame's input reset and the frame.

#include <functional>
#include <string>

#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "scenario/GameRig.h"

namespace zxtest {

class BootRig : public GameRig {
protected:
    static constexpr int kMenuFrameLimit = 120;

    void SetUp() override {
        GameRig::SetUp();
        if (!HasFatalFailure()) {
            BootToMainMenu();
        }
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
