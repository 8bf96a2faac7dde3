#pragma once
// The base of every popup script. The popup manager creates the popup from its
// template, places it in depth, wires its buttons through the virtual setters
// below and closes it on any button press; a kind overrides the setters for
// which its template has a text or a button. Setters a kind does not override
// do nothing, so a request's texts for them are ignored.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/Notifications.h"
#include "menus/MenuPosition.h"
#include "menus/MenuTouch.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TextMesh.h"
#include "util/FadeShadow.h"

class PopupManager;

class Popup : public zx::Component {
public:
    zx::Ref<PopupManager> managerRef;  ///< set at creation; cleared at cleanup
    int32_t popupType = -1;
    int32_t popupID = -1;
    float zOrder = 0.0f;                      ///< depth; smaller is nearer the camera
    NotificationName resultNotificationName;  ///< posted when a button closes it; empty for none
    bool autoDismiss = false;
    float autoDismissTime = 0.0f;         ///< seconds
    float autoDismissElapsedTime = 0.0f;  ///< seconds counted so far
    zx::Ref<FadeShadow> shadowInstance;
    /// The root pivot; its showing and hidden depths follow zOrder.
    zx::Ref<MenuPosition> pivot;

    // --- what a kind shows -------------------------------------------------------------
    virtual void SetCaption(const std::string& /*captionString*/) {}
    virtual void SetMessage(const std::string& /*textString*/) {}
    virtual void SetButtonAText(const std::string& /*textString*/) {}
    virtual void SetButtonBText(const std::string& /*textString*/) {}
    virtual void SetButtonCText(const std::string& /*textString*/) {}
    virtual void SetButtonDText(const std::string& /*textString*/) {}
    // Wiring a button: its touch-up posts `notificationName` with this popup's id as its data.
    virtual void SetButtonANotification(NotificationName /*notificationName*/) {}
    virtual void SetButtonBNotification(NotificationName /*notificationName*/) {}
    virtual void SetButtonCNotification(NotificationName /*notificationName*/) {}
    virtual void SetButtonDNotification(NotificationName /*notificationName*/) {}
    virtual void SetButtonInputBlockerNotification(const std::string& /*notificationName*/) {}
    virtual void SetButtonSelfCancelNotification(const std::string& /*notificationName*/) {}
    /// Called just before the popup is destroyed.
    virtual void WillCleanup() {}

    // --- placing and closing -------------------------------------------------------------
    /// The popup's depth; the root object takes it at once, the pivot when it next places
    /// itself.
    void SetZorder(float value);
    /// Puts the manager's dimming overlay one depth unit behind the popup.
    void AttachShadow();
    /// WillCleanup, then the overlay fades out (it removes itself afterwards).
    void Cleanup();

    void Update() override;

protected:
    /// The text component shows `text` unchanged (nothing when the part is missing).
    static void SetText(const zx::Ref<zx::TextMesh>& target, const std::string& text);
    /// The button posts `notificationName` on touch-up with popupID in decimal as its data.
    void WireButton(const zx::Ref<MenuTouch>& button, NotificationName notificationName);
    /// Logs the missing-parts line when any of `present` is false; true when all are there.
    bool CheckParts(std::initializer_list<bool> present) const;
    /// Draws the text half a font pixel smaller (the longer German labels need it).
    static void ReduceFontSizeByHalf(const zx::Ref<zx::TextMesh>& target);
};
