/*
 * Publishes the skin assets through a static instance and lends the unlock popup a function that
 * paints its model. Awake installs the instance and PaintSkin together, and OnDestroy withdraws
 * both; PaintSkin looks the instance up on each call and paints nothing when there is none.
 */
#include "menus/clShopAssets.h"

#include "core/Notifications.h"
#include "core/clGameRefs.h"
#include "menus/clMenuManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "popups/clPopupFunnyUnlock.h"
#include "popups/clPopupManager.h"
#include "profile/clProfileManager.h"

zx::Ref<clShopAssets> clShopAssets::instance;
zx::Ref<clStoreAtlasContainer> clStoreAtlasContainer::instance;

namespace {

/// The unlock popup's model takes a product's hull, its material and the canopy's.
bool PaintSkin(int32_t product, zx::MeshRenderer& renderer) {
    clShopAssets* assets = clShopAssets::GetInstance();
    // False tells the caller that the renderer was left untouched.
    if (assets == nullptr || product < 0 || product >= clShopAssets::cPRODUCT_COUNT) {
        return false;
    }
    const auto i = static_cast<size_t>(product);
    // An empty mesh slot keeps the mesh the renderer already has, while the material is replaced
    // either way.
    if (assets->playerMeshes[i]) {
        renderer.mesh = assets->playerMeshes[i];
    }
    renderer.material = assets->playerMaterials[i];
    if (zx::Transform* dome = renderer.transform().FindChild("Dome")) {
        if (auto* canopy = dome->gameObject().GetComponent<zx::MeshRenderer>()) {
            canopy->material = assets->playerDomeMaterials[i];
        }
    }
    return true;
}

}  // namespace

void clShopAssets::Awake() {
    instance = this;
    willUnlockID = -1;
    clPopupFunnyUnlock::skinMaterialSource = PaintSkin;
}

void clShopAssets::OnDestroy() {
    // If a second component has taken over in Awake, the old one must not remove its registration.
    if (instance.get() == this) {
        instance = nullptr;
        clPopupFunnyUnlock::skinMaterialSource = nullptr;
    }
}

void clShopAssets::Update() {
    if (DEBUG_UnlockAll) {
        // Reset before the work, so setting the switch once unlocks once.
        DEBUG_UnlockAll = false;
        if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
            for (int32_t id = 0; id < cPRODUCT_COUNT; ++id) {
                profile->mSetShopPurchaseState(id, true);
            }
            // One save after the loop covers all the products.
            profile->mSaveData();
        }
    }
    if (DEBUG_ShowUnlockPopup) {
        DEBUG_ShowUnlockPopup = false;
        // Product 1 is only put on display: unlike clSkinMilestones::UnlockNextReached, this path
        // marks nothing as purchased.
        clPopupFunnyUnlock::BallToBeUnlockedIndex = 1;
        clMenuManager* menus = clMenuManager::GetInstance();
        if (clPopupManager* popups = menus != nullptr ? menus->pPopupManager.get() : nullptr) {
            popups->RequestPopupOK(clPopupManager::POPUP_ID_UNLOCK_CHAR, "", "", "",
                                   Ntf::NTF_FIRE_COLLECT_RUN_MONEY_POPUP, false);
        }
    }
}
