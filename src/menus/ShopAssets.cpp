/*
 * Publishes the skin tables through a static instance and lends the unlock popup a function that
 * paints a product's skin. Awake installs both and OnDestroy takes them back, while Update serves
 * the two debug switches.
 */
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

namespace {

/// The unlock popup's model takes a product's hull, its material and the canopy's.
bool PaintSkin(int32_t product, zx::MeshRenderer& renderer) {
    ShopAssets* assets = ShopAssets::GetInstance();
    if (assets == nullptr || product < 0 || product >= ShopAssets::kProductCount) {
        return false;
    }
    const auto i = static_cast<size_t>(product);
    // Only the mesh is optional: the hull material is replaced even when the renderer keeps its
    // own mesh.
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
    // Only the current instance clears the pointers; an older one destroyed after a newer Awake
    // must not take away the newer one's painter.
    if (instance.get() == this) {
        instance = nullptr;
        UnlockPopup::skinMaterialSource = nullptr;
    }
}

void ShopAssets::Update() {
    if (debugUnlockAll) {
        // Cleared before the work, so a switch is served once and is not tried again if the
        // profile is missing.
        debugUnlockAll = false;
        if (ProfileManager* profile = GameRegistry::profileManager.get()) {
            for (int32_t id = 0; id < kProductCount; ++id) {
                profile->SetShopPurchaseState(id, true);
            }
            profile->SaveData();
        }
    }
    if (debugShowUnlockPopup) {
        debugShowUnlockPopup = false;
        // Shows the popup for product 1 without marking it as owned.
        UnlockPopup::BallToBeUnlockedIndex = 1;
        MenuManager* menus = MenuManager::GetInstance();
        if (PopupManager* popups = menus != nullptr ? menus->popupManager.get() : nullptr) {
            popups->RequestPopupOK(PopupManager::kPopupIdUnlockChar, "", "", "",
                                   Ntf::NTF_FIRE_COLLECT_RUN_MONEY_POPUP, false);
        }
    }
}
