#include "popups/clPopupEndRun.h"

#include "core/clGameData.h"
#include "economy/clHUD.h"
#include "economy/clIdleManager.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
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
    SetText(txtAmount, std::string(clLocStrings::Get(clLocStrings::cLST_CURRENCY_PREFIX)) +
                           clAuxFunctions::mFormatValue(score) +
                           clLocStrings::Get(clLocStrings::cLST_CURRENCY_SUFFIX));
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
    }
    // The run's HUD slides away so nothing of it lies under the popup.
    clHUD::HideRunHud();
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
