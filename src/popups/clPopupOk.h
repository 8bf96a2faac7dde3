/*
 * Adds one button and its label to the buttonless popup; the setters fill in whatever parts the
 * template linked.
 */
#pragma once
// A message box with one button (type 0: the tutorial reset notice).

#include "core/Notifications.h"
#include "menus/clMenuTouchComponent.h"
#include "popups/clPopupNoButtons.h"

class clPopupOk : public clPopupNoButtons {
public:
    zx::Ref<clMenuTouchComponent> buttonA;
    zx::Ref<zx::TextMesh> buttonAText;

    void SetButtonAText(const std::string& textString) override {
        SetText(buttonAText, textString);
    }
    void SetButtonANotification(NotificationName notificationName) override {
        WireButton(buttonA, notificationName);
    }

protected:
    // Each popup class extends its base's check this way, so a missing part at one level fails the
    // whole popup.
    bool HasAllParts() const override {
        return clPopupNoButtons::HasAllParts() && buttonA && buttonAText;
    }
};
