#pragma once
// The shop (slot 5): the 31 skins in a carousel. The last owned product
// centred while the shop is open becomes the selection when it closes.

#include <array>
#include <cstdint>
#include <string>

#include "core/Notification.h"
#include "menus/Menu.h"
#include "menus/MenuPosition.h"
#include "menus/ShopAssets.h"
#include "menus/StoreProductBlock.h"
#include "menus/SwipeCarousel.h"
#include "platform/Ref.h"

class ShopMenu : public Menu {
public:
    static constexpr float kSpringOutDelay = 0.1f;
    static zx::Ref<ShopMenu> instance;

    zx::Ref<MenuPosition> mainPivot;
    zx::Ref<SwipeCarousel> swipeControl;
    std::string productPrefab;  ///< template path of one product block
    std::array<zx::Ref<StoreProductBlock>, ShopAssets::kProductCount> productsArray;
    int32_t lastValidProductID = -1;
    int32_t lastSwipeControlIndex = -1;
    bool willExit = false;

    static ShopMenu* GetInstance() { return instance.get(); }
    void AddShopProducts();
    StoreProductBlock* AddProduct(int32_t productID);
    int32_t GetSwipeBlockIndexForProductID(int32_t productID) const;

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;
    NotificationName BackButtonNotification() const override { return Ntf::NTF_BACK_BTN_PRESSED; }

    void OnBackBtnPressed();
    const zx::MessageTable* GetMessageTable() const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
