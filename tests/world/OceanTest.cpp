// The ground tile's looks and the ocean's set-up.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "content/WorldContent.h"
#include "platform/Templates.h"
#include "world/OceanManager.h"
#include "world/OceanTile.h"

namespace {

// Registers the world templates before each test, since the ocean and its tiles are instantiated
// from them by name.
class OceanTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        zxtest::SceneTest::SetUp();
        content::RegisterWorldTemplates();
    }
    // Gives the index of the visible look if exactly one is active. Otherwise the result is -100
    // minus the number active, such as -100 for none or -102 for two, so it matches no index and a
    // failure shows how many were on.
    static int Shown(const OceanTile& tile) {
        int shown = -1, count = 0;
        for (size_t i = 0; i < tile.meshObjects.size(); ++i) {
            if (tile.meshObjects[i]->activeSelf()) {
                shown = static_cast<int>(i);
                ++count;
            }
        }
        return count == 1 ? shown : -100 - count;
    }
};

TEST_F(OceanTest, SetUpPlacesOneTileAtItsBirthPositionWithLookThree) {
    zx::SceneObject* o = zx::Templates::Instantiate("World/Ocean");
    auto* ocean = o->GetComponent<OceanManager>();
    ASSERT_EQ(OceanManager::GetInstance(), ocean);
    ASSERT_EQ(ocean->oceanTiles.size(), 1u);
    ASSERT_TRUE(ocean->oceanTileScripts[0]);
    EXPECT_EQ(ocean->oceanTiles[0]->name(), "oceanTile 0");
    EXPECT_EQ(ocean->oceanTiles[0]->transform().localPosition(), glm::vec3(0, 0, -20));
    EXPECT_EQ(Shown(*ocean->oceanTileScripts[0]), 3);

    // Changes both look and position first, so that the reset has something to undo.
    ocean->oceanTileScripts[0]->SetMeshIndex(1);
    ocean->oceanTiles[0]->transform().SetLocalPosition({5, 0, 40});
    ocean->ResetTilesToDefaultPosition();
    EXPECT_EQ(ocean->oceanTiles[0]->transform().localPosition(), glm::vec3(0, 0, -20));
    EXPECT_EQ(Shown(*ocean->oceanTileScripts[0]), 3);

    // Checks just that the request is recorded, not that a tile changes its look.
    ocean->RequestTileType(2);
    EXPECT_EQ(ocean->requestedTileType, 2);
}

TEST_F(OceanTest, AnInvalidLookIsLoggedAndLookZeroShown) {
    zx::SceneObject* o = zx::Templates::Instantiate("World/OceanTile");
    auto* tile = o->GetComponent<OceanTile>();
    ASSERT_EQ(tile->meshObjects.size(), 4u);
    // Starts from a look other than 0, so the first fallback is a real change. With four looks, 4
    // is the first index past the end and -1 covers the lower side.
    tile->SetMeshIndex(2);
    for (int bad : {7, 4, -1}) {
        tile->SetMeshIndex(bad);
        EXPECT_TRUE(zx::Log::CapturedContains("Ocean tile -> Invalid mesh idx requested: " +
                                              std::to_string(bad)));
        EXPECT_EQ(tile->currentMeshIndex, 0);
        EXPECT_EQ(Shown(*tile), 0);
    }
}

TEST_F(OceanTest, IncrementWrapsAfterTheLastLook) {
    zx::SceneObject* o = zx::Templates::Instantiate("World/OceanTile");
    auto* tile = o->GetComponent<OceanTile>();
    // From 2 the first increment reaches 3, the last of the four looks, and the second wraps to 0.
    tile->SetMeshIndex(2);
    tile->IncrementMeshIndex();
    EXPECT_EQ(Shown(*tile), 3);
    tile->IncrementMeshIndex();
    EXPECT_EQ(tile->currentMeshIndex, 0);
    EXPECT_EQ(Shown(*tile), 0);
}

}  // namespace
