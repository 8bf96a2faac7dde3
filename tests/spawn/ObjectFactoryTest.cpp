/*
 * Checks the factory that builds a fixed number of copies per type up front, lends them out and
 * takes them back, and the pool that keeps those copies from one run to the next. The first tests
 * look at ids, slices, lending and GUIDs. The PoolTest ones register a cart with a physics body
 * and follow a copy through Init, Kill, the end of a run and a second factory. Where a test fills
 * in templates and cache counts itself, it does so before factory Init, which lays out the array
 * from them.
 */
#include <gtest/gtest.h>

#include "SpawnRig.h"
#include "economy/Economy.h"
#include "platform/BoxCollider.h"
#include "platform/PhysicsWorld.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"

using namespace spawntest;

namespace {
using FactoryTest = SpawnTest;

struct FinishCounter : StandInKind {
    // Static, so the calls on all copies add up to one number; the test sets it to zero right
    // before the Finish it counts.
    static inline int finished = 0;
    void Finish() override { ++finished; }
};
}  // namespace

TEST_F(FactoryTest, LaysOutOneParkedRowPerType) {
    StartRun({2, 3, 1}, TaggedSet(1, 1, 1, 0));
    EXPECT_TRUE(zx::Log::CapturedContains("Total enemy Cache Size: 6"));
    ASSERT_EQ(factory->kEnemyCount, 6);
    // Start indexes are running sums of the cache counts: 0, then 0 + 2 = 2, then 2 + 3 = 5.
    EXPECT_EQ(factory->enemyTypeStartingIndexes, (std::vector<int32_t>{0, 2, 5}));
    // A parked copy sits at x = 2 * id and y = 3 * type, far behind the scene at z = -10000. Id 3
    // is of type 1, so it waits at (6, 3, -10000).
    const std::vector<glm::vec3> parked = {{0, 0, -10000}, {2, 0, -10000}, {4, 3, -10000},
                                           {6, 3, -10000}, {8, 3, -10000}, {10, 6, -10000}};
    const std::vector<int32_t> types = {0, 0, 1, 1, 1, 2};
    for (int32_t id = 0; id < 6; ++id) {
        const GroundObject* e = factory->enemyArray[static_cast<size_t>(id)].get();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->id, id);
        EXPECT_EQ(e->factoryType, types[static_cast<size_t>(id)]);
        EXPECT_EQ(e->currentState, GroundObject::kStateLimbo);
        EXPECT_TRUE(e->IsAvailable());
        EXPECT_EQ(e->transform().localPosition(), parked[static_cast<size_t>(id)]);
        EXPECT_EQ(e->defaultFactoryPosition, parked[static_cast<size_t>(id)]);
        EXPECT_EQ(e->transform().parent(), &ObjectPool::Get().transform());
    }
    // The name ends in the copy's place within its own type: id 3 minus start index 2 gives 1.
    EXPECT_EQ(factory->enemyArray[3]->gameObject().name(), "Kind1_1");
}

TEST_F(FactoryTest, BorrowsTheFirstFreeCopyOfItsTypeOnly) {
    StartRun({1, 0, 2, 1}, TaggedSet(1, 1, 1, 0));
    // Type 1 has no copies, so it has the same start index as type 2. A lookup that forgot the
    // slice's length would lend out a type 2 object for type 1.
    EXPECT_EQ(factory->enemyTypeStartingIndexes, (std::vector<int32_t>{0, 1, 1, 3}));
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(1, true), -1);  // a type without a cache
    EXPECT_TRUE(zx::Log::CapturedContains("WARNING: Out of enemy cache for enemy index type 1"));
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(2, false), 1);
    // Init makes copy 1 unavailable, so the next request for the type has to move on to id 2.
    factory->enemyArray[1]->Init();
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(2, false), 2);
    // A copy on its way back from the craft is not lent until its physics are back.
    factory->enemyArray[2]->hasAttached = GroundObject::kAttachReturned;
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(2, false), -1);
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(3, false), 3);
    // A type past the end of the table and a negative one both give -1 and must not reach the
    // array.
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(4, false), -1);
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR -> unable to get enemy type: 4"));
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(-1, false), -1);
}

TEST_F(FactoryTest, MissingTemplateLeavesNoForeignObjectsInTheTypeSlice) {
    factory->enemyTemplates = {KindPath(0), "Test/NoSuchTemplate", KindPath(2)};
    factory->enemyTypeCacheCount = {1, 3, 2};
    factory->Init();
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: Unable to create enemy Type with index: 1"));
    // The three copies asked for type 1 are not counted, which leaves 1 + 0 + 2 = 3.
    EXPECT_EQ(factory->kEnemyCount, 3);
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(1, false), -1);
    // Had the failed type kept its three places in the indexes, type 2's slice would start too far
    // along; the type of the object found shows that it does not.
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
    // The two direct calls took 1 and 2, and rebuilding the copies in StartRun does not reset the
    // counter, so the first Init draws 3.
    EXPECT_EQ(factory->enemyArray[0]->kGuid, 3);
    EXPECT_EQ(factory->enemyArray[1]->kGuid, 4);
    // The field holds the last number given out, not the next one.
    EXPECT_EQ(factory->GUID_Generator, 4);
}

TEST_F(FactoryTest, DefaultCachesGiveEveryTypeWithALookCopiesAndTheLadderKeepsItsRows) {
    const std::vector<int32_t> counts = ObjectFactory::DefaultCacheCounts();
    ASSERT_EQ(counts.size(), 24u);
    // A type with a count of 0 could never be lent, so a pattern that uses it would leave its
    // nodes empty.
    for (size_t t = 0; t < counts.size(); ++t) {
        EXPECT_GT(counts[t], 0) << t;
    }
    // The cache ladder (a developer switch picks its rows) keeps its table.
    const auto& belowB = ObjectFactory::kCacheLadder[ObjectFactory::kRowBelowB];
    EXPECT_EQ(belowB[0], 380);
    EXPECT_EQ(belowB[18], 2);
    EXPECT_EQ(ObjectFactory::kCacheLadder[ObjectFactory::kRowHyper][0], 250);
}

TEST_F(FactoryTest, FinishReachesEveryPooledObject) {
    zx::Templates::Register("Test/Counted", [] {
        zx::SceneObject* o = zx::Scene::Get().CreateObject("Counted");
        auto* k = o->AddComponent<FinishCounter>();
        k->objectsToActivate.emplace_back(zx::Scene::Get().CreateObject("v", &o->transform()));
        return o;
    });
    // Two types share one template, so the 2 + 3 = 5 calls show that Finish goes through the
    // slices of both.
    factory->enemyTemplates = {"Test/Counted", "Test/Counted"};
    factory->enemyTypeCacheCount = {2, 3};
    factory->Init();
    FinishCounter::finished = 0;
    factory->Finish();
    EXPECT_EQ(FinishCounter::finished, 5);
}

namespace {

/// A ground object with a body, a trigger box, a particle folder and three
/// looks, whose kind notes each frame step it takes.
struct SteppingKind : StandInKind {
    // Shared by the copies and RunProbe, so the list shows the order in which they were stepped
    // within a frame.
    static inline std::vector<std::string> steps;
    void Update() override { steps.push_back(gameObject().name()); }
};

/// Notes its own frame steps beside the copies'.
struct RunProbe : zx::Component {
    void Update() override { SteppingKind::steps.push_back("run"); }
};

void RegisterCart() {
    zx::Templates::Register("Test/Cart", [] {
        zx::Scene& scene = zx::Scene::Get();
        zx::SceneObject* root = scene.CreateObject("Cart");
        auto* body = root->AddComponent<zx::RigidBody>();
        // Kinematic and without gravity is the state that a returning copy must have again,
        // whatever a run did to its body.
        body->SetKinematic(true);
        body->SetUseGravity(false);
        root->AddComponent<zx::BoxCollider>()->SetTrigger(true);
        zx::SceneObject* particles = scene.CreateObject("Particles", &root->transform());
        auto* kind = root->AddComponent<SteppingKind>();
        kind->particles = particles;
        for (int v = 0; v < 3; ++v) {
            zx::SceneObject* look =
                scene.CreateObject("Look" + std::to_string(v), &root->transform());
            // The looks begin switched off, which goes with an activeMeshIndex of -1 on a fresh
            // copy.
            look->SetActive(false);
            kind->objectsToActivate.emplace_back(look);
        }
        return root;
    });
}

int BulletObjects() {
    zx::PhysicsWorld* world = zx::PhysicsWorld::Current();
    // Without a current world there is nothing to count, so the answer is 0 instead of a call on a
    // null pointer.
    return world != nullptr ? world->BulletObjectCount() : 0;
}

class PoolTest : public SpawnTest {
protected:
    void SetUp() override {
        SpawnTest::SetUp();
        RegisterCart();
        // The list is static and could still hold names from an earlier test.
        SteppingKind::steps.clear();
        factory->enemyTemplates = {"Test/Cart"};
        factory->enemyTypeCacheCount = {4};
        factory->Init();
        Step(1);  // the new copies start and park themselves off
    }
    SteppingKind* Copy(ObjectFactory* from, size_t id) {
        // The cast holds because these tests give their factories the cart template alone, whose
        // kind is SteppingKind. The factory is a parameter so that copies of a second run can be
        // read too.
        return static_cast<SteppingKind*>(from->enemyArray[id].get());
    }
};

}  // namespace

TEST_F(PoolTest, FreeCopiesAreSwitchedOffAndOutOfThePhysicsWorld) {
    for (size_t id = 0; id < 4; ++id) {
        EXPECT_FALSE(Copy(factory, id)->gameObject().activeInHierarchy()) << id;
    }
    EXPECT_EQ(BulletObjects(), 0);
    SteppingKind::steps.clear();
    Step(5);
    EXPECT_TRUE(SteppingKind::steps.empty()) << "a parked copy takes no frame step";

    ASSERT_EQ(factory->GetEnemyOfTypeIndex(0, false), 0);
    SteppingKind* lent = Copy(factory, 0);
    lent->Init();  // what the dispenser does when it lends it
    EXPECT_TRUE(lent->gameObject().activeInHierarchy());
    // The object is active right after Init, while the physics world is looked at one step later;
    // the same goes for Kill below.
    Step(1);
    EXPECT_EQ(BulletObjects(), 1) << "a body and its box are one Bullet object";
    EXPECT_EQ(SteppingKind::steps, std::vector<std::string>{"Cart0"});

    lent->Kill();
    EXPECT_FALSE(lent->gameObject().activeInHierarchy());
    EXPECT_TRUE(lent->IsAvailable());
    Step(1);
    EXPECT_EQ(BulletObjects(), 0);
}

TEST_F(PoolTest, KeptCopiesComeBackForTheNextRunAsNewOnes) {
    // Run one leaves a copy in every state a run can leave it in.
    SteppingKind* used = Copy(factory, 0);
    // Everything changed from here to the flash particle is something the next run must not see;
    // the checks on the returned copy go through these changes one by one.
    used->Init();
    used->rb->MovePosition({0.0f, 0.0f, 40.0f});
    used->SetMeshIndex(1);
    used->transform().SetLocalScale(glm::vec3(0.2f));
    used->theCollider->SetEnabled(false);
    used->rb->SetKinematic(false);
    used->energy = 0.0f;
    zx::Scene::Get().CreateObject("Flash", &used->particles->transform());
    // Kept to prove later that the collider was registered anew, which gives it a higher serial.
    const uint64_t oldSerial = used->theCollider->serial();
    // Taken before the run is torn down, so the second factory's entries can be compared with the
    // very same objects.
    std::vector<zx::Ref<GroundObject>> copies(factory->enemyArray.begin(),
                                              factory->enemyArray.end());
    // The run ends the way the game ends it.
    factory->Finish();
    zx::Scene::Get().Destroy(&engine->gameObject());
    Step(1);
    for (const auto& copy : copies) {
        ASSERT_TRUE(copy) << "kept by the pool";
        EXPECT_FALSE(copy->gameObject().activeInHierarchy());
    }

    // Run two: a new run template, made after the copies.
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* run = scene.CreateObject("Engine2");
    auto* engine2 = run->AddComponent<RunEngine>();
    engine2->SetEnabled(false);
    auto* factory2 =
        scene.CreateObject("Factory", &run->transform())->AddComponent<ObjectFactory>();
    auto* craft = scene.CreateObject("Craft", &run->transform());
    // Made before the second factory's Init, so its serial must be lower than that of a collider
    // which comes back out of the pool.
    auto* craftBox = craft->AddComponent<zx::BoxCollider>();
    craft->AddComponent<RunProbe>();
    engine2->enemyFactory = factory2;
    GameRegistry::engine.Assign(run);
    factory2->enemyTemplates = {"Test/Cart"};
    factory2->enemyTypeCacheCount = {5};  // one more than the pool holds
    factory2->Init();
    Step(1);
    for (size_t id = 0; id < 4; ++id) {
        EXPECT_EQ(factory2->enemyArray[id], copies[id]) << "the same copy, not a new one";
    }
    // Four kept copies and one newly made for the fifth place; more than 5 would mean that kept
    // copies were not reused.
    EXPECT_EQ(ObjectPool::Get().CopyCount("Test/Cart"), 5u);
    SteppingKind* back = Copy(factory2, 0);
    EXPECT_EQ(back->activeMeshIndex, -1);
    for (const auto& look : back->objectsToActivate) {
        EXPECT_FALSE(look->activeSelf());
    }
    EXPECT_EQ(back->transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(back->theCollider->enabled());
    EXPECT_TRUE(back->rb->isKinematic()) << "the body as the template made it";
    EXPECT_FLOAT_EQ(back->energy, 1.0f);
    EXPECT_EQ(back->particles->transform().childCount(), 0u);
    EXPECT_EQ(back->kGuid, 0);
    EXPECT_EQ(back->hasAttached, GroundObject::kAttachFree);
    EXPECT_EQ(back->transform().parent(), &ObjectPool::Get().transform());
    EXPECT_FALSE(back->gameObject().activeInHierarchy());
    // Listed and stepped as a copy made now: after what the run made before it.
    EXPECT_GT(back->theCollider->serial(), craftBox->serial());
    EXPECT_GT(back->theCollider->serial(), oldSerial);
    SteppingKind::steps.clear();
    back->Init();
    // Copy 4 was made new in this run while copy 0 was reused, so the order below covers both
    // kinds.
    Copy(factory2, 4)->Init();
    Step(1);
    // The probe joined before the copies came back, so it steps first. Copies 1 to 3 are still
    // switched off and add no entry.
    EXPECT_EQ(SteppingKind::steps, (std::vector<std::string>{"run", "Cart0", "Cart4"}));
    EXPECT_EQ(back->kGuid, 1) << "the new run's factory counts";
}
