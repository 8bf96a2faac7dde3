/*
 * Checks the factory's pool: how Init lays the copies out in one slice per type, how a free copy
 * is looked up, and how GUIDs and Finish reach the copies. Some cases fill the pool through
 * StartRun; others set templates and counts by hand and call Init directly, to bring in a missing
 * template or a kind with its own Finish. Failed lookups are recognised by the result -1 and, in
 * places, by the captured log text.
 */
#include <gtest/gtest.h>

#include "SpawnRig.h"
#include "economy/clIdleManager.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"

using namespace spawntest;

namespace {
using FactoryTest = SpawnTest;

struct FinishCounter : StandInKind {
    // One counter shared by all copies, so a single number tells how many were finished. A test
    // has to zero it before it counts.
    static inline int finished = 0;
    void Finish() override { ++finished; }
};
}  // namespace

TEST_F(FactoryTest, LaysOutOneParkedRowPerType) {
    StartRun({2, 3, 1}, TaggedSet(1, 1, 1, 0));
    EXPECT_TRUE(zx::Log::CapturedContains("Total enemy Cache Size: 6"));
    ASSERT_EQ(factory->ENEMY_COUNT, 6);
    // Each start is the sum of the counts before it: 0, then 2, then 2 + 3 = 5.
    EXPECT_EQ(factory->enemyTypeStartingIndexes, (std::vector<int32_t>{0, 2, 5}));
    // x is twice the id and y three times the type, so copy 4, of type 1, parks at (8, 3, -10000).
    const std::vector<glm::vec3> parked = {{0, 0, -10000}, {2, 0, -10000}, {4, 3, -10000},
                                           {6, 3, -10000}, {8, 3, -10000}, {10, 6, -10000}};
    const std::vector<int32_t> types = {0, 0, 1, 1, 1, 2};
    for (int32_t id = 0; id < 6; ++id) {
        const clEnemyBase* e = factory->enemyArray[static_cast<size_t>(id)].get();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->id, id);
        EXPECT_EQ(e->factoryType, types[static_cast<size_t>(id)]);
        EXPECT_EQ(e->currentState, clEnemyBase::STATE_LIMBO);
        EXPECT_TRUE(e->IsAvailable());
        EXPECT_EQ(e->transform().localPosition(), parked[static_cast<size_t>(id)]);
        EXPECT_EQ(e->defaultFactoryPosition, parked[static_cast<size_t>(id)]);
        EXPECT_EQ(e->transform().parent(), &factory->transform());
    }
    // Type 1 starts at id 2, so id 3 is its second copy: the root name "Kind1_" followed by copy
    // number 1.
    EXPECT_EQ(factory->enemyArray[3]->gameObject().name(), "Kind1_1");
}

TEST_F(FactoryTest, BorrowsTheFirstFreeCopyOfItsTypeOnly) {
    StartRun({1, 0, 2, 1}, TaggedSet(1, 1, 1, 0));
    // Type 1 has no copies; its empty slice starts at 1, the same place as the slice of type 2.
    EXPECT_EQ(factory->enemyTypeStartingIndexes, (std::vector<int32_t>{0, 1, 1, 3}));
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(1, true), -1);  // a type without a cache
    EXPECT_TRUE(zx::Log::CapturedContains("WARNING: Out of enemy cache for enemy index type 1"));
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(2, false), 1);
    // Init makes copy 1 unavailable, so the next lookup has to move on to copy 2.
    factory->enemyArray[1]->Init();
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(2, false), 2);
    // A copy on its way back from the craft is not lent until its physics are back.
    factory->enemyArray[2]->hasAttached = clEnemyBase::cATTACH_RETURNED;
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(2, false), -1);
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(3, false), 3);
    // Four types were set up, so 4 is just past the last one; it and -1 must be turned down
    // without indexing the tables.
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(4, false), -1);
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR -> unable to get enemy type: 4"));
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(-1, false), -1);
}

TEST_F(FactoryTest, MissingTemplateLeavesNoForeignObjectsInTheTypeSlice) {
    // The three copies asked for type 1 cannot be made, which leaves 1 + 2 = 3 objects. Type 1
    // must then find nothing, rather than the copies of type 2 that follow.
    factory->enemyTemplates = {KindPath(0), "Test/NoSuchTemplate", KindPath(2)};
    factory->enemyTypeCacheCount = {1, 3, 2};
    factory->Init();
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: Unable to create enemy Type with index: 1"));
    EXPECT_EQ(factory->ENEMY_COUNT, 3);
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(1, false), -1);
    EXPECT_EQ(factory->enemyArray[static_cast<size_t>(factory->GetEnemyOfTypeIndex(2, false))]
                  ->factoryType,
              2);
}

TEST_F(FactoryTest, GuidsCountUpAcrossStarts) {
    EXPECT_EQ(factory->GetNewGUID(), 1);
    EXPECT_EQ(factory->GetNewGUID(), 2);
    StartRun({0, 2}, TaggedSet(1, 1, 1, 0));
    factory->enemyArray[0]->Init();
    factory->enemyArray[1]->Init();
    // The direct calls used up 1 and 2, and building the pool used none, so the two Init calls get
    // 3 and 4. GUID_Generator holds the last number given out.
    EXPECT_EQ(factory->enemyArray[0]->GUID, 3);
    EXPECT_EQ(factory->enemyArray[1]->GUID, 4);
    EXPECT_EQ(factory->GUID_Generator, 4);
}

TEST_F(FactoryTest, DefaultCachesGiveEveryTypeWithALookCopiesAndTheLadderKeepsItsRows) {
    const std::vector<int32_t> counts = clEnemyFactory::DefaultCacheCounts();
    ASSERT_EQ(counts.size(), 24u);
    for (size_t t = 0; t < counts.size(); ++t) {
        EXPECT_GT(counts[t], 0) << t;
    }
    // The cache ladder (a developer switch picks its rows) keeps its table.
    const auto& belowB = clEnemyFactory::cCACHE_LADDER[clEnemyFactory::cROW_BELOW_B];
    EXPECT_EQ(belowB[0], 380);
    EXPECT_EQ(belowB[18], 2);
    EXPECT_EQ(clEnemyFactory::cCACHE_LADDER[clEnemyFactory::cROW_HYPER][0], 250);
}

TEST_F(FactoryTest, FinishReachesEveryPooledObject) {
    zx::Templates::Register("Test/Counted", [] {
        zx::SceneObject* o = zx::Scene::Get().CreateObject("Counted");
        auto* k = o->AddComponent<FinishCounter>();
        k->objectsToActivate.emplace_back(zx::Scene::Get().CreateObject("v", &o->transform()));
        return o;
    });
    // Two types share the template, so Finish has to go past the end of the first slice to reach
    // all 2 + 3 copies.
    factory->enemyTemplates = {"Test/Counted", "Test/Counted"};
    factory->enemyTypeCacheCount = {2, 3};
    factory->Init();
    // Zeroed after Init so that only the Finish call below is counted.
    FinishCounter::finished = 0;
    factory->Finish();
    EXPECT_EQ(FinishCounter::finished, 5);
}
