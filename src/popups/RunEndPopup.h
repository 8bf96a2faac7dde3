#pragma once
// The popup that pays a finished run's money (type 16). It shows the run's
// score in the one money format and, in one line, why the run ended; only
// button A ("collect", result 0) can close it. Button B has no job here: it
// takes no input and stays out of sight. The idle economy pays on result 0.

#include <glm/vec4.hpp>

#include "core/Notifications.h"
#include "menus/MenuTouch.h"
#include "platform/Ref.h"
#include "platform/TextMesh.h"
#include "popups/Popup.h"

class RunEndPopup : public Popup {
public:
    zx::Ref<zx::TextMesh> txtYouEarned;
    zx::Ref<zx::TextMesh> txtAmount;
    zx::Ref<zx::TextMesh> txtThisRun;
    zx::Ref<MenuTouch> buttonA;
    zx::Ref<zx::TextMesh> buttonAText;
    zx::Ref<MenuTouch> buttonB;
    zx::Ref<zx::TextMesh> buttonBText;
    zx::Ref<zx::TextMesh> txtReason;  ///< why the run ended
    /// Open from its start-up to its cleanup; offline earnings wait while it is.
    static inline bool isActive = false;
    /// The tint of the button that cannot be pressed.
    static constexpr glm::vec4 kDisabledTint{0.42f, 0.45f, 0.55f, 1.0f};

    /// The one line for a run that ended for `reason` (PlayerCraft::EndReason); empty
    /// for a reason it does not know.
    static const char* ReasonText(int32_t reason);

    void SetButtonANotification(NotificationName notificationName) override {
        WireButton(buttonA, notificationName);
    }
    void SetButtonBNotification(NotificationName notificationName) override {
        WireButton(buttonB, notificationName);
    }
    void WillCleanup() override;

    void Awake() override;
    void Start() override;
    /// Also when the popup goes without a cleanup (a scene reset), so the economy
    /// never waits on a popup that is gone.
    void OnDestroy() override;
};
