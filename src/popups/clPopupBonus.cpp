#include "popups/clPopupBonus.h"

#include "core/clGameDefs.h"
#include "core/clGameRefs.h"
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

void clPopupBonus::Start() {
    CheckParts({pivot && caption && message && buttonA});
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) {
        sound->mPlaySound(clGameDefs::cSOUND_UNLOCK_CHAR, 0.0f, 100.0f);
    }
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
        profile->mAddShopTokens(bonusValue);
        profile->mSaveData();
    }
    SetAllActive(buttonsToActivate, false);
    elapsedTime = 0.0f;
    SetText(message, clAuxFunctions::mFormatValue(bonusValue) + "K");
}

void clPopupBonus::Update() {
    clPopup::Update();
    if (elapsedTime < 0.0f) {
        return;
    }
    elapsedTime += zx::Time::MenuDeltaTime();
    if (elapsedTime > cBUTTONS_DELAY) {
        SetAllActive(buttonsToActivate, true);
        elapsedTime = -1.0f;
    }
}
