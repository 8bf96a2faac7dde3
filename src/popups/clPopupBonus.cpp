/*
 * Pays a bonus as the popup starts and reveals the buttons after a delay. Awake hides the buttons
 * and writes the amount, Start credits that amount and saves, and Update counts menu time until
 * the reveal. Both steps read the static bonusValue, so it must be set before the popup is built.
 */
#include "popups/clPopupBonus.h"

#include "core/clGameDefs.h"
#include "core/clGameRefs.h"
#include "economy/clHUD.h"
#include "platform/Time.h"
#include "profile/clProfileManager.h"
#include "sound/clSoundManager.h"
#include "util/clAuxFunctions.h"

namespace {

void SetAllActive(const std::vector<zx::Ref<zx::SceneObject>>& objects, bool active) {
    for (const zx::Ref<zx::SceneObject>& ref : objects) {
        if (zx::SceneObject* object = ref.get()) {
            object->SetActive(active);
        }
    }
}

}  // namespace

void clPopupBonus::Awake() {
    // The buttons stay hidden and the amount shows from the popup's first drawn frame.
    CheckParts({pivot && caption && message && buttonA});
    SetAllActive(buttonsToActivate, false);
    SetText(message, clAuxFunctions::mFormatMoney(bonusValue));
    clHUD::HideRunHud();
}

void clPopupBonus::Start() {
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) {
        sound->mPlaySound(clGameDefs::cSOUND_UNLOCK_CHAR, 0.0f, 100.0f);
    }
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
        // Credited and saved here, not on the button press, so the payment does not depend on how
        // the popup is closed.
        profile->mAddShopTokens(bonusValue);
        profile->mSaveData();
    }
    elapsedTime = 0.0f;
}

void clPopupBonus::Update() {
    clPopup::Update();
    if (elapsedTime < 0.0f) {
        return;
    }
    elapsedTime += zx::Time::MenuDeltaTime();
    if (elapsedTime > cBUTTONS_DELAY) {
        SetAllActive(buttonsToActivate, true);
        // A negative time marks the reveal as done; the early return above then stops the timer.
        elapsedTime = -1.0f;
    }
}
