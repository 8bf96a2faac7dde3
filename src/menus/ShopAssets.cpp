#include "menus/ShopAssets.h"

#include "core/GameRegistry.h"
#include "core/Notifications.h"
#include "menus/MenuManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "popups/PopupManager.h"
#include "popups/UnlockPopup.h"
#include "profile/ProfileManager.h"

zx::Ref<ShopAssets> ShopAssets::instance;
zx::Ref<StoreAtlas> StoreAtlas::instance;

namespace {

/// The unlock popup's model takes a product's hull, its material and the canopy's.
bool PaintSkin(int32_t product, zx::MeshRenderer& renderer) {
    ShopAssets* assets = ShopAssets::GetInstance();
    if (assets == nullptr || product < 0 || product >= ShopAssets::cPRODUCT_COUNT) {
        return false;
    }
    const auto i = static_cast<size_t>(product);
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

void ShopAssets::Awake() {
    instance = this;
    willUnlockID = -1;
    UnlockPopup::skinMaterialSource = PaintSkin;
}

void ShopAssets::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
        UnlockPopup::skinMaterialSource = nullptr;
    }
}

void ShopAssets::Update() {
    if (DEBUG_UnlockAll) {
        DEBUG_UnlockAll = false;
        if (ProfileManager* profile = GameRegistry::profileManager.get()) {
            for (int32_t id = 0; id < cPRODUCT_COUNT; ++id) {
                profile->SetShopPurchaseState(id, true);
            }
            profile->mSaveData();
        }
    }
    if (DEBUG_ShowUnlockPopup) {
        DEBUG_ShowUnlockPopup = false;
        UnlockPopup::BallToBeUnlockedIndex = 1;
        MenuManager* menus = MenuManager::GetInstance();
        if (PopupManager* popups = menus != nullptr ? menus->popupManager.get() : nullptr) {
            popups->RequestPopupOK(PopupManager::POPUP_ID_UNLOCK_CHAR, "", "", "",
                                   Ntf::NTF_FIRE_COLLECT_RUN_MONEY_POPUP, false);
        }
    }
}
