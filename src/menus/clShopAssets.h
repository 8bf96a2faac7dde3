#pragma once
// The skin materials of the 31 products, shared by the shop, the craft and the
// unlock popup, and two developer switches served once per frame.

#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"

class clShopAssets : public zx::Component {
public:
    static constexpr int32_t cPRODUCT_COUNT = 31;
    static zx::Ref<clShopAssets> instance;

    bool DEBUG_UnlockAll = false;
    bool DEBUG_ShowUnlockPopup = false;
    int32_t willUnlockID = -1;
    zx::Material playerLockedMaterial;
    std::array<zx::Material, cPRODUCT_COUNT> playerMaterials;

    static clShopAssets* GetInstance() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

/// Sprites and colours of the store's atlas; editor data no operation reads.
class clStoreAtlasContainer : public zx::Component {
public:
    static zx::Ref<clStoreAtlasContainer> instance;
    void Awake() override { instance = this; }
};
