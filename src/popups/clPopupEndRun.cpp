#include "popups/clPopupEndRun.h"

#include "core/clGameData.h"
#include "economy/clHUD.h"
#include "economy/clIdleManager.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "run/clJumper.h"
#include "util/clAuxFunctions.h"
#include "util/clLocStrings.h"

void clPopupEndRun::Awake() {
    // Filled as soon as the template is built, so the popup's first drawn frame
    // already shows its texts and the grey button B.
    CheckParts({pivot && txtYouEarned && txtAmount && txtThisRun && buttonA && buttonAText &&
                buttonB && buttonBText});
    SetText(txtYouEarned, clLocStrings::Get(clLocStrings::cLST_YOU_EARNED_T));
    SetText(txtThisRun, clLocStrings::Get(clLocStrings::cLST_THIS_RUN));
    const clIdleManager* idle = clIdleManager::GetInstance();
    const int64_t score = idle != nullptr ? idle->runScore : 0;
    // The money format every other amount uses, not the currency sign.
    SetText(txtAmount, clAuxFunctions::mFormatMoney(score));
    SetText(txtReason, ReasonText(idle != nullptr ? idle->runEndReason : clJumper::END_NONE));
    SetText(buttonAText, clLocStrings::Get(clLocStrings::cLST_COLLECT));
    SetText(buttonBText, clLocStrings::Get(clLocStrings::cLST_COLLECT));
    if (clGameData::pLocalization.pLanguageIdx == clGameData::cLANGUAGE_IDX_DE) {
        ReduceFontSizeByHalf(buttonAText);
        ReduceFontSizeByHalf(buttonBText);
    }
    if (clMenuTouchComponent* b = buttonB.get()) {
        if (auto* sprite = b->gameObject().GetComponent<zx::SpriteRenderer>()) {
            sprite->color = cDISABLED_TINT;
        }
        b->SetInputEnabled(false);
        b->gameObject().SetActive(false);
    }
    // With B out of sight, A takes the middle.
    if (clMenuTouchComponent* a = buttonA.get()) {
        glm::vec3 at = a->transform().localPosition();
        at.x = 0.0f;
        a->transform().SetLocalPosition(at);
    }
    // The run's HUD slides away so nothing of it lies under the popup.
    clHUD::HideRunHud();
}

const char* clPopupEndRun::ReasonText(int32_t reason) {
    switch (reason) {
        case clJumper::END_HOLD_FULL:
            return "hold full - off to space";
        case clJumper::END_SHIELD_EMPTY:
            return "shield empty - off to space";
        case clJumper::END_STALLED:
            return "stalled - the saucer stopped";
        case clJumper::END_BY_PLAYER:
            return "run ended by you";
        case clJumper::END_NO_INPUT:
            return "no input - the saucer flew home";
        default:
            return "";
    }
}

void clPopupEndRun::Start() {
    zx::Log::Line("Popup End Run... Start");
    isActive = true;
}

void clPopupEndRun::WillCleanup() {
    zx::Log::Line("Popup End Run... Will clean up");
    isActive = false;
}

void clPopupEndRun::OnDestroy() {
    if (HasStarted()) {
        isActive = false;
    }
}
