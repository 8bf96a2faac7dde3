// The looping road: building from the block template, dressing, scrolling and
// recycling with the overshoot carried over.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "content/WorldContent.h"
#include "platform/Templates.h"
#include "run/RunEngine.h"
#include "world/RoadBlock.h"
#include "world/RoadManager.h"

namespace {

// The road keeps its modes and speed in static members, which outlive the scene, so the fixture
// sets them before each test and clears some again afterwards.
class RoadTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        zxtest::SceneTest::SetUp();
        content::RegisterWorldTemplates();
        RoadManager::noFencesMode = false;
        RoadManager::noPropsMode = false;
        RoadManager::scrollSpeed = 0.0f;
        // A factor of 1 keeps the distance scrolled equal to speed times frame time, which the
        // position checks rely on.
        RunEngine::scrollFactor = 1.0f;
    }
    void TearDown() override {
        RoadManager::noFencesMode = false;
        RoadManager::scrollSpeed = 0.0f;
        zxtest::SceneTest::TearDown();
    }
    // Builds the road from its template and lets one frame pass. The road has hidden itself by the
    // time it is returned, so a test that needs it to move calls Show first.
    RoadManager* MakeRoad() {
        zx::SceneObject* o = zx::Templates::Instantiate("World/Road");
        Step(1);
        return o->GetComponent<RoadManager>();
    }
    static int ActiveCount(const std::vector<zx::Ref<zx::SceneObject>>& set) {
        int n = 0;
        for (const auto& o : set) {
            // An empty reference counts as inactive; the bool adds 0 or 1.
            n += o && o->activeSelf();
        }
        return n;
    }
};

TEST_F(RoadTest, BuildsEighteenBlocksAndHidesItself) {
    RoadManager* road = MakeRoad();
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(RoadManager::GetInstance(), road);
    EXPECT_FALSE(road->gameObject().activeSelf());
    // The two lines lie 118.8 + 10.8 = 129.6 apart, which is 18 blocks of 7.2. A block moved from
    // one to the other therefore joins the strip without a gap.
    EXPECT_FLOAT_EQ(RoadManager::roadBirthZ, 118.8f);
    EXPECT_FLOAT_EQ(RoadManager::roadDeathZ, -10.8f);
    for (int i = 0; i < 18; ++i) {
        RoadBlock* block = road->roadBlocks[static_cast<size_t>(i)].get();
        ASSERT_NE(block, nullptr) << i;
        EXPECT_EQ(block->id, i);
        EXPECT_EQ(block->gameObject().name(), "Road " + std::to_string(i));
        EXPECT_FLOAT_EQ(block->transform().localPosition().z, 7.2f * static_cast<float>(i));
        // Each block is dressed as it is built: one road surface and one fence out of the variants
        // it carries.
        EXPECT_EQ(ActiveCount(block->roadsArray), 1);
        EXPECT_EQ(ActiveCount(block->fencesArray), 1);
    }
}

TEST_F(RoadTest, ABlockPastTheDeathLineReentersWithItsOvershoot) {
    RoadManager* road = MakeRoad();
    RoadManager::Show();
    road->StartScrolling();
    EXPECT_FLOAT_EQ(RoadManager::scrollSpeed, -4.0f);
    RoadBlock* first = road->roadBlocks[0].get();
    RoadBlock* second = road->roadBlocks[1].get();
    // This is 0.1 short of the death line. The step of 0.2 takes the block to -10.9, which is 0.1
    // past it, so it re-enters at 118.8 - 0.1 = 118.7.
    first->transform().SetLocalPosition({0.0f, 0.0f, -10.7f});
    Step(1, 0.05f);  // 4 units a second for 0.05 s: 0.2 units
    EXPECT_NEAR(first->transform().localPosition().z, 118.7f, 1e-4f);
    // The neighbour just scrolls on, 7.2 - 0.2 = 7.0, so the recycled block does not disturb it.
    EXPECT_NEAR(second->transform().localPosition().z, 7.0f, 1e-4f);
    EXPECT_EQ(RoadManager::spawningRoadBlockIndex, 0);

    road->StopScrolling();
    Step(1, 0.05f);
    EXPECT_NEAR(second->transform().localPosition().z, 7.0f, 1e-4f);
}

TEST_F(RoadTest, ScrollModesSetTheSpeedAndOthersLeaveIt) {
    RoadManager* road = MakeRoad();
    road->StartScrolling();
    road->SetScrollMode(RoadManager::Dash);
    EXPECT_FLOAT_EQ(RoadManager::scrollSpeed, -5.0f);
    // Dash is set beforehand because its -5 differs from the normal -4: an unknown mode that fell
    // back to normal would be noticed.
    road->SetScrollMode(2);
    EXPECT_FLOAT_EQ(RoadManager::scrollSpeed, -5.0f);
    road->SetScrollMode(-1);
    EXPECT_FLOAT_EQ(RoadManager::scrollSpeed, -5.0f);
    road->SetScrollMode(RoadManager::Normal);
    EXPECT_FLOAT_EQ(RoadManager::scrollSpeed, -4.0f);
}

TEST_F(RoadTest, NoFencesAndNoPropsModesDressRecycledBlocksBare) {
    RoadManager* road = MakeRoad();
    RoadManager::noFencesMode = true;
    RoadManager::noPropsMode = true;
    for (auto& block : road->roadBlocks) {
        // Dressing is drawn at random, so every block is dressed several times to make a stray
        // fence or building likely to show.
        for (int k = 0; k < 5; ++k) {
            block->Randomize();
            EXPECT_EQ(ActiveCount(block->fencesArray), 0);
            EXPECT_EQ(ActiveCount(block->buildingsArray), 0);
            EXPECT_EQ(ActiveCount(block->roadsArray), 1);
        }
    }
    // Returns to the full dressing. The props mode has no check of its own here; the side props
    // and buildings counted below show that it is off too.
    road->SetDefaultRoadMode();
    EXPECT_FALSE(RoadManager::noFencesMode);
    int buildings = 0;
    for (int k = 0; k < 60; ++k) {
        road->roadBlocks[0]->Randomize();
        EXPECT_EQ(ActiveCount(road->roadBlocks[0]->fencesArray), 1);
        EXPECT_GE(ActiveCount(road->roadBlocks[0]->sidePropsArray), 1);
        buildings += ActiveCount(road->roadBlocks[0]->buildingsArray);
    }
    // One in three dressings carries a building: 60 tries without one is a fault.
    EXPECT_GT(buildings, 0);
    // The upper bound shows that a building is a matter of chance and not part of every dressing.
    EXPECT_LT(buildings, 60);
}

TEST_F(RoadTest, ATemplateWithoutABlockIsLoggedAndTheStripStaysShort) {
    // The factory yields a plain object with no RoadBlock on it, so the template exists but gives
    // the road nothing to use.
    zx::Templates::Register("Test/NotABlock",
                            [] { return zx::Scene::Get().CreateObject("Plain"); });
    zx::SceneObject* o = zx::Scene::Get().CreateObject("Road");
    o->SetActive(false);  // so the road is built with the template set below
    auto* road = o->AddComponent<RoadManager>();
    road->roadBlockTemplate = "Test/NotABlock";
    // Activation builds the road at once: the log and the slots are checked with no frame in
    // between.
    o->SetActive(true);
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: Unable to generate road at index: 0"));
    // The slot of a failed block stays null, so code that walks the blocks has to allow for gaps.
    EXPECT_EQ(road->roadBlocks[0].get(), nullptr);
}

}  // namespace

namespace {

TEST_F(RoadTest, ALargerBlockCountBuildsOnlyTheBlocksTheRoadHolds) {
    // The count is a static that can be changed, while the road's own array holds 18. It is raised
    // only for the build and put back straight after, since other tests read it.
    RoadManager::kRoadBlockCount = 25;
    zx::SceneObject* o = zx::Templates::Instantiate("World/Road");
    RoadManager::kRoadBlockCount = 18;
    // The birth and death lines were worked out while the count was 25, so they are computed again
    // from 18.
    RoadManager::ComputeLines();  // the ladder's tests read the birth line
    auto* road = o->GetComponent<RoadManager>();
    EXPECT_EQ(o->transform().childCount(), 18u);
    // Index 17 is the last slot, so the array is filled to its end.
    EXPECT_TRUE(road->roadBlocks[17]);
}

}  // namespace
