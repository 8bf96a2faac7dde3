#pragma once
// The newsfeed popup (type 10): the downloaded promotional picture with two
// buttons. Its result goes to the menu manager, which opens the store address
// on button A.

#include <cstdint>

#include "core/Notifications.h"
#include "menus/MenuTouch.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"
#include "popups/Popup.h"

class NewsfeedPopup : public Popup {
public:
    /// Width and height of the picture's texture, pixels.
    static constexpr int32_t kPhotoSize = 512;

    zx::Ref<zx::SpriteRenderer> newsFeedImage;
    zx::Ref<MenuTouch> buttonA;
    zx::Ref<MenuTouch> buttonB;

    void SetButtonANotification(NotificationName notificationName) override {
        WireButton(buttonA, notificationName);
    }
    void SetButtonBNotification(NotificationName notificationName) override {
        WireButton(buttonB, notificationName);
    }

    /// Shows "newsfeed.jpg" of the save folder; a missing or broken picture leaves the
    /// template's image.
    void Start() override;
};
