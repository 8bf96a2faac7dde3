/*
 * Turns touch or mouse input into a press state for one button and runs callbacks as that state
 * changes. Start picks the device, mInput reads it and asks mPointInArea whether the pointer is on
 * the button, and mSetInputControl stores the outcome, sets the scale and calls the handlers. A
 * click is a Down followed by an Up; any other ending falls back to Null.
 */
#include "menus/clButton.h"

#include "core/clGameData.h"
#include "core/clGameRefs.h"
#include "menus/clMenuCamera.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/SceneObject.h"

void clButton::Awake() {
    pTransform = &transform();
    if (clMenuCamera* menuCamera = clGameRefs::pMenuCamera.script()) {
        pCamera = menuCamera->pCamera.get();
    }
}

void clButton::Start() {
    pControl.pType = zx::Input::IsDesktopDevice() ? enControlType::Mouse : enControlType::Touch;
    pControl.pState = enControlState::Null;
    pEnabled = true;
}

// The collider found at the point must be this button's own: if the query returns another object's
// collider there, the button counts as missed.
bool clButton::mPointInArea(const glm::vec2& screenPoint) const {
    zx::Camera* camera = pCamera.get();
    zx::Collider2D* own = gameObject().GetComponent<zx::Collider2D>();
    if (camera == nullptr || own == nullptr) {
        return false;
    }
    const glm::vec3 world = camera->ScreenToWorldPoint({screenPoint, 0.0f});
    return zx::Physics2D::OverlapPoint({world.x, world.y}) == own;
}

void clButton::mInput() {
    if (!pEnabled || !clGameData::pGame.pRunning) {
        return;
    }
    if (pControl.pType == enControlType::Touch) {
        if (zx::Input::touchCount() == 0) {
            return;
        }
        const zx::Touch touch = zx::Input::GetTouch(0);
        const bool inside = mPointInArea(touch.position);
        switch (touch.phase) {
            case zx::TouchPhase::Began:
                if (inside && pControl.pState != enControlState::Down) {
                    mSetInputControl(enControlState::Down);
                }
                break;
            case zx::TouchPhase::Moved:
            case zx::TouchPhase::Stationary:
                // Sliding off drops the press, and sliding back does not restore it, because for
                // touch only Began leads to Down.
                if (!inside && pControl.pState != enControlState::Null) {
                    mSetInputControl(enControlState::Null);
                }
                break;
            case zx::TouchPhase::Ended:
            case zx::TouchPhase::Canceled:
                mSetInputControl(inside && pControl.pState == enControlState::Down
                                     ? enControlState::Up
                                     : enControlState::Null);
                break;
        }
        return;
    }
    // Unlike touch, a held mouse is not tracked between press and release: dragging out and back
    // in still ends as Up.
    if (zx::Input::GetMouseButtonDown(0)) {
        mSetInputControl(mPointInArea(zx::Input::mousePosition()) ? enControlState::Down
                                                                  : enControlState::Null);
    } else if (zx::Input::GetMouseButtonUp(0)) {
        const bool inside = mPointInArea(zx::Input::mousePosition());
        mSetInputControl(inside && pControl.pState == enControlState::Down ? enControlState::Up
                                                                           : enControlState::Null);
    }
}

void clButton::mSetInputControl(enControlState aState) {
    switch (aState) {
        // Returns before mOnEvent, so a cancelled press resets the scale without telling any
        // handler.
        case enControlState::Null:
            pControl.pState = enControlState::Null;
            transform().SetLocalScale(cBUTTON_NORMAL_STATE_SCALE);
            return;
        case enControlState::Up:
            // Up is accepted from Down alone, so one press gives at most one mOnEventUp.
            if (pControl.pState != enControlState::Down) {
                return;
            }
            pControl.pState = enControlState::Up;
            transform().SetLocalScale(cBUTTON_NORMAL_STATE_SCALE);
            if (mOnEventUp) {
                mOnEventUp();
            }
            break;
        case enControlState::Down:
            if (pControl.pState == enControlState::Down) {
                return;
            }
            // The state is stored before the handlers run, so a handler that reads pState sees the
            // new value.
            pControl.pState = enControlState::Down;
            transform().SetLocalScale(cBUTTON_PRESS_STATE_SCALE);
            if (mOnEventDown) {
                mOnEventDown();
            }
            break;
    }
    if (mOnEvent) {
        mOnEvent(aState);
    }
}
