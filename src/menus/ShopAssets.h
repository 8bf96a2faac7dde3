#pragma once
// The skins of the 31 products, shared by the shop, the craft and the unlock
// popup, and two developer switches served once per frame. A skin is the
// saucer's hull model in the product's colours (its vertex colours carry the
// hull and rim lights), the material it is drawn with and the canopy's
// material; a product not owned shows the same model through the locked
// materials, so it reads as a dark silhouette of what it would be. While it
// exists it paints the unlock popup's saucer (skinMaterialSource).

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"

class ShopAssets : public zx::Component {
public:
    static constexpr int32_t kProductCount = 31;
    static zx::Ref<ShopAssets> instance;

    bool debugUnlockAll = false;
    bool debugShowUnlockPopup = false;
    int32_t willUnlockID = -1;
    zx::Material playerLockedMaterial;
    std::array<zx::Material, kProductCount> playerMaterials;
    /// Each product's hull model; an empty entry leaves a block's own mesh in place.
    std::array<std::shared_ptr<zx::Mesh>, kProductCount> playerMeshes;
    zx::Material playerLockedDomeMaterial;
    std::array<zx::Material, kProductCount> playerDomeMaterials;

    static ShopAssets* GetInstance() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};
