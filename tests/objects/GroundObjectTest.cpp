/*
 * Checks the behaviour that ground objects share through their base: choosing a variant, dying,
 * being swallowed by the craft and firing particles. The objects come from a factory filled for a
 * small run and are fetched by type, so factory, dispenser and pool take part for real. A
 * swallowed object is first attached to the craft, then reset and handed to the pool, and it can't
 * be lent again until its physics have been restored. The player's strength is read from the
 * shared economy instance, which the fixture sets.
 */
#include <gtest/gtest.h>

#include "economy/Economy.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "spawn/SpawnRig.h"

using namespace spawntest;

namespace {

class EnemyBaseTest : public SpawnTest {
protected:
    void SetUp() override {
        SpawnTest::SetUp();
        // The index is the object type: two objects of type 1 and one each of types 14 and 19. The
        // other types stay empty.
        std::vector<int32_t> counts(24, 0);
        counts[1] = 2;
        counts[14] = 1;
        counts[19] = 1;
        StartRun(counts, TaggedSet(1, 1, 1, 0));
        idle = zx::Scene::Get().CreateObject("Idle")->AddComponent<Economy>();
        Economy::instance = idle;
    }
    // Returns the first object of a type. The type must have a count above zero, or the starting
    // index would not belong to it, and the cast relies on the factory holding StandInKind
    // objects.
    StandInKind* Object(int32_t type) {
        const int32_t id = factory->enemyTypeStartingIndexes[static_cast<size_t>(type)];
        return static_cast<StandInKind*>(factory->enemyArray[static_cast<size_t>(id)].get());
    }
    int ShownVariants(StandInKind* e) {
        int shown = 0;
        for (const auto& v : e->objectsToActivate) {
            // Adds one for a variant switched on itself, whatever the state of its parents.
            shown += v->activeSelf();
        }
        return shown;
    }
    Economy* idle = nullptr;
};

}  // namespace

TEST_F(EnemyBaseTest, StartTakesTheRunReferences) {
    StandInKind* e = Object(1);
    EXPECT_EQ(e->maestro.get(), maestro);
    EXPECT_EQ(e->jumper.get(), jumper);
    EXPECT_EQ(e->enemyDispenser.get(), dispenser);
    // -1 means that no variant has been chosen yet.
    EXPECT_EQ(e->activeMeshIndex, -1);
}

TEST_F(EnemyBaseTest, ShowsExactlyOneVariant) {
    StandInKind* e = Object(1);
    e->SetMeshIndex(2);
    EXPECT_EQ(e->activeMeshIndex, 2);
    EXPECT_TRUE(e->objectsToActivate[2]->activeSelf());
    EXPECT_EQ(ShownVariants(e), 1);
    e->SetMeshIndex(0);
    EXPECT_EQ(ShownVariants(e), 1);
    EXPECT_TRUE(e->objectsToActivate[0]->activeSelf());
    // One collider update for each SetMeshIndex call, as the collider has to follow the shown
    // variant.
    EXPECT_EQ(e->colliderUpdates, 2);

    e->SetMeshIndex(5);
    EXPECT_TRUE(zx::Log::CapturedContains(
        "ERROR: Requesting invalid mesh on enemy: " + e->gameObject().name() +
        " | Factory type: 1 | requested id: 5"));
    // There are three variants, so 5 is out of range. The request is logged and a valid variant is
    // shown instead, which still brings a collider update, the third.
    EXPECT_GE(e->activeMeshIndex, 0);
    EXPECT_LT(e->activeMeshIndex, 3);
    EXPECT_EQ(ShownVariants(e), 1);
    EXPECT_EQ(e->colliderUpdates, 3);
}

TEST_F(EnemyBaseTest, KillReportsParksAndFreesTheObject) {
    StandInKind* e = Object(1);
    ASSERT_EQ(dispenser->SpawnEnemy(1), e->id);
    EXPECT_FALSE(e->IsAvailable());
    // Set by hand so that the check after Kill proves the flag is cleared; a leftover flag would
    // follow the object into its next use.
    e->isDoneWithPlayer = true;
    e->Kill();
    EXPECT_EQ(dispenser->enemyCount, 0);
    EXPECT_EQ(e->killFxCount, 1);
    EXPECT_TRUE(e->IsAvailable());
    EXPECT_FALSE(e->IsDoneWithThePlayer());
    EXPECT_EQ(e->currentState, GroundObject::kStateLimbo);
    EXPECT_EQ(dispenser->SpawnEnemy(1), e->id);  // lent again at once
}

TEST_F(EnemyBaseTest, AbductionFollowsStrengthAndReturnsThroughTheFactory) {
    StandInKind* e = Object(14);
    idle->strengthLevel = 198;  // type 14 needs 199
    EXPECT_FALSE(e->AttachToPlayer());
    EXPECT_EQ(e->hasAttached, 0);
    idle->strengthLevel = 199;
    ASSERT_TRUE(e->AttachToPlayer());
    EXPECT_EQ(e->hasAttached, GroundObject::kAttachOnCraft);
    EXPECT_EQ(e->currentState, GroundObject::kStateAttached);
    EXPECT_EQ(e->transform().parent(), &jumper->transform());
    // The object is now a child of the craft, so its local scale has to make up for the craft's
    // scale to reach 0.2 in the world.
    EXPECT_NEAR(e->transform().lossyScale().x, 0.2f,
                1e-5f);  // world size, whatever the craft's scale
    EXPECT_FALSE(e->enabled());
    EXPECT_FALSE(e->AttachToPlayer());  // already on board

    // A leftover value shows that the reset clears the swallow progress and doesn't merely find it
    // at zero.
    e->swallowInterpolationValue = 0.3f;
    e->ResetAndReturnToFactory();
    EXPECT_EQ(e->swallowInterpolationValue, 0.0f);
    EXPECT_EQ(e->hasAttached, GroundObject::kAttachReturned);
    EXPECT_EQ(e->transform().parent(), &ObjectPool::Get().transform());
    EXPECT_FLOAT_EQ(e->transform().localScale().x, 1.0f);
    EXPECT_EQ(e->transform().position(), ObjectFactory::kDefaultEnemyPosition);
    // The countdown in frames until the body comes back. Until it ends, the returned mark also
    // blocks a second attachment.
    EXPECT_EQ(e->reenablePhysicsFrameCount, 2);
    EXPECT_TRUE(e->enabled());
    EXPECT_FALSE(e->AttachToPlayer());
    // This is the one object of type 14, so -1 means that it isn't available yet.
    EXPECT_EQ(factory->GetEnemyOfTypeIndex(14, false), -1);
}

TEST_F(EnemyBaseTest, PickupAndObjectsWithoutCollisionAreNeverHoarded) {
    idle->strengthLevel = 199;
    StandInKind* pickup = Object(19);
    // Strength is at 199, so the refusal comes from the type and not from a lack of strength.
    EXPECT_FALSE(pickup->AttachToPlayer());
    EXPECT_EQ(pickup->hasAttached, 0);
    StandInKind* prop = Object(1);
    prop->noCollision = true;
    EXPECT_FALSE(prop->AttachToPlayer());
    // The same prop is taken once the flag is cleared, so the flag alone caused the refusal. Type
    // 1 keeps a world scale of 1 on board, where type 14 shrinks to 0.2.
    prop->noCollision = false;
    EXPECT_TRUE(prop->AttachToPlayer());
    EXPECT_NEAR(prop->transform().lossyScale().x, 1.0f, 1e-5f);
}

TEST_F(EnemyBaseTest, LocalParticlesWithoutAFolderAreLogged) {
    zx::Templates::Register("Particles/PAR_TestPuff",
                            [] { return zx::Scene::Get().CreateObject("puff"); });
    StandInKind* e = Object(1);
    // The last argument asks for particles local to the object, which need a folder to hang under.
    // Without one the call logs an error and the test goes on.
    e->FireParticle("TestPuff", {1, 2, 3}, true);
    EXPECT_TRUE(zx::Log::CapturedContains(
        "Wanted local particles but no particles folder available. cretate one for object:" +
        e->gameObject().name()));
    zx::SceneObject* folder = zx::Scene::Get().CreateObject("Particles", &e->transform());
    e->particles = folder;
    e->FireParticle("TestPuff", {1, 2, 3}, true);
    ASSERT_EQ(folder->transform().childCount(), 1u);
    // The template makes an object called "puff", yet the child ends up with the requested name,
    // without the "PAR_" prefix. Its position is relative to the folder.
    EXPECT_EQ(folder->transform().GetChild(0)->gameObject().name(), "TestPuff");
    EXPECT_EQ(folder->transform().GetChild(0)->localPosition(), glm::vec3(1, 2, 3));
}
