/*
 * Fills the shop's carousel with product blocks and tracks the last purchased product it rested
 * on, which becomes the player's choice on leaving. Start builds the blocks before it looks up the
 * saved product, since the lookup searches those blocks. Update then follows the carousel's active
 * index, and OnBackBtnPressed stores the result in the profile and has the craft update itself.
 */
#include "menus/ShopMenu.h"

#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "menus/MenuManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "profile/ProfileManager.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

zx::Ref<ShopMenu> ShopMenu::instance;

namespace {
// One name shared by subscribing, unsubscribing and the message table, so the three cannot drift
// apart.
constexpr NotificationName kBack = Ntf::NTF_BACK_BTN_PRESSED;
}  // namespace

void ShopMenu::Awake() {
    instance = this;
}

void ShopMenu::OnDestroy() {
    // Leaves the pointer alone if another shop has taken it over since.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void ShopMenu::Start() {
    AddShopProducts();
    if (ProfileManager* profile = GameRegistry::profileManager.get()) {
        lastValidProductID = profile->GetShopIndex();
    }
    if (SwipeCarousel* control = swipeControl.get()) {
        control->SnapToBlockIndex(GetSwipeBlockIndexForProductID(lastValidProductID));
    }
    willExit = false;
}

void ShopMenu::AddShopProducts() {
    for (int32_t id = 0; id < ShopAssets::kProductCount; ++id) {
        // A product that cannot be built leaves its slot empty, so later users test the slot
        // first.
        productsArray[static_cast<size_t>(id)] = AddProduct(id);
    }
    for (auto& product : productsArray) {
        if (product) {
            product->parentSwipeControl = swipeControl;
        }
    }
}

StoreProductBlock* ShopMenu::AddProduct(int32_t productID) {
    SwipeCarousel* control = swipeControl.get();
    if (productPrefab.empty() || !zx::Templates::Has(productPrefab) || control == nullptr) {
        zx::Log::Line("ERROR: clSubShop::AddProduct -> the product template is not assigned");
        return nullptr;
    }
    zx::SceneObject* object = zx::Templates::Instantiate(productPrefab);
    // The block script is checked before the object joins the carousel, so a failed instance can
    // simply be destroyed here.
    if (object == nullptr || object->GetComponent<SwipeBlock>() == nullptr) {
        zx::Log::Line("ERROR: clSubShop::AddProduct -> the product template has no block script");
        if (object != nullptr) {
            zx::Scene::Get().Destroy(object);
        }
        return nullptr;
    }
    SwipeBlock* block = control->AppendCustomBlock(object);
    auto* product = dynamic_cast<StoreProductBlock*>(block);
    if (product == nullptr) {
        zx::Log::Line("ERROR: unable to typecast swipe control block to store product block");
        return nullptr;
    }
    // Passes on the index the block has after being appended and adds the product ID, by which
    // GetSwipeBlockIndexForProductID finds it again.
    product->SetParameters(product->index, productID);
    return product;
}

// Searches the blocks one by one, skipping those of another type. Logs an error and returns -1
// when no block carries the ID or there is no carousel.
int32_t ShopMenu::GetSwipeBlockIndexForProductID(int32_t productID) const {
    if (const SwipeCarousel* control = swipeControl.get()) {
        for (const auto& block : control->blocks) {
            auto* product = dynamic_cast<StoreProductBlock*>(block.get());
            if (product != nullptr && product->productID == productID) {
                return product->index;
            }
        }
    }
    zx::Log::Line("ERROR: Requested product with ID:" + std::to_string(productID) +
                  " was not found in the swipe control!");
    return -1;
}

void ShopMenu::Update() {
    if (willExit) {
        return;
    }
    SwipeCarousel* control = swipeControl.get();
    if (control == nullptr || control->activeIndex == lastSwipeControlIndex) {
        return;
    }
    const int32_t active = control->activeIndex;
    // Uses the block index as a product ID. The two agree because Start appends the products in ID
    // order; this needs a carousel that began empty and no product that failed to build.
    if (active >= 0 && active < ShopAssets::kProductCount) {
        StoreProductBlock* product = productsArray[static_cast<size_t>(active)].get();
        // Stopping on a product not owned keeps the earlier choice: from owned product 4 to locked
        // product 5, lastValidProductID stays 4, and leaving then stores 4.
        if (product != nullptr && product->purchased) {
            lastValidProductID = active;
        }
    }
    lastSwipeControlIndex = active;
}

void ShopMenu::OnBackBtnPressed() {
    if (willExit) {
        return;
    }
    willExit = true;
    SpringOutComponents();
    ShowRunIdleInterface();
    if (MenuManager* menus = MenuManager::GetInstance()) {
        menus->RequestClearMenu();
    }
    if (ProfileManager* profile = GameRegistry::profileManager.get()) {
        // Stored before the craft is told to update below, so that an update reading the profile
        // finds the new choice.
        profile->SetShopIndex(lastValidProductID);
        profile->SaveData();
    }
    if (RunEngine* engine = GameRegistry::engine.script()) {
        if (PlayerCraft* craft = engine->jumper.get()) {
            craft->UpdateCharacter(true);
        }
    }
}

void ShopMenu::SpringInComponents() {
    if (mainPivot) {
        // Appears in place at once, while leaving is animated after kSpringOutDelay.
        mainPivot->SnapToShowingPosition();
    }
}

void ShopMenu::SpringOutComponents() {
    if (mainPivot) {
        mainPivot->SpringToHiddenPosition(kSpringOutDelay);
    }
}

void ShopMenu::RegisterObservers() {
    NotificationBus::AddObserver(this, kBack);
}

void ShopMenu::UnRegisterObservers() {
    NotificationBus::RemoveObserver(this, kBack);
}

const zx::MessageTable* ShopMenu::GetMessageTable() const {
    static const zx::MessageTable table =
        MakeNotificationTable<ShopMenu>(nullptr, {{kBack, &ShopMenu::OnBackBtnPressed}});
    return &table;
}
