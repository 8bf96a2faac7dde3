/*
 * Adds a button with its label to the captioned message box.
 */
#pragma once
// A message box with one button (type 0: the tutorial reset notice).

#include "core/Notifications.h"
#include "menus/MenuTouch.h"
#include "popups/MessagePopup.h"

class OkPopup : public MessagePopup {
public:
    zx::Ref<MenuTouch> buttonA;
    zx::Ref<zx::TextMesh> buttonAText;

    void SetButtonAText(const std::string& textString) override {
        SetText(buttonAText, textString);
    }
    void SetButtonANotification(NotificationName notificationName) override {
        WireButton(buttonA, notificationName);
    }

protected:
    // MessagePopup::Start calls this virtual, so the button and its label are checked without a
    // Start of their own here.
    bool HasAllParts() const override {
        return MessagePopup::HasAllParts() && buttonA && buttonAText;
    }
};
