#include "popups/RunEndPopup.h"

#include "core/GameState.h"
#include "core/SceneHelpers.h"
#include "economy/Economy.h"
#include "economy/Hud.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "run/PlayerCraft.h"
#include "util/LocStrings.h"

void RunEndPopup::Awake() {
    // Filled as soon as the template is built, so the popup's first drawn frame
    // already shows its texts and the grey button B.
    CheckParts({pivot && txtYouEarned && txtAmount && txtThisRun && buttonA && buttonAText &&
                buttonB && buttonBText});
    SetText(txtYouEarned, LocStrings::Get(LocStrings::kLstYouEarnedT));
    SetText(txtThisRun, LocStrings::Get(LocStrings::kLstThisRun));
    const Economy* idle = Economy::GetInstance();
    const int64_t score = idle != nullptr ? idle->runScore : 0;
    // The money format every other amount uses, not the currency sign.
    SetText(txtAmount, SceneHelpers::FormatMoney(score));
    SetText(txtReason, ReasonText(idle != nullptr ? idle->runEndReason : PlayerCraft::EndNone));
    SetText(buttonAText, LocStrings::Get(LocStrings::kLstCollect));
    SetText(buttonBText, LocStrings::Get(LocStrings::kLstCollect));
    if (GameState::localization.languageIdx == GameState::kLanguageIdxDe) {
        ReduceFontSizeByHalf(buttonAText);
        ReduceFontSizeByHalf(buttonBText);
    }
    if (MenuTouch* b = buttonB.get()) {
        if (auto* sprite = b->gameObject().GetComponent<zx::SpriteRenderer>()) {
            sprite->color = kDisabledTint;
        }
        b->SetInputEnabled(false);
        b->gameObject().SetActive(false);
    }
    // With B out of sight, A takes the middle.
    if (MenuTouch* a = buttonA.get()) {
        glm::vec3 at = a->transform().localPosition();
        at.x = 0.0f;
        a->transform().SetLocalPosition(at);
    }
    // The run's HUD slides away so nothing of it lies under the popup.
    Hud::HideRunHud();
}

const char* RunEndPopup::ReasonText(int32_t reason) {
    switch (reason) {
        case PlayerCraft::EndHoldFull:
            return "hold full - off to space";
        case PlayerCraft::EndShieldEmpty:
            return "shield empty - off to space";
        case PlayerCraft::EndStalled:
            return "stalled - the saucer stopped";
        case PlayerCraft::EndByPlayer:
            return "run ended by you";
        case PlayerCraft::EndNoInput:
            return "no input - the saucer flew home";
        default:
            return "";
    }
}

void RunEndPopup::Start() {
    zx::Log::Line("Popup End Run... Start");
    isActive = true;
}

void RunEndPopup::WillCleanup() {
    zx::Log::Line("Popup End Run... Will clean up");
    isActive = false;
}

void RunEndPopup::OnDestroy() {
    if (HasStarted()) {
        isActive = false;
    }
}
