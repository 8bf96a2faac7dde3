#pragma once
// The shop (slot 5): the 31 skins in a carousel. The last owned product
// centred while the shop is open becomes the selection when it closes.

#include <array>
#include <cstdint>
#include <string>

#include "core/clNotification.h"
#include "menus/clMenuPositionComponent.h"
#include "menus/clSWBStoreProduct.h"
#include "menus/clShopAssets.h"
#include "menus/clSubMenu.h"
#include "menus/clSwipeControl.h"
#include "platform/Ref.h"

class clSubShop : public clSubMenu {
public:
    static constexpr float cSPRING_OUT_DELAY = 0.1f;
    static zx::Ref<clSubShop> instance;

    zx::Ref<clMenuPositionComponent> pMainPivot;
    zx::Ref<clSwipeControl> swipeControl;
    std::string productPrefab;  ///< template path of one product block
    std::array<zx::Ref<clSWBStoreProduct>, clShopAssets::cPRODUCT_COUNT> productsArray;
    int32_t lastValidProductID = -1;
    int32_t lastSwipeControlIndex = -1;
    bool willExit = false;

    static clSubShop* GetInstance() { return instance.get(); }
    void AddShopProducts();
    clSWBStoreProduct* AddProduct(int32_t productID);
    int32_t GetSwipeBlockIndexForProductID(int32_t productID) const;

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;
    NotificationName BackButtonNotification() const override { return Ntf::NTF_BACK_BTN_PRESSED; }

    void NTF_BACK_BTN_PRESSED();
    const zx::MessageTable* GetMessageTable() const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
