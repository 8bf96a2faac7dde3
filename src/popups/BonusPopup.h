#pragma once
// The popup that pays the bonus of a run that reached the profit target
// (type 18). The bonus is credited and saved when the popup opens, so leaving
// the game early never costs it; the button appears after one second. Its
// result makes the idle economy open the end-run popup.

#include <cstdint>
#include <vector>

#include "core/Notifications.h"
#include "menus/MenuTouch.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/TextMesh.h"
#include "popups/Popup.h"

class BonusPopup : public Popup {
public:
    /// Seconds before the button shows.
    static constexpr float kButtonsDelay = 1.0f;

    zx::Ref<zx::TextMesh> caption;
    zx::Ref<zx::TextMesh> message;
    zx::Ref<MenuTouch> buttonA;
    /// The bonus credited when the popup opens; the idle economy sets it before the request.
    static inline int64_t bonusValue = 0;
    std::vector<zx::Ref<zx::SceneObject>> buttonsToActivate;
    /// Seconds since the popup opened; -1 once the buttons show.
    float elapsedTime = 0.0f;

    void SetButtonANotification(NotificationName notificationName) override {
        WireButton(buttonA, notificationName);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
};
