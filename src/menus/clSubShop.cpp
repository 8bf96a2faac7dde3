/*
 * Fills a swipe carousel with one block per shop product and remembers the last purchased product
 * that was centred. Start builds the blocks and snaps to the product stored in the profile, Update
 * follows the carousel's active index, and the back button writes the remembered product to the
 * profile and refreshes the craft. Both the product array and the active index are treated as
 * product IDs, so blocks have to be appended in ID order.
 */
#include "menus/clSubShop.h"

#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "menus/clMenuManager.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "profile/clProfileManager.h"
#include "run/clEngine.h"
#include "run/clJumper.h"

zx::Ref<clSubShop> clSubShop::instance;

namespace {
constexpr NotificationName kBack = Ntf::NTF_BACK_BTN_PRESSED;
}  // namespace

void clSubShop::Awake() {
    instance = this;
}

void clSubShop::OnDestroy() {
    // A newer shop may already have taken over the shared reference in its own Awake; the check
    // keeps this one from clearing it.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void clSubShop::Start() {
    // The blocks must exist before the snap below, because the index lookup searches the
    // carousel's own block list.
    AddShopProducts();
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
        lastValidProductID = profile->mGetShopIndex();
    }
    if (clSwipeControl* control = swipeControl.get()) {
        control->SnapToBlockIndex(GetSwipeBlockIndexForProductID(lastValidProductID));
    }
    willExit = false;
}

void clSubShop::AddShopProducts() {
    for (int32_t id = 0; id < clShopAssets::cPRODUCT_COUNT; ++id) {
        productsArray[static_cast<size_t>(id)] = AddProduct(id);
    }
    for (auto& product : productsArray) {
        if (product) {
            product->parentSwipeControl = swipeControl;
        }
    }
}

clSWBStoreProduct* clSubShop::AddProduct(int32_t productID) {
    clSwipeControl* control = swipeControl.get();
    // Any of these three gaps leaves a null entry in productsArray, which the loop in
    // AddShopProducts and Update both check for.
    if (productPrefab.empty() || !zx::Templates::Has(productPrefab) || control == nullptr) {
        zx::Log::Line("ERROR: clSubShop::AddProduct -> the product template is not assigned");
        return nullptr;
    }
    zx::SceneObject* object = zx::Templates::Instantiate(productPrefab);
    if (object == nullptr || object->GetComponent<clSwipeControlBlock>() == nullptr) {
        zx::Log::Line("ERROR: clSubShop::AddProduct -> the product template has no block script");
        // The instance was already created, so it is destroyed here rather than left in the scene
        // outside the carousel.
        if (object != nullptr) {
            zx::Scene::Get().Destroy(object);
        }
        return nullptr;
    }
    clSwipeControlBlock* block = control->AppendCustomBlock(object);
    auto* product = dynamic_cast<clSWBStoreProduct*>(block);
    if (product == nullptr) {
        zx::Log::Line("ERROR: unable to typecast swipe control block to store product block");
        return nullptr;
    }
    product->SetParameters(product->index, productID);
    return product;
}

// Searches by product ID and returns the block's own index; blocks of another type are skipped by
// the cast, and -1 means no match.
int32_t clSubShop::GetSwipeBlockIndexForProductID(int32_t productID) const {
    if (const clSwipeControl* control = swipeControl.get()) {
        for (const auto& block : control->blocks) {
            auto* product = dynamic_cast<clSWBStoreProduct*>(block.get());
            if (product != nullptr && product->productID == productID) {
                return product->index;
            }
        }
    }
    zx::Log::Line("ERROR: Requested product with ID:" + std::to_string(productID) +
                  " was not found in the swipe control!");
    return -1;
}

void clSubShop::Update() {
    if (willExit) {
        return;
    }
    clSwipeControl* control = swipeControl.get();
    // Work is done only when the centred block changes, not on every frame.
    if (control == nullptr || control->activeIndex == lastSwipeControlIndex) {
        return;
    }
    const int32_t active = control->activeIndex;
    if (active >= 0 && active < clShopAssets::cPRODUCT_COUNT) {
        clSWBStoreProduct* product = productsArray[static_cast<size_t>(active)].get();
        // An unowned product never replaces the remembered one: with 4 remembered, swiping to an
        // unpurchased 7 leaves lastValidProductID at 4 while lastSwipeControlIndex becomes 7.
        if (product != nullptr && product->purchased) {
            lastValidProductID = active;
        }
    }
    lastSwipeControlIndex = active;
}

void clSubShop::NTF_BACK_BTN_PRESSED() {
    if (willExit) {
        return;
    }
    // Latches the exit, so a second press does nothing and Update can no longer change the product
    // being saved.
    willExit = true;
    SpringOutComponents();
    ShowRunIdleInterface();
    if (clMenuManager* menus = clMenuManager::GetInstance()) {
        menus->RequestClearMenu();
    }
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
        // The index goes into the profile before mSaveData, so that the save includes it.
        profile->mSetShopIndex(lastValidProductID);
        profile->mSaveData();
    }
    if (clEngine* engine = clGameRefs::pEngine.script()) {
        if (clJumper* craft = engine->jumper.get()) {
            craft->UpdateCharacter(true);
        }
    }
}

void clSubShop::SpringInComponents() {
    if (pMainPivot) {
        pMainPivot->SnapToShowingPosition();
    }
}

void clSubShop::SpringOutComponents() {
    if (pMainPivot) {
        pMainPivot->SpringToHiddenPosition(cSPRING_OUT_DELAY);
    }
}

void clSubShop::RegisterObservers() {
    clNotificationCenter::AddObserver(this, kBack);
}

void clSubShop::UnRegisterObservers() {
    clNotificationCenter::RemoveObserver(this, kBack);
}

const zx::MessageTable* clSubShop::GetMessageTable() const {
    static const zx::MessageTable table =
        MakeNotificationTable<clSubShop>(nullptr, {{kBack, &clSubShop::NTF_BACK_BTN_PRESSED}});
    return &table;
}
