// The map's explore level, its new-zone flag and the zone covers, on the real template.

#include <string>

#include "TestSupport.h"
#include "content/Content.h"
#include "core/GameRegistry.h"
#include "menus/MapMenu.h"
#include "menus/MapZoneBlock.h"
#include "menus/MenuManager.h"
#include "menus/MenuView.h"
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "profile/ProfileManager.h"

namespace {

// The explore level and the new-zone flag are static members of MapMenu, so they outlive a scene.
// SetUp and TearDown both put them back to level 1 and no flag; without that, the level reached in
// one test would be the starting level of the next.
class SubMapTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        zx::Templates::Clear();
        content::RegisterTemplates();
        zx::SceneObject* cameraObject = zx::Scene::Get().CreateObject("MenuCamera");
        auto* camera = cameraObject->AddComponent<zx::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.12f;
        cameraObject->AddComponent<MenuView>();
        profile = zx::Scene::Get().CreateObject("ProfileManager")->AddComponent<ProfileManager>();
        // The tests change the best score through this same profile, and MapMenu's static calls
        // get no profile as an argument, so the registry must point at it before the first of them
        // runs.
        GameRegistry::profileManager = profile;
        MapMenu::mapExploreLevel = 1;
        MapMenu::newZoneRevealedFlag = false;
    }
    void TearDown() override {
        MapMenu::mapExploreLevel = 1;
        MapMenu::newZoneRevealedFlag = false;
        zx::Templates::Clear();
        SceneTest::TearDown();
    }

    MapMenu* Open() {
        zx::SceneObject* object =
            zx::Templates::Instantiate(std::string(MenuManager::kPrefabSubMenusPath) + "SubMap");
        Step(2);
        return object->GetComponent<MapMenu>();
    }

    ProfileManager* profile = nullptr;
};

TEST_F(SubMapTest, ALevelGainedByARunIsAnnouncedOnceAndTheMainMenuNeverRaisesIt) {
    profile->data.score.best = 500700;  // 200 past the threshold of level 4
    MapMenu::StaticInit();
    EXPECT_EQ(MapMenu::mapExploreLevel, 4);
    EXPECT_FALSE(MapMenu::newZoneRevealedFlag);

    profile->data.score.best = 501000;  // level 5, reached by a run
    // The new level is compared with the one StaticInit left behind: 4 becomes 5, so the flag goes
    // up and both numbers are logged.
    MapMenu::UpdateMapExploreLevel(false);
    EXPECT_TRUE(MapMenu::newZoneRevealedFlag);
    EXPECT_TRUE(
        zx::Log::CapturedContains("MAP: New Zone revealed falg set. Prev lvl: 4 new lvl: 5"));

    MapMenu* map = Open();
    EXPECT_EQ(map->txtPitch->text, "Congratulations!\nNew zone revealed");
    EXPECT_EQ(map->txtIndex->text, "ZONE 5");
    // Zones up to the level stay open; the next is covered.
    EXPECT_NE(zx::Scene::Get().Find("Off6"), nullptr);
    EXPECT_EQ(zx::Scene::Get().Find("Off5"), nullptr);
    // Leaving the map takes the flag down, which is why the second opening shows the ordinary
    // text.
    map->OnBackBtnPressed();
    EXPECT_FALSE(MapMenu::newZoneRevealedFlag);
    zx::Scene::Get().Destroy(&map->gameObject());
    Step();

    map = Open();
    EXPECT_EQ(map->txtPitch->text, "Go further and\nexplore the world!");
}

TEST_F(SubMapTest, AHiddenZoneSaysWhichBestRunRevealsIt) {
    profile->data.score.best = 500700;  // level 4
    MapMenu::StaticInit();
    MapMenu* map = Open();
    // Gives three distinct answers: "?" when the block is no MapZoneBlock or has no requirement
    // text, an empty string when the text is switched off, and otherwise the text itself.
    const auto requirement = [map](int32_t zone) -> std::string {
        const int32_t index = map->GetSwipeBlockIndexForZoneID(zone);
        auto* block = dynamic_cast<MapZoneBlock*>(map->swipeControl->blocks[index].get());
        if (block == nullptr || !block->txtRequirement) {
            return "?";
        }
        return block->txtRequirement->gameObject().activeSelf() ? block->txtRequirement->text : "";
    };
    EXPECT_EQ(requirement(4), "") << "an open zone has nothing to ask";
    EXPECT_EQ(requirement(5), "best run of\n501,000K");
    // Zone 14 opens together with 15.
    EXPECT_EQ(requirement(14), "best run of\n503,500K");
    EXPECT_EQ(requirement(15), "best run of\n503,500K");
    // What the text promises is what the explore level does.
    for (int32_t zone = 2; zone <= 26; ++zone) {
        SCOPED_TRACE(zone);
        // Checks both sides of each threshold. For zone 5 the score is 501000, and 500999 must
        // stay below level 5. The upper check allows more than the zone itself because zones can
        // share a score: 503500 for zone 14 already opens 15.
        const int64_t best = MapMenu::BestScoreToReveal(zone);
        EXPECT_GE(MapMenu::ExploreLevelForBest(static_cast<int32_t>(best)), zone);
        EXPECT_LT(MapMenu::ExploreLevelForBest(static_cast<int32_t>(best - 1)), zone);
    }
}

}  // namespace
