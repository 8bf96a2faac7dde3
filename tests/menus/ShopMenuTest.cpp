// The shop on its real template: the selection is the last owned product centred.

#include <string>

#include "TestSupport.h"
#include "content/Content.h"
#include "content/MenuTemplates.h"
#include "content/models/SaucerModel.h"
#include "core/GameRegistry.h"
#include "menus/MenuManager.h"
#include "menus/MenuView.h"
#include "menus/ShopAssets.h"
#include "menus/ShopMenu.h"
#include "menus/StoreProductBlock.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "profile/ProfileManager.h"

namespace {

// Runs the shop against a real profile that owns products 5 and 9 and has 9 selected. Ownership
// and selection are written before a test opens the shop, since the shop takes its starting block
// and each product's look from them.
class SubShopTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Starts from an empty registry so that nothing left by another test mixes with the real
        // templates.
        zx::Templates::Clear();
        content::RegisterTemplates();
        zx::SceneObject* cameraObject = zx::Scene::Get().CreateObject("MenuCamera");
        auto* camera = cameraObject->AddComponent<zx::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.12f;
        cameraObject->AddComponent<MenuView>();
        content::BuildShopAssets();
        profile = zx::Scene::Get().CreateObject("ProfileManager")->AddComponent<ProfileManager>();
        // The registry pointer is global; it makes this profile the one that code outside the test
        // finds.
        GameRegistry::profileManager = profile;
        profile->SetShopPurchaseState(5, true);
        profile->SetShopPurchaseState(9, true);
        profile->SetShopIndex(9);
    }
    void TearDown() override {
        zx::Templates::Clear();
        SceneTest::TearDown();
    }

    ShopMenu* Open() {
        zx::SceneObject* object =
            zx::Templates::Instantiate(std::string(MenuManager::kPrefabSubMenusPath) + "SubShop");
        // Two steps let the new components start and lay out their blocks before the caller reads
        // them.
        Step(2);
        return object->GetComponent<ShopMenu>();
    }

    void Centre(ShopMenu* shop, int32_t index) {
        // The way a finger's fling ends: the row glides and comes to rest on the block.
        shop->swipeControl->TravelToBlockIndex(index);
        // TravelToBlockIndex only sets a target. The steps let the row reach it and come to rest,
        // which is when the shop decides whether the centred product becomes the selection.
        Step(180);
    }

    ProfileManager* profile = nullptr;
};

// Follows one visit: open on 9, rest on owned 5, rest on unowned 3, then leave. The selection goes
// 9, 5, 5, and the 5 is what the profile keeps.
TEST_F(SubShopTest, OpensOnTheSelectionAndKeepsTheLastOwnedProductCentred) {
    ShopMenu* shop = Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->swipeControl->blocks.size(), 31u);
    // With 31 blocks the IDs run from 0 to 30, and the block index equals the product ID up to the
    // last one.
    EXPECT_EQ(shop->GetSwipeBlockIndexForProductID(30), 30);
    EXPECT_EQ(shop->swipeControl->activeIndex, 9);
    EXPECT_TRUE(shop->productsArray[5]->purchased);
    EXPECT_FALSE(shop->productsArray[3]->purchased);
    // Each block has two pivots, and ownership decides which one is active; the other must be off
    // or both would show.
    EXPECT_TRUE(shop->productsArray[3]->notPurchasedPivot->activeSelf());
    EXPECT_FALSE(shop->productsArray[3]->purchasedPivot->activeSelf());

    Centre(shop, 5);
    EXPECT_EQ(shop->lastValidProductID, 5);
    Centre(shop, 3);  // not owned: can be looked at, not chosen
    EXPECT_EQ(shop->lastValidProductID, 5);

    shop->OnBackBtnPressed();
    EXPECT_TRUE(shop->willExit);
    EXPECT_EQ(profile->GetShopIndex(), 5);
    // Reads the saved data back, which proves that leaving the shop stored the choice and did not
    // just change it in memory.
    ASSERT_TRUE(profile->LoadData());
    EXPECT_EQ(profile->GetShopIndex(), 5);

    // Once leaving, centring an owned product changes nothing.
    Centre(shop, 9);
    EXPECT_EQ(shop->lastValidProductID, 5);
}

TEST_F(SubShopTest, AnUnknownProductIsReportedAndNotFound) {
    ShopMenu* shop = Open();
    // 31 is one past the last ID. The lookup answers -1 and logs an error, so callers must check
    // before using the result as an index.
    EXPECT_EQ(shop->GetSwipeBlockIndexForProductID(31), -1);
    EXPECT_TRUE(zx::Log::CapturedContains(
        "ERROR: Requested product with ID:31 was not found in the swipe control!"));
}

// Checks each block by its own purchased flag, so products 5 and 9 take the owned branch and
// product 3 the dark one. Ownership changes the tint and never the mesh.
TEST_F(SubShopTest, EveryProductWearsItsOwnSaucerSkinDarkWhileNotOwned) {
    ShopMenu* shop = Open();
    ASSERT_NE(shop, nullptr);
    const auto& skins = content::models::SaucerSkins();
    for (int32_t id = 0; id < ShopAssets::kProductCount; ++id) {
        const StoreProductBlock* block = shop->productsArray[static_cast<size_t>(id)].get();
        ASSERT_NE(block, nullptr) << id;
        ASSERT_TRUE(block->theMesh && block->theDome) << id;
        // The model is the craft's hull in this product's colours, owned or not.
        EXPECT_EQ(block->theMesh->mesh, content::models::SaucerHullMesh(id)) << id;
        // Only the red, green and blue parts are compared below; the dome's alpha may differ from
        // the skin's.
        const glm::vec4 dome = block->theDome->material.color;
        const glm::vec4 skinDome = skins[static_cast<size_t>(id)].dome;
        if (block->purchased) {
            // White leaves the mesh's own colours as they are, so an owned hull shows its skin
            // unchanged. A darker tint, red below 0.5, dims the same mesh.
            EXPECT_EQ(block->theMesh->material.color, glm::vec4(1.0f)) << id;
            EXPECT_EQ(glm::vec3(dome), glm::vec3(skinDome)) << id;
        } else {
            EXPECT_LT(block->theMesh->material.color.r, 0.5f) << id;
            EXPECT_NE(glm::vec3(dome), glm::vec3(skinDome)) << id;
        }
    }
    // The hull carries the skin: products with different hull colours get different meshes.
    EXPECT_NE(content::models::SaucerHullMesh(1), content::models::SaucerHullMesh(2));

    // Owning a product later shows it in its colours.
    shop->productsArray[3]->SetPurchased(true);
    // No step runs between the purchase and this check, so SetPurchased itself must recolour hull
    // and dome.
    EXPECT_EQ(shop->productsArray[3]->theMesh->material.color, glm::vec4(1.0f));
    EXPECT_EQ(glm::vec3(shop->productsArray[3]->theDome->material.color), glm::vec3(skins[3].dome));
}

}  // namespace
