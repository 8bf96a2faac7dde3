/*
 * Shows the run's bonus, credits it to the profile and holds the buttons back for a moment. Awake
 * formats and Start pays the same static bonusValue, so it must not change between the two.
 */
#include "popups/BonusPopup.h"

#include "core/GameDefs.h"
#include "core/GameRegistry.h"
#include "core/SceneHelpers.h"
#include "economy/Hud.h"
#include "platform/Time.h"
#include "profile/ProfileManager.h"
#include "sound/SoundManager.h"

namespace {

void SetAllActive(const std::vector<zx::Ref<zx::SceneObject>>& objects, bool active) {
    for (const zx::Ref<zx::SceneObject>& ref : objects) {
        if (zx::SceneObject* object = ref.get()) {
            object->SetActive(active);
        }
    }
}

}  // namespace

void BonusPopup::Awake() {
    // The buttons stay hidden and the amount shows from the popup's first drawn frame.
    CheckParts({pivot && caption && message && buttonA});
    SetAllActive(buttonsToActivate, false);
    SetText(message, SceneHelpers::FormatMoney(bonusValue));
    Hud::HideRunHud();
}

void BonusPopup::Start() {
    if (SoundManager* sound = GameRegistry::soundManager.get()) {
        sound->PlaySound(GameDefs::kSoundUnlockChar, 0.0f, 100.0f);
    }
    if (ProfileManager* profile = GameRegistry::profileManager.get()) {
        // Credited before the save, so the saved profile holds the bonus.
        profile->AddShopTokens(bonusValue);
        profile->SaveData();
    }
    elapsedTime = 0.0f;
}

void BonusPopup::Update() {
    Popup::Update();
    // Negative means the buttons are out and the timer has stopped.
    if (elapsedTime < 0.0f) {
        return;
    }
    elapsedTime += zx::Time::MenuDeltaTime();
    // Menu frames of 0.4 s add up to 0.4, 0.8 and 1.2, so the buttons come on the third.
    if (elapsedTime > kButtonsDelay) {
        SetAllActive(buttonsToActivate, true);
        elapsedTime = -1.0f;
    }
}
