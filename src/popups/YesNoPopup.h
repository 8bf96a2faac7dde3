#pragma once
// A question with two answers (type 1): A posts result 0, B result 1.

#include "core/Notifications.h"
#include "popups/OkPopup.h"

class YesNoPopup : public OkPopup {
public:
    zx::Ref<MenuTouch> buttonB;
    zx::Ref<zx::TextMesh> buttonBText;

    void SetButtonBText(const std::string& textString) override {
        SetText(buttonBText, textString);
    }
    void SetButtonBNotification(NotificationName notificationName) override {
        WireButton(buttonB, notificationName);
    }

protected:
    bool HasAllParts() const override { return OkPopup::HasAllParts() && buttonB && buttonBText; }
};
