/*
 * Dresses one shop card according to whether its product is owned. SetBlockParameters reads
 * ownership from the profile and passes it to SetPurchased, which picks the materials, the
 * milestone texts and the visible pivot. A product named by ShopAssets::willUnlockID takes a
 * detour: its card starts out locked, and Update counts down to Bang, which swaps the pivots and
 * clears that number.
 */
#include "menus/StoreProductBlock.h"

#include "core/GameRegistry.h"
#include "menus/ShopAssets.h"
#include "menus/SkinMilestones.h"
#include "platform/Time.h"
#include "profile/ProfileManager.h"

void StoreProductBlock::Show(const zx::Ref<zx::SceneObject>& pivot, bool on) {
    if (zx::SceneObject* object = pivot.get()) {
        object->SetActive(on);
    }
}

void StoreProductBlock::SetBlockParameters(int32_t swipeblockIndex, int32_t aProductID) {
    swipeBlockIndex = swipeblockIndex;
    productID = aProductID;
    ProfileManager* profile = GameRegistry::profileManager.get();
    purchased = profile != nullptr && profile->GetShopPurchaseState(productID);
    // All three pivots go off first, so a card set up again does not keep the "new" pivot of an
    // earlier reveal.
    Show(notPurchasedPivot, false);
    Show(purchasedPivot, false);
    Show(newPivot, false);
    SetPurchased(purchased);
}

void StoreProductBlock::SetPurchased(bool state) {
    purchased = state;
    LoadBallTextureIntoProduct(!state);
    ShowMilestone();
    ShopAssets* assets = ShopAssets::GetInstance();
    // The product may already be owned here; the locked pivot is shown all the same so that Bang
    // has something to reveal.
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

void StoreProductBlock::LoadBallTextureIntoProduct(bool disabled) {
    ShopAssets* assets = ShopAssets::GetInstance();
    zx::MeshRenderer* mesh = theMesh.get();
    if (assets == nullptr || mesh == nullptr) {
        return;
    }
    const bool known = productID >= 0 && productID < ShopAssets::kProductCount;
    // For an unknown product index 0 only keeps the array access in range; `locked` is then true,
    // so product 0's materials are not used.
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

void StoreProductBlock::ShowMilestone() {
    ProfileManager* profile = GameRegistry::profileManager.get();
    // Without a profile both texts are emptied, which also keeps the dereference below from
    // running on null.
    const bool locked = !purchased && profile != nullptr;
    if (zx::TextMesh* what = txtMilestone.get()) {
        what->text = locked ? SkinMilestones::Describe(productID) : "";
    }
    if (zx::TextMesh* progress = txtMilestoneProgress.get()) {
        progress->text = locked ? SkinMilestones::DescribeProgress(productID, *profile) : "";
    }
}

void StoreProductBlock::Bang() {
    Show(newPivot, true);
    Show(purchasedPivot, true);
    Show(notPurchasedPivot, false);
    // The reveal has played; the next opening of the shop shows the card as owned.
    ShopAssets* assets = ShopAssets::GetInstance();
    // Cleared only while it still names this product, so another card's pending reveal survives.
    if (assets != nullptr && assets->willUnlockID == productID) {
        assets->willUnlockID = -1;
    }
}

void StoreProductBlock::Update() {
    if (!willBang) {
        return;
    }
    elapsedTime += zx::Time::deltaTime;
    if (elapsedTime > kBangDelay) {
        // Reset before Bang so the reveal plays once per request.
        willBang = false;
        Bang();
    }
}
