#pragma once
// A menu button: a touch or mouse press on the object's 2D collider becomes
// notifications on the bus; the button grows while pressed and clicks.
//
// A finger posts touch-down when it lands and touch-up when it lifts on the
// button in a later frame; sliding off cancels the press without a touch-up.
// A mouse click posts touch-up in the first frame the button is no longer
// held, if the pointer was on the button in the last frame it was held; a
// pointer that slides off while held cancels the press, like a finger. The
// point query answers with the collider nearest the camera, so a button is
// only pressed where nothing lies in front of it. No input is taken while a
// swipe control holds the finger.
//
// A press has to begin on the button: a finger or mouse button already held
// when a button slides in under it does not press it. Once begun, a press
// belongs to its button until the finger lifts or slides off it: a popup that
// opens over the button in the meantime does not take it. The buttons of a
// sub-menu that the menu manager has sent out stop answering at once.

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Notifications.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class MenuTouch : public zx::Component {
public:
    enum RollOverType : int32_t {
        Scale = 0,    ///< grow to rolloverScale while pressed
        Texture = 1,  ///< no change of look
    };

    static constexpr const char* kHashtableStr = "dataStr";
    static constexpr const char* kHashtableStr2 = "dataStr2";

    bool useGameCamera = false;
    zx::Ref<zx::Camera> camera;
    glm::vec3 originalScale{1.0f};
    glm::vec3 rolloverScale{1.1f};
    bool isInputEnabled = true;  ///< mirrored into the collider's enabled flag
    bool previousInputEnableState = true;
    bool rolloverEnabled = true;
    RollOverType rollOverType = Scale;
    bool isRollOverStateOn = false;  ///< the button is pressed
    bool touchEventsEnabled = false;
    NotificationName touchDownNotification;
    NotificationName touchUpNotification;
    std::string touchNotificationHash;  ///< data is attached only when this is not empty
    std::string touchNotificationHash2;
    bool soundOnTouchDown = true;
    int32_t touchDownSoundID = 0;
    bool requestWasByMouseClick = false;
    bool debugTouchUp = false;
    glm::vec2 lastTouchPosition{-5000.0f, 5000.0f};  ///< world point of the last hit

    void SetInputEnabled(bool state);
    void RestorePreviousInputState();

    void Awake() override;
    void Update() override;

private:
    /// True when the point query at the screen point answers with this button's collider.
    bool HitAt(const glm::vec2& screenPoint, glm::vec2& worldPoint) const;
    bool IsOwnColliderAt(const glm::vec2& worldPoint) const;
    /// True when the screen point lies on this button's own shape, whatever
    /// has opened in front of it since the press began.
    bool StillOn(const glm::vec2& screenPoint, glm::vec2& worldPoint) const;
    void PostTouch(NotificationName name);
    /// True when the nearest sub-menu above this button is on its way out.
    bool IsInLeavingSubMenu() const;
    /// Drops a press quietly: the button lets go without posting touch-up.
    void ReleaseWithoutTouchUp();

    zx::Ref<zx::Collider2D> collider_;
    bool touchBeganHere_ = false;  ///< the held finger landed on this button
    bool mouseBeganHere_ = false;  ///< the held mouse button went down on this button
    int64_t lastTouchFrame_ = -2;  ///< the last frame this button saw a finger
};
