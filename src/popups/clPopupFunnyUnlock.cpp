/*
 * Presents an unlocked skin and keeps isActive true for as long as the popup lives. Awake raises
 * the flag and registers two share observers, Start dresses the ball and hides the buttons, and
 * Update reveals them once the delay has passed. WillCleanup and OnDestroy both end in the same
 * clearing of state, guarded by observing_.
 */
#include "popups/clPopupFunnyUnlock.h"

#include "core/clGameDefs.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "platform/Time.h"
#include "sound/clSoundManager.h"

namespace {

constexpr NotificationName kNtfShare = Ntf::NTF_UNLOCK_CHAR_SHARE;
constexpr NotificationName kNtfShareGrabDone = Ntf::NTF_UNLOCK_POPUP_SHARE_GRAB_DONE;

void SetAllActive(const std::vector<zx::Ref<zx::SceneObject>>& objects, bool active) {
    for (const zx::Ref<zx::SceneObject>& ref : objects) {
        if (zx::SceneObject* object = ref.get()) {
            object->SetActive(active);
        }
    }
}

}  // namespace

void clPopupFunnyUnlock::Awake() {
    // Raised in Awake, not Start, so code that checks the flag already sees the popup before its
    // first update.
    isActive = true;
    clNotificationCenter::AddObserver(this, kNtfShare);
    clNotificationCenter::AddObserver(this, kNtfShareGrabDone);
    observing_ = true;
}

void clPopupFunnyUnlock::Start() {
    CheckParts({static_cast<bool>(pivot)});
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) {
        sound->mPlaySound(clGameDefs::cSOUND_UNLOCK_CHAR, 0.0f, 100.0f);
    }
    if (zx::SceneObject* b = ball.get()) {
        zx::MeshRenderer* renderer = b->GetComponent<zx::MeshRenderer>();
        // An unset std::function throws when called, so it is tested first. The returned bool is
        // not needed: without a material the ball simply keeps its look.
        if (renderer != nullptr && skinMaterialSource) {
            skinMaterialSource(BallToBeUnlockedIndex, *renderer);
        }
    }
    SetAllActive(buttonsToActivate, false);
    elapsedTime = 0.0f;
}

void clPopupFunnyUnlock::Update() {
    clPopup::Update();
    if (elapsedTime < 0.0f) {
        return;
    }
    elapsedTime += zx::Time::MenuDeltaTime();
    // The comparison is strict and made once per update: with steps of 0.4 s the reveal comes on
    // the third update, at 1.2 s.
    if (elapsedTime > cBUTTONS_DELAY) {
        if (clMenuPositionComponent* left = pivotLeft.get()) {
            left->SpringToShowingPosition(0.0f);
        }
        if (clMenuPositionComponent* right = pivotRight.get()) {
            right->SpringToShowingPosition(0.0f);
        }
        SetAllActive(buttonsToActivate, true);
        // Negative means revealed, so the springs are started once and not on each later update.
        elapsedTime = -1.0f;
    }
}

void clPopupFunnyUnlock::WillCleanup() {
    Leave();
}

void clPopupFunnyUnlock::OnDestroy() {
    // The bus drops dead observers by itself; waking it here could build a new
    // center in the middle of a scene reset.
    if (clNotificationCenter::pInstance) {
        Leave();
    } else if (observing_) {
        observing_ = false;
        isActive = false;
    }
}

// Runs its body once per registration: after a normal cleanup the later OnDestroy finds observing_
// false and returns, which also keeps it from clearing isActive a second time.
void clPopupFunnyUnlock::Leave() {
    if (!observing_) {
        return;
    }
    observing_ = false;
    clNotificationCenter::RemoveObserver(this, kNtfShare);
    clNotificationCenter::RemoveObserver(this, kNtfShareGrabDone);
    isActive = false;
}

const zx::MessageTable* clPopupFunnyUnlock::GetMessageTable() const {
    static const zx::MessageTable table = MakeNotificationTable<clPopupFunnyUnlock>(
        nullptr, {{kNtfShare, &clPopupFunnyUnlock::NTF_UNLOCK_CHAR_SHARE},
                  {kNtfShareGrabDone, &clPopupFunnyUnlock::NTF_UNLOCK_POPUP_SHARE_GRAB_DONE}});
    return &table;
}
