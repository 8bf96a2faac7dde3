#pragma once
// The popup that offers the money earned while the game was closed (type 17).
// The idle economy pays whichever way it closes. The template shows only
// button A: button B stays for a port with rewarded videos (double the money).

#include <cstdint>

#include "core/Notifications.h"
#include "menus/MenuTouch.h"
#include "platform/Ref.h"
#include "platform/TextMesh.h"
#include "popups/Popup.h"

class OfflineEarningsPopup : public Popup {
public:
    /// The amount offered; the idle economy sets it before the request and credits from it.
    static inline int64_t offlineEarningsBaseAmount = 0;
    zx::Ref<zx::TextMesh> txtYouEarned;
    zx::Ref<zx::TextMesh> txtAmount;
    zx::Ref<zx::TextMesh> txtWhileOffline;
    zx::Ref<MenuTouch> buttonA;
    zx::Ref<zx::TextMesh> buttonAText;
    zx::Ref<MenuTouch> buttonB;
    zx::Ref<zx::TextMesh> buttonBText;

    void SetButtonANotification(NotificationName notificationName) override {
        WireButton(buttonA, notificationName);
    }
    void SetButtonBNotification(NotificationName notificationName) override {
        WireButton(buttonB, notificationName);
    }
    void WillCleanup() override;

    void Awake() override;
    void Start() override;
};
