/*
 * Keeps one product card of the shop in step with the profile: which pivot is visible, how the
 * model is painted and which milestone text it carries. SetBlockParameters reads ownership and
 * hands over to SetPurchased, which paints the card and picks a pivot. When the product is the one
 * pending in clShopAssets::willUnlockID, the card starts out as not purchased, and Update counts
 * down to Bang, which swaps the pivots and clears the pending id.
 */
#include "menus/clSWBStoreProduct.h"

#include "core/clGameRefs.h"
#include "menus/clShopAssets.h"
#include "menus/clSkinMilestones.h"
#include "platform/Time.h"
#include "profile/clProfileManager.h"

void clSWBStoreProduct::Show(const zx::Ref<zx::SceneObject>& pivot, bool on) {
    if (zx::SceneObject* object = pivot.get()) {
        object->SetActive(on);
    }
}

void clSWBStoreProduct::SetBlockParameters(int32_t aSwipeblockIndex, int32_t aProductID) {
    swipeBlockIndex = aSwipeblockIndex;
    productID = aProductID;
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    purchased = profile != nullptr && profile->mGetShopPurchaseState(productID);
    // All three pivots start hidden because a card may be given another product; SetPurchased
    // shows one of the first two again, and newPivot waits for Bang.
    Show(notPurchasedPivot, false);
    Show(purchasedPivot, false);
    Show(newPivot, false);
    SetPurchased(purchased);
}

void clSWBStoreProduct::SetPurchased(bool state) {
    purchased = state;
    LoadBallTextureIntoProduct(!state);
    ShowMilestone();
    clShopAssets* assets = clShopAssets::GetInstance();
    // A pending reveal overrides the purchased state, so the return must come before the normal
    // choice of pivot below.
    if (assets != nullptr && assets->willUnlockID == productID) {
        willBang = true;
        elapsedTime = 0.0f;
        Show(purchasedPivot, false);
        Show(notPurchasedPivot, true);
        return;
    }
    Show(purchasedPivot, purchased);
    Show(notPurchasedPivot, !purchased);
}

void clSWBStoreProduct::LoadBallTextureIntoProduct(bool disabled) {
    clShopAssets* assets = clShopAssets::GetInstance();
    zx::MeshRenderer* mesh = theMesh.get();
    if (assets == nullptr || mesh == nullptr) {
        return;
    }
    const bool known = productID >= 0 && productID < clShopAssets::cPRODUCT_COUNT;
    // An unknown id falls back to index 0 only to keep the index in range: the mesh needs a known
    // id, and an unknown one takes the locked materials.
    const auto index = static_cast<size_t>(known ? productID : 0);
    // The model is the product's own either way, so a locked product shows its shape.
    if (known && assets->playerMeshes[index]) {
        mesh->mesh = assets->playerMeshes[index];
    }
    const bool locked = disabled || !known;
    mesh->material = locked ? assets->playerLockedMaterial : assets->playerMaterials[index];
    if (zx::MeshRenderer* dome = theDome.get()) {
        dome->material =
            locked ? assets->playerLockedDomeMaterial : assets->playerDomeMaterials[index];
    }
}

void clSWBStoreProduct::ShowMilestone() {
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    // Without a profile both texts are empty, which also guards the dereference of profile below.
    const bool locked = !purchased && profile != nullptr;
    if (zx::TextMesh* what = txtMilestone.get()) {
        what->text = locked ? clSkinMilestones::Describe(productID) : "";
    }
    if (zx::TextMesh* progress = txtMilestoneProgress.get()) {
        progress->text = locked ? clSkinMilestones::DescribeProgress(productID, *profile) : "";
    }
}

void clSWBStoreProduct::Bang() {
    Show(newPivot, true);
    Show(purchasedPivot, true);
    Show(notPurchasedPivot, false);
    // The reveal has played; the next opening of the shop shows the card as owned.
    clShopAssets* assets = clShopAssets::GetInstance();
    // The id is compared first so that a card cannot clear a reveal that belongs to another
    // product.
    if (assets != nullptr && assets->willUnlockID == productID) {
        assets->willUnlockID = -1;
    }
}

void clSWBStoreProduct::Update() {
    if (!willBang) {
        return;
    }
    elapsedTime += zx::Time::deltaTime;
    if (elapsedTime > cBANG_DELAY) {
        // Cleared before the call so that the reveal runs once for each time it is armed.
        willBang = false;
        Bang();
    }
}
