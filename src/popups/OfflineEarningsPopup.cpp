#include "popups/OfflineEarningsPopup.h"

#include "core/GameState.h"
#include "core/SceneHelpers.h"
#include "economy/Economy.h"
#include "platform/Log.h"
#include "util/LocStrings.h"

void OfflineEarningsPopup::Awake() {
    // Filled when the template is built, before the popup is first drawn.
    CheckParts({pivot && txtYouEarned && txtAmount && txtWhileOffline && buttonA && buttonAText &&
                buttonB && buttonBText});
    SetText(txtYouEarned, LocStrings::Get(LocStrings::kLstYouEarnedW));
    SetText(txtWhileOffline, LocStrings::Get(LocStrings::kLstWhileOffline));
    SetText(txtAmount, SceneHelpers::FormatMoney(offlineEarningsBaseAmount));
    SetText(buttonAText, LocStrings::Get(LocStrings::kLstCollect));
    SetText(buttonBText, LocStrings::Get(LocStrings::kLstCollect));
    if (GameState::localization.languageIdx == GameState::kLanguageIdxDe) {
        ReduceFontSizeByHalf(buttonAText);
        ReduceFontSizeByHalf(buttonBText);
    }
}

void OfflineEarningsPopup::Start() {
    zx::Log::Line("Popup offline earnings... Start");
}

void OfflineEarningsPopup::WillCleanup() {
    zx::Log::Line("Popup offline earnings...Will Clean up");
    // A result has paid already; a popup closed without one (dismissed) pays
    // here, so the offer never outlives its popup.
    Economy* idle = Economy::GetInstance();
    if (idle != nullptr && idle->collectingOfflinePopupActive) {
        idle->CollectOfflineMoney(false);
    }
}
