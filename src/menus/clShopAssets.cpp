#include "menus/clShopAssets.h"

#include "core/clGameRefs.h"
#include "menus/clMenuManager.h"
#include "popups/clPopupFunnyUnlock.h"
#include "popups/clPopupManager.h"
#include "profile/clProfileManager.h"

zx::Ref<clShopAssets> clShopAssets::instance;
zx::Ref<clStoreAtlasContainer> clStoreAtlasContainer::instance;

void clShopAssets::Awake() {
    instance = this;
    willUnlockID = -1;
}

void clShopAssets::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void clShopAssets::Update() {
    if (DEBUG_UnlockAll) {
        DEBUG_UnlockAll = false;
        if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
            for (int32_t id = 0; id < cPRODUCT_COUNT; ++id) {
                profile->mSetShopPurchaseState(id, true);
            }
            profile->mSaveData();
        }
    }
    if (DEBUG_ShowUnlockPopup) {
        DEBUG_ShowUnlockPopup = false;
        clPopupFunnyUnlock::BallToBeUnlockedIndex = 1;
        clMenuManager* menus = clMenuManager::GetInstance();
        if (clPopupManager* popups = menus != nullptr ? menus->pPopupManager.get() : nullptr) {
            popups->RequestPopupOK(clPopupManager::POPUP_ID_UNLOCK_CHAR, "", "", "",
                                   "NTF_FIRE_COLLECT_RUN_MONEY_POPUP", false);
        }
    }
}
