/*
 * Adds a second button to the message box: the inherited setters serve A, the ones here serve B.
 */
#pragma once
// A question with two answers (type 1): A posts result 0, B result 1.

#include "core/Notifications.h"
#include "popups/clPopupOk.h"

class clPopupYesNo : public clPopupOk {
public:
    zx::Ref<clMenuTouchComponent> buttonB;
    zx::Ref<zx::TextMesh> buttonBText;

    void SetButtonBText(const std::string& textString) override {
        SetText(buttonBText, textString);
    }
    void SetButtonBNotification(NotificationName notificationName) override {
        WireButton(buttonB, notificationName);
    }

protected:
    // Calls the base check first, so A's parts and those of the buttonless popup are required too.
    bool HasAllParts() const override { return clPopupOk::HasAllParts() && buttonB && buttonBText; }
};
