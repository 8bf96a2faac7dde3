#pragma once
// One product of the shop's carousel: the saucer in the product's skin, shown
// in its own colours when owned and as a dark silhouette with a lock when not;
// a locked card also says what earns it and how far the player has come.

#include <cstdint>

#include "menus/SwipeBlock.h"
#include "menus/SwipeCarousel.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/TextMesh.h"

class StoreProductBlock : public SwipeBlock {
public:
    static constexpr float kBangDelay = 1.0f;

    int32_t swipeBlockIndex = 0;
    zx::Ref<SwipeCarousel> parentSwipeControl;
    zx::Ref<zx::MeshRenderer> theMesh;
    /// The canopy over `theMesh`; optional.
    zx::Ref<zx::MeshRenderer> theDome;
    zx::Ref<zx::SceneObject> notPurchasedPivot;
    zx::Ref<zx::SceneObject> purchasedPivot;
    zx::Ref<zx::SceneObject> newPivot;
    /// On a locked card: the milestone that earns it, and the progress towards it.
    zx::Ref<zx::TextMesh> txtMilestone;
    zx::Ref<zx::TextMesh> txtMilestoneProgress;
    int32_t productID = 0;
    bool purchased = false;
    bool willBang = false;
    float elapsedTime = 0.0f;

    void SetParameters(int32_t swipeblockIndex, int32_t productID_0) {
        SetBlockParameters(swipeblockIndex, productID_0);
    }
    void SetBlockParameters(int32_t swipeblockIndex, int32_t aProductID);
    void SetPurchased(bool state);
    void LoadBallTextureIntoProduct(bool disabled);
    void Bang();

    void Update() override;

private:
    void ShowMilestone();
    static void Show(const zx::Ref<zx::SceneObject>& pivot, bool on);
};
