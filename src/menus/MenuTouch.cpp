/*
 * Turns the first touch, and on desktop mouse button 0, into touch-down and touch-up
 * notifications, with a change of scale and a sound. Each Update boils both inputs down to `hit`
 * (a press that began here is still on the shape) and `ended` (the finger lifts now), then
 * compares `hit` with isRollOverStateOn, the state of the frame before, to tell a new press, a
 * lift and a release apart. Awake has to come first, since it finds the camera and collider and
 * records the resting scale that a release restores.
 */
#include "menus/MenuTouch.h"

#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/SwipeCarousel.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "run/CraftCamera.h"
#include "sound/SoundManager.h"

void MenuTouch::Awake() {
    if (useGameCamera) {
        CraftCamera* main = GameRegistry::mainCamera.script();
        camera = main != nullptr ? main->camera.get() : nullptr;
    } else {
        camera = MenuManager::MenuCamera();
    }
    if (!camera) {
        zx::Log::Line("ERROR: No Menu Camera Found!");
    }
    isRollOverStateOn = false;
    originalScale = transform().localScale();
    // Replaces whatever rolloverScale was set to: a resting scale of (2, 2, 1) gives (2.2, 2.2,
    // 1.1).
    rolloverScale = originalScale * 1.1f;
    requestWasByMouseClick = false;
    lastTouchPosition = {-5000.0f, 5000.0f};
    previousInputEnableState = isInputEnabled;
    collider_ = gameObject().GetComponent<zx::Collider2D>();
    if (!collider_) {
        zx::Log::Line("ERROR: clMenuTouchComponent needs a 2D collider on " + gameObject().name());
        return;
    }
    collider_->SetEnabled(isInputEnabled);
}

void MenuTouch::SetInputEnabled(bool state) {
    // Saved before the new state overwrites it, and just one step deep: after two calls with false
    // the remembered state is false too, so RestorePreviousInputState leaves the button disabled.
    previousInputEnableState = isInputEnabled;
    isInputEnabled = state;
    if (zx::Collider2D* c = collider_.get()) {
        c->SetEnabled(isInputEnabled);
    }
}

void MenuTouch::RestorePreviousInputState() {
    isInputEnabled = previousInputEnableState;
    if (zx::Collider2D* c = collider_.get()) {
        c->SetEnabled(isInputEnabled);
    }
}

bool MenuTouch::IsInLeavingSubMenu() const {
    // The walk starts at the button's own object and stops at the first Menu found, so a Menu
    // further up is not asked. A button with no Menu above it counts as staying.
    for (const zx::Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (const Menu* menu = t->gameObject().GetComponent<Menu>()) {
            return menu->IsLeaving();
        }
    }
    return false;
}

void MenuTouch::ReleaseWithoutTouchUp() {
    touchBeganHere_ = false;
    // With frame counts from 0 up, -2 cannot equal frameCount - 1, so the next finger is not taken
    // for one seen in the last frame.
    lastTouchFrame_ = -2;
    mouseBeganHere_ = false;
    requestWasByMouseClick = false;
    if (isRollOverStateOn) {
        isRollOverStateOn = false;
        if (rolloverEnabled && rollOverType == Scale) {
            transform().SetLocalScale(originalScale);
        }
    }
}

bool MenuTouch::IsOwnColliderAt(const glm::vec2& worldPoint) const {
    return collider_ && zx::Physics2D::OverlapPoint(worldPoint) == collider_.get();
}

// Used to begin a press, while StillOn keeps it going. Both write worldPoint even when they answer
// false, so the caller copies it to lastTouchPosition only after a true result; without a camera
// it is left untouched.
bool MenuTouch::HitAt(const glm::vec2& screenPoint, glm::vec2& worldPoint) const {
    zx::Camera* view = camera.get();
    if (view == nullptr) {
        return false;
    }
    const glm::vec3 world = view->ScreenToWorldPoint({screenPoint, 0.0f});
    worldPoint = {world.x, world.y};
    return IsOwnColliderAt(worldPoint);
}

bool MenuTouch::StillOn(const glm::vec2& screenPoint, glm::vec2& worldPoint) const {
    zx::Camera* view = camera.get();
    if (view == nullptr || !collider_) {
        return false;
    }
    const glm::vec3 world = view->ScreenToWorldPoint({screenPoint, 0.0f});
    worldPoint = {world.x, world.y};
    return collider_->OverlapPoint(worldPoint);
}

void MenuTouch::PostTouch(NotificationName name) {
    if (name.Empty()) {
        return;
    }
    // The first string decides alone: when it is empty, touchNotificationHash2 is not sent either.
    if (touchNotificationHash.empty()) {
        NotificationBus::PostNotification(this, name);
        return;
    }
    NotificationBus::PostNotification(this, name,
                                      Hashtable{{kHashtableStr, touchNotificationHash},
                                                {kHashtableStr2, touchNotificationHash2}});
}

void MenuTouch::Update() {
    if (!isInputEnabled || !collider_ || SwipeCarousel::SwipeControlHasInputLock()) {
        return;
    }
    if (IsInLeavingSubMenu()) {
        // A sub-menu that is animating out still lies under the pointer for a moment;
        // its buttons must not answer any more.
        ReleaseWithoutTouchUp();
        return;
    }
    bool hit = false;
    bool ended = false;
    glm::vec2 world{0.0f};
    // Has to be read before lastTouchFrame_ is set to the current frame below. In frame 42 it is
    // true if the button saw a finger in frame 41.
    const bool touchSeenLastFrame = lastTouchFrame_ == zx::Time::frameCount - 1;
    if (zx::Input::touchCount() > 0) {
        const zx::Touch touch = zx::Input::GetTouch(0);
        lastTouchFrame_ = zx::Time::frameCount;
        // A finger that lands and lifts within one frame is reported as ended only.
        const bool landedNow = touch.phase == zx::TouchPhase::Began ||
                               (touch.phase == zx::TouchPhase::Ended && !touchSeenLastFrame);
        if (landedNow) {
            // A press belongs to the button the finger landed on, not to one that
            // slides in under a finger already held down.
            touchBeganHere_ = HitAt(touch.position, world);
        }
        if (touchBeganHere_ && touch.phase != zx::TouchPhase::Canceled &&
            StillOn(touch.position, world)) {
            hit = true;
            lastTouchPosition = world;
            ended = touch.phase == zx::TouchPhase::Ended;
        }
        // Cleared after the test above, so the frame in which the finger lifts can still count as
        // a hit and set `ended`.
        if (touch.phase == zx::TouchPhase::Ended || touch.phase == zx::TouchPhase::Canceled) {
            touchBeganHere_ = false;
        }
    } else {
        touchBeganHere_ = false;
    }
    if (zx::Input::IsDesktopDevice()) {
        if (!zx::Input::GetMouseButton(0)) {
            mouseBeganHere_ = false;
        } else {
            if (zx::Input::GetMouseButtonDown(0)) {
                mouseBeganHere_ = HitAt(zx::Input::mousePosition(), world);
            }
            if (mouseBeganHere_ && StillOn(zx::Input::mousePosition(), world)) {
                hit = true;
                // Tells the release branch below that touch-up is still owed; a finger's touch-up
                // is posted in the frame it lifts.
                requestWasByMouseClick = true;
                lastTouchPosition = world;
            }
        }
    }
    // Posts even when touchEventsEnabled is off, unlike the real presses below.
    if (debugTouchUp) {
        debugTouchUp = false;
        PostTouch(touchUpNotification);
    }

    const bool scales = rolloverEnabled && rollOverType == Scale;
    // This branch comes first, so a finger that lands and lifts within one frame posts touch-down
    // alone. A button with touchEventsEnabled off still grows here but stays silent.
    if (hit && !isRollOverStateOn) {
        isRollOverStateOn = true;
        if (scales) {
            transform().SetLocalScale(rolloverScale);
        }
        if (touchEventsEnabled) {
            PostTouch(touchDownNotification);
            SoundManager* sound = GameRegistry::soundManager.get();
            if (soundOnTouchDown && sound != nullptr) {
                sound->PlaySound(touchDownSoundID, 0.0f, 100.0f);
            }
        }
    } else if (hit && ended) {
        // isRollOverStateOn stays set in this frame; the next one without a hit takes the branch
        // below and restores the scale.
        if (touchEventsEnabled) {
            PostTouch(touchUpNotification);
        }
    } else if (!hit && isRollOverStateOn) {
        isRollOverStateOn = false;
        if (scales) {
            transform().SetLocalScale(originalScale);
        }
        if (requestWasByMouseClick) {
            requestWasByMouseClick = false;
            // Only a release over the button is a click. A pointer that slides off
            // while the button is still held cancels the press, as a finger does.
            const bool released = !zx::Input::GetMouseButton(0);
            // In the release frame `hit` is already false, so the point of the last held frame is
            // tested against the collider as it lies now. For a button held in frames 10 to 14,
            // touch-down goes out in frame 10 and touch-up in frame 15.
            if (touchEventsEnabled && released && collider_->OverlapPoint(lastTouchPosition)) {
                PostTouch(touchUpNotification);
            }
        }
    }
}
