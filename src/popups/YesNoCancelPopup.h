/*
 * Adds a third button to the two-answer popup: the inherited setters still serve A and B, while
 * the ones here serve C.
 */
#pragma once
// A question with three answers (type 2): A 0, B 1, C 2.

#include "core/Notifications.h"
#include "popups/YesNoPopup.h"

class YesNoCancelPopup : public YesNoPopup {
public:
    zx::Ref<MenuTouch> buttonC;
    zx::Ref<zx::TextMesh> buttonCText;

    void SetButtonCText(const std::string& textString) override {
        SetText(buttonCText, textString);
    }
    void SetButtonCNotification(NotificationName notificationName) override {
        WireButton(buttonC, notificationName);
    }

protected:
    // Builds on the two-answer check, so a template without C's button or label counts as
    // incomplete.
    bool HasAllParts() const override {
        return YesNoPopup::HasAllParts() && buttonC && buttonCText;
    }
};
