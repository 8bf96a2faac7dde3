/*
 * Turns raw touch or mouse input into a press button with three states. Input picks the device
 * path chosen in Start, tests the pointer with PointInArea and asks SetInputControl for a new
 * state. SetInputControl is the gate that decides whether the change is accepted, sets the scale
 * and runs the callbacks. A click therefore needs a press and a release that both hit this
 * button's collider.
 */
#include "menus/MenuButton.h"

#include "core/GameRegistry.h"
#include "core/GameState.h"
#include "menus/MenuView.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/SceneObject.h"

void MenuButton::Awake() {
    ownTransform = &transform();
    // The camera is looked up once. While it is null, PointInArea answers false and no press can
    // begin.
    if (MenuView* menuCamera = GameRegistry::menuCamera.script()) {
        camera = menuCamera->camera.get();
    }
}

void MenuButton::Start() {
    control.type = zx::Input::IsDesktopDevice() ? ControlType::Mouse : ControlType::Touch;
    control.state = ControlState::Null;
    // This overrides an Enabled(false) call made before Start.
    switchedOn = true;
}

bool MenuButton::PointInArea(const glm::vec2& screenPoint) const {
    zx::Camera* view = camera.get();
    zx::Collider2D* own = gameObject().GetComponent<zx::Collider2D>();
    if (view == nullptr || own == nullptr) {
        return false;
    }
    const glm::vec3 world = view->ScreenToWorldPoint({screenPoint, 0.0f});
    // The query answers with a single collider, so a press on a spot where another collider is
    // returned does not count for this button.
    return zx::Physics2D::OverlapPoint({world.x, world.y}) == own;
}

void MenuButton::Input() {
    if (!switchedOn || !GameState::game.running) {
        return;
    }
    if (control.type == ControlType::Touch) {
        if (zx::Input::touchCount() == 0) {
            return;
        }
        // Only the first touch is followed; further fingers have no effect on the button.
        const zx::Touch touch = zx::Input::GetTouch(0);
        const bool inside = PointInArea(touch.position);
        switch (touch.phase) {
            case zx::TouchPhase::Began:
                if (inside && control.state != ControlState::Down) {
                    SetInputControl(ControlState::Down);
                }
                break;
            case zx::TouchPhase::Moved:
            case zx::TouchPhase::Stationary:
                // Sliding off cancels the press. Sliding back on does not restore it, since Down
                // is entered from Began alone, and lifting the finger then gives Null.
                if (!inside && control.state != ControlState::Null) {
                    SetInputControl(ControlState::Null);
                }
                break;
            case zx::TouchPhase::Ended:
            case zx::TouchPhase::Canceled:
                SetInputControl(inside && control.state == ControlState::Down ? ControlState::Up
                                                                              : ControlState::Null);
                break;
        }
        return;
    }
    // The mouse path looks only at the press and the release. Unlike a finger, a held mouse may
    // leave the button and return, and the release still counts as a click.
    if (zx::Input::GetMouseButtonDown(0)) {
        SetInputControl(PointInArea(zx::Input::mousePosition()) ? ControlState::Down
                                                                : ControlState::Null);
    } else if (zx::Input::GetMouseButtonUp(0)) {
        const bool inside = PointInArea(zx::Input::mousePosition());
        SetInputControl(inside && control.state == ControlState::Down ? ControlState::Up
                                                                      : ControlState::Null);
    }
}

void MenuButton::SetInputControl(ControlState state) {
    switch (state) {
        case ControlState::Null:
            control.state = ControlState::Null;
            transform().SetLocalScale(kButtonNormalStateScale);
            // Returns before the callbacks, so a cancelled press resets the scale without telling
            // the owner.
            return;
        case ControlState::Up:
            if (control.state != ControlState::Down) {
                return;
            }
            // The state is stored before the callbacks run, so a handler that reads control.state
            // sees the new value.
            control.state = ControlState::Up;
            transform().SetLocalScale(kButtonNormalStateScale);
            if (OnEventUp) {
                OnEventUp();
            }
            break;
        case ControlState::Down:
            if (control.state == ControlState::Down) {
                return;
            }
            control.state = ControlState::Down;
            transform().SetLocalScale(kButtonPressStateScale);
            if (OnEventDown) {
                OnEventDown();
            }
            break;
    }
    // Reached after an accepted Down or Up, so the specific callback runs before this general one.
    if (OnEvent) {
        OnEvent(state);
    }
}
