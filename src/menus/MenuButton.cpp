#include "menus/MenuButton.h"

#include "core/GameRegistry.h"
#include "core/GameState.h"
#include "menus/MenuView.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/SceneObject.h"

void MenuButton::Awake() {
    pTransform = &transform();
    if (MenuView* menuCamera = GameRegistry::pMenuCamera.script()) {
        pCamera = menuCamera->pCamera.get();
    }
}

void MenuButton::Start() {
    pControl.pType = zx::Input::IsDesktopDevice() ? ControlType::Mouse : ControlType::Touch;
    pControl.pState = ControlState::Null;
    pEnabled = true;
}

bool MenuButton::PointInArea(const glm::vec2& screenPoint) const {
    zx::Camera* view = pCamera.get();
    zx::Collider2D* own = gameObject().GetComponent<zx::Collider2D>();
    if (view == nullptr || own == nullptr) {
        return false;
    }
    const glm::vec3 world = view->ScreenToWorldPoint({screenPoint, 0.0f});
    return zx::Physics2D::OverlapPoint({world.x, world.y}) == own;
}

void MenuButton::mInput() {
    if (!pEnabled || !GameState::pGame.pRunning) {
        return;
    }
    if (pControl.pType == ControlType::Touch) {
        if (zx::Input::touchCount() == 0) {
            return;
        }
        const zx::Touch touch = zx::Input::GetTouch(0);
        const bool inside = PointInArea(touch.position);
        switch (touch.phase) {
            case zx::TouchPhase::Began:
                if (inside && pControl.pState != ControlState::Down) {
                    SetInputControl(ControlState::Down);
                }
                break;
            case zx::TouchPhase::Moved:
            case zx::TouchPhase::Stationary:
                if (!inside && pControl.pState != ControlState::Null) {
                    SetInputControl(ControlState::Null);
                }
                break;
            case zx::TouchPhase::Ended:
            case zx::TouchPhase::Canceled:
                SetInputControl(inside && pControl.pState == ControlState::Down
                                    ? ControlState::Up
                                    : ControlState::Null);
                break;
        }
        return;
    }
    if (zx::Input::GetMouseButtonDown(0)) {
        SetInputControl(PointInArea(zx::Input::mousePosition()) ? ControlState::Down
                                                                : ControlState::Null);
    } else if (zx::Input::GetMouseButtonUp(0)) {
        const bool inside = PointInArea(zx::Input::mousePosition());
        SetInputControl(inside && pControl.pState == ControlState::Down ? ControlState::Up
                                                                        : ControlState::Null);
    }
}

void MenuButton::SetInputControl(ControlState aState) {
    switch (aState) {
        case ControlState::Null:
            pControl.pState = ControlState::Null;
            transform().SetLocalScale(kButtonNormalStateScale);
            return;
        case ControlState::Up:
            if (pControl.pState != ControlState::Down) {
                return;
            }
            pControl.pState = ControlState::Up;
            transform().SetLocalScale(kButtonNormalStateScale);
            if (OnEventUp) {
                OnEventUp();
            }
            break;
        case ControlState::Down:
            if (pControl.pState == ControlState::Down) {
                return;
            }
            pControl.pState = ControlState::Down;
            transform().SetLocalScale(kButtonPressStateScale);
            if (OnEventDown) {
                OnEventDown();
            }
            break;
    }
    if (OnEvent) {
        OnEvent(aState);
    }
}
