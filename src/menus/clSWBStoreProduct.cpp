#include "menus/clSWBStoreProduct.h"

#include "core/clGameRefs.h"
#include "menus/clShopAssets.h"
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
    Show(notPurchasedPivot, false);
    Show(purchasedPivot, false);
    Show(newPivot, false);
    SetPurchased(purchased);
}

void clSWBStoreProduct::SetPurchased(bool state) {
    purchased = state;
    LoadBallTextureIntoProduct(!state);
    clShopAssets* assets = clShopAssets::GetInstance();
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
    if (disabled || productID < 0 || productID >= clShopAssets::cPRODUCT_COUNT) {
        mesh->material = assets->playerLockedMaterial;
    } else {
        mesh->material = assets->playerMaterials[static_cast<size_t>(productID)];
    }
}

void clSWBStoreProduct::Bang() {
    Show(newPivot, true);
    Show(purchasedPivot, true);
    Show(notPurchasedPivot, false);
}

void clSWBStoreProduct::Update() {
    if (!willBang) {
        return;
    }
    elapsedTime += zx::Time::deltaTime;
    if (elapsedTime > cBANG_DELAY) {
        willBang = false;
        Bang();
    }
}
