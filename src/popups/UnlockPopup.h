#pragma once
// The popup that shows the unlock of a new skin (type 6): the skin on a ball,
// the sound of an unlock, and after one second its side pivots spring in and
// its button shows. While it is open the idle economy holds back its
// offline-earnings evaluation.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Notification.h"
#include "menus/MenuPosition.h"
#include "menus/MenuTouch.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "popups/Popup.h"

class UnlockPopup : public Popup {
public:
    static constexpr float kButtonsDelay = 1.0f;  ///< seconds before the pivots and button show

    zx::Ref<MenuPosition> pivotLeft;
    zx::Ref<MenuPosition> pivotRight;
    zx::Ref<zx::SceneObject> confetiPivot;
    zx::Ref<zx::TextMesh> txtCaption;
    zx::Ref<zx::TextMesh> txtShare;
    zx::Ref<MenuTouch> buttonA;
    zx::Ref<zx::SceneObject> ball;  ///< shows the skin
    zx::Ref<zx::SpriteRenderer> buttonSprite;
    std::vector<zx::Ref<zx::SceneObject>> buttonsToActivate;
    zx::Ref<zx::SceneObject> stonePivot;
    /// The product being unlocked; the shop sets it before the request.
    static inline int32_t BallToBeUnlockedIndex = -1;
    /// Open from its creation to its cleanup; offline earnings wait while it is.
    static inline bool isActive = false;
    /// Seconds since the popup opened; -1 once the pivots and the button show.
    float elapsedTime = 0.0f;

    /// Gives the ball's renderer the skin material of a product; false when there is none.
    /// The shop's skin materials fill it in; unset, the ball keeps its template look.
    static inline std::function<bool(int32_t productIndex, zx::MeshRenderer& renderer)>
        skinMaterialSource;

    void SetButtonANotification(NotificationName notificationName) override {
        WireButton(buttonA, notificationName);
    }
    void WillCleanup() override;

    // The share parts have no behaviour in this game.
    void OnUnlockCharShare() {}
    void OnUnlockPopupShareGrabDone() {}
    const zx::MessageTable* GetMessageTable() const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    /// Also when the popup goes without a cleanup (a scene reset).
    void OnDestroy() override;

private:
    void Leave();
    bool observing_ = false;
};
