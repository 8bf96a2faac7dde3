#include "popups/clPopupOfflineEarnings.h"

#include "core/clGameData.h"
#include "economy/clIdleManager.h"
#include "platform/Log.h"
#include "util/clAuxFunctions.h"
#include "util/clLocStrings.h"

void clPopupOfflineEarnings::Awake() {
    // Filled when the template is built, before the popup is first drawn.
    CheckParts({pivot && txtYouEarned && txtAmount && txtWhileOffline && buttonA && buttonAText &&
                buttonB && buttonBText});
    SetText(txtYouEarned, clLocStrings::Get(clLocStrings::cLST_YOU_EARNED_W));
    SetText(txtWhileOffline, clLocStrings::Get(clLocStrings::cLST_WHILE_OFFLINE));
    SetText(txtAmount, clAuxFunctions::mFormatMoney(offlineEarningsBaseAmount));
    SetText(buttonAText, clLocStrings::Get(clLocStrings::cLST_COLLECT));
    SetText(buttonBText, clLocStrings::Get(clLocStrings::cLST_COLLECT));
    if (clGameData::pLocalization.pLanguageIdx == clGameData::cLANGUAGE_IDX_DE) {
        ReduceFontSizeByHalf(buttonAText);
        ReduceFontSizeByHalf(buttonBText);
    }
}

void clPopupOfflineEarnings::Start() {
    zx::Log::Line("Popup offline earnings... Start");
}

void clPopupOfflineEarnings::WillCleanup() {
    zx::Log::Line("Popup offline earnings...Will Clean up");
    // A result has paid already; a popup closed without one (dismissed) pays
    // here, so the offer never outlives its popup.
    clIdleManager* idle = clIdleManager::GetInstance();
    if (idle != nullptr && idle->collectingOfflinePopupActive) {
        idle->CollectOfflineMoney(false);
    }
}
