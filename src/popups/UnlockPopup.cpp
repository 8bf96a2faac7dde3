/*
 * Plays the unlock sound, dresses the ball in its skin material and holds the buttons back until
 * kButtonsDelay has passed, while listening for two share notifications. Awake registers with the
 * bus and sets isActive; Start sets up what is seen and resets the clock that Update advances.
 * Leave undoes Awake's part once, whether cleanup or destruction comes first.
 */
#include "popups/UnlockPopup.h"

#include "core/GameDefs.h"
#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "platform/Time.h"
#include "sound/SoundManager.h"

namespace {

constexpr NotificationName kNtfShare = Ntf::NTF_UNLOCK_CHAR_SHARE;
constexpr NotificationName kNtfShareGrabDone = Ntf::NTF_UNLOCK_POPUP_SHARE_GRAB_DONE;

// Empty references are skipped, so one lost object does not keep the others from switching.
void SetAllActive(const std::vector<zx::Ref<zx::SceneObject>>& objects, bool active) {
    for (const zx::Ref<zx::SceneObject>& ref : objects) {
        if (zx::SceneObject* object = ref.get()) {
            object->SetActive(active);
        }
    }
}

}  // namespace

void UnlockPopup::Awake() {
    isActive = true;
    NotificationBus::AddObserver(this, kNtfShare);
    NotificationBus::AddObserver(this, kNtfShareGrabDone);
    observing_ = true;
}

void UnlockPopup::Start() {
    CheckParts({static_cast<bool>(pivot)});
    if (SoundManager* sound = GameRegistry::soundManager.get()) {
        sound->PlaySound(GameDefs::kSoundUnlockChar, 0.0f, 100.0f);
    }
    if (zx::SceneObject* b = ball.get()) {
        zx::MeshRenderer* renderer = b->GetComponent<zx::MeshRenderer>();
        if (renderer != nullptr && skinMaterialSource) {
            skinMaterialSource(BallToBeUnlockedIndex, *renderer);
        }
    }
    SetAllActive(buttonsToActivate, false);
    elapsedTime = 0.0f;
}

void UnlockPopup::Update() {
    // This override replaces the base Update, so without the call the auto-dismiss clock would
    // stand still.
    Popup::Update();
    // A negative time means the buttons have already been shown; Start sets 0, and the reveal
    // below sets -1 so that it happens once.
    if (elapsedTime < 0.0f) {
        return;
    }
    elapsedTime += zx::Time::MenuDeltaTime();
    if (elapsedTime > kButtonsDelay) {
        if (MenuPosition* left = pivotLeft.get()) {
            left->SpringToShowingPosition(0.0f);
        }
        if (MenuPosition* right = pivotRight.get()) {
            right->SpringToShowingPosition(0.0f);
        }
        SetAllActive(buttonsToActivate, true);
        elapsedTime = -1.0f;
    }
}

void UnlockPopup::WillCleanup() {
    Leave();
}

void UnlockPopup::OnDestroy() {
    // The bus drops dead observers by itself; waking it here could build a new
    // center in the middle of a scene reset.
    if (NotificationBus::instance) {
        // Does nothing when WillCleanup has already left, because observing_ is false by then.
        Leave();
    } else if (observing_) {
        observing_ = false;
        isActive = false;
    }
}

void UnlockPopup::Leave() {
    if (!observing_) {
        return;
    }
    observing_ = false;
    NotificationBus::RemoveObserver(this, kNtfShare);
    NotificationBus::RemoveObserver(this, kNtfShareGrabDone);
    isActive = false;
}

const zx::MessageTable* UnlockPopup::GetMessageTable() const {
    static const zx::MessageTable table = MakeNotificationTable<UnlockPopup>(
        nullptr, {{kNtfShare, &UnlockPopup::OnUnlockCharShare},
                  {kNtfShareGrabDone, &UnlockPopup::OnUnlockPopupShareGrabDone}});
    return &table;
}
