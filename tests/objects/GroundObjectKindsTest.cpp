/*
 * Drives several kinds of ground object through start, damage, swallowing, shooting and return to
 * the pool, and checks the state they end up in. A case usually builds its object, runs one step
 * of zero length, calls StartEnemy, then moves the object by its rigid body and steps again. The
 * craft stays where the fixture puts it, so range depends on where the case places the object.
 * Shots are read back from the craft's shield, and a case steers the outcome by writing to the
 * shared craft, camera and idle objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/GameDefs.h"
#include "core/GameState.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/Collider.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/RigidBody.h"
#include "platform/Transform.h"
#include "run/RunRig.h"
#include "sound/SoundTestSupport.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"

using namespace runtest;

namespace {

class KindsTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // The kinds meet a flying craft that stays put: no body to carry it forward.
        zx::Scene::Get().DestroyComponent(craft->rb.get());
        // Cleared along with the component, so that a check of craft->rb finds no body from here
        // on.
        craft->rb = nullptr;
        craft->currentState = PlayerCraft::Flying;
        // Shots() subtracts from the same 1000, so the two numbers must change together.
        craft->maxShieldEnergy = craft->shieldEnergy = 1000.0f;
        craft->transform().SetPosition({0, 50, 0});
        Step(1, 0.0f);
    }
    // Counts shots by lost shield: 998 left gives 2. This holds as long as a hit costs one point
    // and nothing refills the shield during a case.
    float Shots() const { return 1000.0f - craft->shieldEnergy; }
    // Yaw in degrees as the transform reports it; a caller that needs the range 0 to 360 wraps a
    // negative value itself.
    float Heading(GroundObject* e) const { return e->transform().eulerAngles().y; }
};

}  // namespace

// A plain heading of 90 is used as it stands, while kRandomHeading draws a new one at the start.
// The factory type matters too: the same class built as kEnemyS keeps a yaw of 0 though it is
// asked for 90.
TEST_F(KindsTest, PropFacesItsHeadingOrARandomOne) {
    auto* a = MakeObject<Abductee>("A", 1, {0, 0, 0});
    Step(1, 0.0f);
    a->StartEnemy(0, -1, 90);
    EXPECT_EQ(a->currentState, Abductee::kStateIdle);
    EXPECT_NEAR(Heading(a), 90.0f, 1e-3f);
    bool sawDifferent = false;
    // Below zero means that no heading has been drawn yet. This works because h is wrapped to 0 or
    // more before it is stored.
    float first = -1.0f;
    for (int i = 0; i < 8; ++i) {
        a->StartEnemy(0, -1, Abductee::kRandomHeading);
        float h = Heading(a);
        // A yaw of -90 becomes 270, so the range check below deals with a single turn.
        h = h < 0.0f ? h + 360.0f : h;
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 360.0f + 1e-3f);
        const glm::vec3 e = a->transform().eulerAngles();
        // The pitch must stay level, whether it reads as 0 or just short of a full turn. The 1e-3
        // added first carries 359.9999 over 360, so fmod gives about 0.0009 and not nearly 360.
        EXPECT_NEAR(std::fmod(std::fabs(e.x) + 1e-3f, 360.0f), 0.0f, 1e-2f);
        // Compared before first is set, so the first draw is never measured against itself. Seven
        // later draws all within a degree of it are very unlikely, so one that is further off is
        // proof enough.
        sawDifferent = sawDifferent || (first >= 0.0f && std::fabs(h - first) > 1.0f);
        first = first < 0.0f ? h : first;
    }
    EXPECT_TRUE(sawDifferent);
    auto* pickup = MakeObject<Abductee>("Pickup", ObjectFactory::kEnemyS, {0, 0, 0});
    Step(1, 0.0f);
    pickup->StartEnemy(0, -1, 90);
    EXPECT_NEAR(Heading(pickup), 0.0f, 1e-3f);
}

// At a speed of 1, a step of 0.5 would take the mover from 199.5 to 200, or from 200 to 200.5. The
// first must go on idling and the second must be back in the pool.
TEST_F(KindsTest, MoverDiesPastTheRoadEdgeOnly) {
    auto* a = MakeObject<Abductee>("Mover", 1, {0, 0, 0});
    a->isMover = true;
    a->moverVelocity = {1.0f, 0.0f, 0.0f};
    a->useVisibility = false;
    Step(1, 0.0f);
    const float starts[] = {199.5f, 200.0f};
    // One object serves both rounds, so the second StartEnemy has to work on a mover that is still
    // idle from the first.
    for (float x : starts) {
        SCOPED_TRACE(x);
        a->StartEnemy(0, -1, 0);
        a->rb->MovePosition({x, 0, 100});
        Step(1, 0.5f);
        const bool alive = a->currentState == Abductee::kStateIdle;
        EXPECT_EQ(alive, x == 199.5f);
        EXPECT_EQ(a->IsAvailable(), !alive);
    }
}

// The object stands at z 115 while the camera goes from 100 to 130. Fifteen units ahead of the
// camera it stays out; fifteen behind, it is given back and parked at z -5000.
TEST_F(KindsTest, PropsAndCoinsLeftBehindTheCameraGoBackToThePool) {
    GroundObject* prop = MakeObject<Abductee>("A", 1, {0, 0, 0});
    GroundObject* coin = MakeObject<Coin>("Coin", 0, {0, 0, 0});
    Step(1, 0.0f);
    craft->currentState = PlayerCraft::Dead;  // the camera stays where it is put
    for (GroundObject* e : {prop, coin}) {
        SCOPED_TRACE(e->gameObject().name());
        e->Init();
        e->StartEnemy(0, -1, 0);
        // The round before left the camera at 130, where an object at 115 would be given back at
        // once, so it is moved to 100 again first.
        camera->transform().SetPosition({0, 0, 100.0f});
        e->rb->MovePosition({0, 0, 115.0f});
        Step(1);
        EXPECT_EQ(e->currentState, 0);  // still standing
        EXPECT_FALSE(e->IsAvailable());
        camera->transform().SetPosition({0, 0, 130.0f});
        Step(1);
        EXPECT_EQ(e->currentState, GroundObject::kStateLimbo);
        EXPECT_TRUE(e->IsAvailable());
        EXPECT_FLOAT_EQ(e->transform().localPosition().z, -5000.0f);
    }
}

// A moving walker ignores the heading it is given: it is asked for 45 and stands at 1. Its
// animator runs at animSpeedParam.
TEST_F(KindsTest, WalkerMoverAlwaysFacesOneDegreeAndWalks) {
    auto* c = MakeObject<Tank>("C", 3, {0, 0, 0});
    auto* anim = c->objectsToActivate[0]->AddComponent<zx::Animator>();
    c->isMover = true;
    c->moverVelocity = {0, 0, 2};
    c->animSpeedParam = 0.7f;
    Step(1, 0.0f);
    c->StartEnemy(0, -1, 45);
    EXPECT_NEAR(Heading(c), 1.0f, 1e-3f);
    EXPECT_TRUE(c->gotAnimator);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed_f"), 0.7f);
    EXPECT_TRUE(c->objectsToActivate[0]->activeSelf());
    // The object is started again straight from walking, so this start itself has to set the
    // animator speed and the velocity left by the first one to zero.
    c->isMover = false;
    c->StartEnemy(0, -1, Abductee::kRandomHeading);  // a standing character
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed_f"), 0.0f);
    EXPECT_EQ(c->velocityVector, glm::vec3(0.0f));
}

// Swallowing takes the rigid body away, and giving the object back takes two frames. After the
// first step it is still attached and must not be handed out; after the second it is parked with a
// new body.
TEST_F(KindsTest, PropsAndWalkersGetTheirPhysicsBackTwoFramesAfterTheSwallow) {
    // Raised before the loop because AttachToPlayer has to succeed for both kinds.
    idle->strengthLevel = 199;
    auto* a = MakeObject<Abductee>("A", 1, {0, 0, 0});
    auto* c = MakeObject<Tank>("C", ObjectFactory::kEnemyG, {0, 0, 0});
    Step(1, 0.0f);
    for (GroundObject* e : {static_cast<GroundObject*>(a), static_cast<GroundObject*>(c)}) {
        SCOPED_TRACE(e->gameObject().name());
        // Set by hand in place of a StartEnemy call; the one idle value serves both kinds here.
        e->currentState = Abductee::kStateIdle;
        ASSERT_TRUE(e->AttachToPlayer());
        EXPECT_FALSE(e->rb);
        Step(1, 0.0f);
        EXPECT_EQ(e->gameObject().GetComponent<zx::RigidBody>(), nullptr);
        e->ResetAndReturnToFactory();
        Step(1, 0.0f);
        EXPECT_EQ(e->currentState, GroundObject::kStateAttached);
        EXPECT_FALSE(e->IsAvailable());
        Step(1, 0.0f);
        EXPECT_EQ(e->currentState, GroundObject::kStateLimbo);
        EXPECT_TRUE(e->IsAvailable());
        EXPECT_EQ(e->hasAttached, 0);
        ASSERT_TRUE(e->rb);
        // The new body must be as a parked object needs it: with gravity on and the kinematic flag
        // off, it would fall while it waits in the pool.
        EXPECT_FLOAT_EQ(e->rb->mass(), 3.0f);
        EXPECT_TRUE(e->rb->isKinematic());
        EXPECT_FALSE(e->rb->useGravity());
        EXPECT_TRUE(e->theCollider->enabled());
    }
}

// Damage of 0.01 shows that a prop doesn't wear down bit by bit. It is in limbo and available as
// soon as the call returns, with no step run in between.
TEST_F(KindsTest, HitKillsPropsAtOnce) {
    auto* a = MakeObject<Abductee>("A", 1, {0, 0, 0});
    Step(1, 0.0f);
    a->StartEnemy(0, -1, 0);
    a->rb->SetVelocity({0, 0, 0});
    a->NotifyTakeDamage(0.01f);
    EXPECT_EQ(a->currentState, GroundObject::kStateLimbo);
    EXPECT_TRUE(a->IsAvailable());
}

// The mesh id is an index into objectsToActivate. With one set added the list holds ids 0 and 1,
// so id 1 is shown, while id 2 is refused with a logged error and leaves the object waiting.
TEST_F(KindsTest, SceneryShowsItsSetOrStaysParked) {
    auto* b = MakeObject<Chaser>("B", ObjectFactory::kEnemyT, {0, 0, 0});
    b->noCollision = true;
    zx::Scene::Get().CreateObject("Set1", &b->transform());
    // The set just created is child 1, behind the mesh that MakeObject gave the object, and it
    // takes index 1 in the list as well.
    b->objectsToActivate.emplace_back(&b->transform().GetChild(1)->gameObject());
    Step(1, 0.0f);
    b->Init();
    b->StartEnemy(0, 1, 0);
    EXPECT_EQ(b->currentState, Chaser::kStateIdle);
    EXPECT_TRUE(b->objectsToActivate[1]->activeSelf());
    // Initialised again so that the refused start begins from a fresh object and not from the idle
    // one above.
    b->Init();
    b->StartEnemy(0, 2, 0);
    EXPECT_TRUE(zx::Log::CapturedContains(
        "ERROR: Requesting invalid meshSet on enemy: B | Factory type: 20 | requested id: 2"));
    EXPECT_EQ(b->currentState, Chaser::kStateWaitStart);
}

// The first shot needs no wait: it is there after 2 fixed steps. At 47 steps there is still one,
// and at 57 there are two, so the second falls between those marks.
TEST_F(KindsTest, ChaserFiresInItsFirstStepInRangeThenOncePerSecond) {
    auto* d = MakeObject<PoliceOfficer>("D", 4, {0, 0, 0}, "Hostile");
    d->attackRate = 1.0f;
    Step(1, 0.0f);
    d->StartEnemy(0, -1, 0);
    // The craft is at (0, 50, 0), so this is its own height and 20 units off.
    d->rb->MovePosition({0, 50, 20});
    FixedSteps(2);
    EXPECT_EQ(d->currentState, Hostile::kStateSeekPlayer);
    EXPECT_EQ(Shots(), 1.0f);
    FixedSteps(45);
    EXPECT_EQ(Shots(), 1.0f);
    FixedSteps(10);
    EXPECT_EQ(Shots(), 2.0f);
}

// Energy goes from 1 to 0.5 to 0, and reaching 0 is enough to die. The third hit lands on a dying
// unit and must not take the energy to -0.5 or start the death again.
TEST_F(KindsTest, ChaserDiesOnTheSecondHalfHitAndIgnoresTheThird) {
    auto* d = MakeObject<PoliceOfficer>("D", 4, {0, 0, 0}, "Hostile");
    Step(1, 0.0f);
    d->StartEnemy(0, -1, 0);
    d->NotifyTakeDamage(0.5f);
    EXPECT_EQ(d->currentState, Hostile::kStateIdle);
    EXPECT_FLOAT_EQ(d->energy, 0.5f);
    d->NotifyTakeDamage(0.5f);
    EXPECT_EQ(d->currentState, Hostile::kStateDying);
    EXPECT_EQ(d->energy, 0.0f);
    d->NotifyTakeDamage(0.5f);
    EXPECT_EQ(d->currentState, Hostile::kStateDying);
    EXPECT_EQ(d->energy, 0.0f);
}

// With wantedLevel at -1 a police unit in range stays idle; 0 already counts as wanted. It breaks
// off when the craft enters GoSpace.
TEST_F(KindsTest, GroundShooterWaitsForAWantedLevel) {
    auto* e = MakeObject<Soldier>("Police", 5, {0, 0, 0}, "Hostile");
    e->police = true;
    auto* anim = e->objectsToActivate[0]->AddComponent<zx::Animator>();
    Step(1, 0.0f);
    e->StartEnemy(0, -1, 0);
    // StartEnemy itself sets both values, as no step runs between it and these checks.
    EXPECT_EQ(anim->GetInteger("WeaponType_int"), 1);
    EXPECT_EQ(anim->GetInteger("Animation_int"), 1);
    e->rb->MovePosition({0, 4, 60});
    craft->wantedLevel = -1;
    // Ten steps are plenty, since two are enough for a shot further down, so it is the wanted
    // level that holds the fire here.
    FixedSteps(10);
    EXPECT_EQ(e->currentState, Hostile::kStateIdle);
    EXPECT_EQ(Shots(), 0.0f);
    craft->wantedLevel = 0;
    FixedSteps(2);
    EXPECT_EQ(e->currentState, Hostile::kStateSeekPlayer);
    EXPECT_EQ(Shots(), 1.0f);
    EXPECT_TRUE(anim->GetBool("Shoot_b"));
    // It turns its forward axis away from the craft in the ground plane.
    EXPECT_GT(e->transform().forward().z, 0.99f);
    craft->currentState = PlayerCraft::GoSpace;
    FixedSteps(1);
    EXPECT_EQ(e->currentState, Hostile::kStateGoAway);
}

// The cool-down and the attack timer run side by side. The second shot comes between 47 and 57
// steps after the start, where running one after the other would make it later.
TEST_F(KindsTest, TankCoolsDownThenFiresAtOnce) {
    auto* e = MakeObject<Soldier>("Tank", 5, {0, 0, 0}, "Hostile");
    e->tank = true;
    e->attackRate = 1.0f;
    Step(1, 0.0f);
    e->StartEnemy(0, -1, 0);
    e->rb->MovePosition({0, 4, 60});
    craft->wantedLevel = 0;
    FixedSteps(2);
    EXPECT_EQ(Shots(), 1.0f);
    EXPECT_EQ(e->currentState, Hostile::kStateCoolDown);
    FixedSteps(45);
    EXPECT_EQ(e->currentState, Hostile::kStateCoolDown);
    EXPECT_EQ(Shots(), 1.0f);
    FixedSteps(10);  // cool-down over: back to idle, seeking, and the timer has run out
    EXPECT_EQ(Shots(), 2.0f);
    EXPECT_EQ(e->currentState, Hostile::kStateCoolDown);
}

// A living tank is kinematic. The deadly hit hands it to physics within the call, and Kill must
// make it kinematic again, or the next user of the pooled tank would get one that falls.
TEST_F(KindsTest, ShotTankFallsAsAPhysicsBody) {
    auto* e = MakeObject<Soldier>("Tank", 5, {0, 0, 0}, "Hostile");
    e->tank = true;
    Step(1, 0.0f);
    e->StartEnemy(0, -1, 0);
    e->rb->MovePosition({0, 4, 60});
    e->NotifyTakeDamage(1.0f);
    EXPECT_EQ(e->currentState, Hostile::kStateDying);
    EXPECT_FALSE(e->rb->isKinematic());
    EXPECT_TRUE(e->rb->useGravity());
    // Forces and gravity take effect when physics runs, so the velocity is read after a fixed
    // step.
    FixedSteps(1);
    EXPECT_GT(glm::length(e->rb->velocity()), 0.0f);
    e->NotifyTakeDamage(1.0f);  // nothing more to destroy
    EXPECT_EQ(e->energy, 0.0f);
    e->Kill();
    EXPECT_TRUE(e->rb->isKinematic());
    EXPECT_TRUE(e->IsAvailable());
}

// Six kills of a kind must leave six sources with the explosion clip, at six pitches from 0.9 up
// to but not including 1.1. A set drops equal values, so its size shows both a lost sound and a
// repeated pitch.
TEST_F(KindsTest, ExplosionsOfShotHostilesPlayAtAVariedPitch) {
    if (!zx::Audio::IsAvailable()) {
        GTEST_SKIP() << "OpenAL's null backend is not available here";
    }
    SoundManager* sound = zxtest::MakeSilentSoundManager();
    Step(1, 0.0f);
    // make builds a new unit for an index, so six of a kind can stand at once under different
    // names.
    struct Case {
        const char* what;
        std::function<Hostile*(int)> make;
    };
    const Case cases[] = {
        {"chaser",
         [this](int i) {
             return MakeObject<PoliceOfficer>("Chaser" + std::to_string(i), 2, {0, 0, 0},
                                              "Hostile");
         }},
        {"tank",
         [this](int i) {
             auto* e = MakeObject<Soldier>("Tank" + std::to_string(i), 5, {0, 0, 0}, "Hostile");
             e->tank = true;
             return e;
         }},
    };
    // Clip names start with at least two digits: an id of 7 would give 07_Fx and 12 would give
    // 12_Fx.
    const std::string explosion = std::string(GameDefs::kSoundExplosion < 10 ? "0" : "") +
                                  std::to_string(GameDefs::kSoundExplosion) + "_Fx";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the sounds of the round before, so that the tanks are not credited with the
        // chasers' explosions.
        sound->StopSound();
        constexpr int kKills = 6;
        std::vector<Hostile*> units;
        for (int i = 0; i < kKills; ++i) {
            units.push_back(c.make(i));
        }
        Step(1, 0.0f);
        for (Hostile* e : units) {
            e->StartEnemy(0, -1, 0);
            e->rb->MovePosition({0, 4, 60});
            // Full energy kills in one hit whatever the kind. The assert then stops the case if a
            // unit lives on, as the count of explosions would mean nothing.
            e->NotifyTakeDamage(e->maxEnergy);
            ASSERT_EQ(e->currentState, Hostile::kStateDying);
        }
        std::set<float> pitches;
        for (const auto& slot : sound->audio) {
            zx::AudioSource* source = slot.source.get();
            // A slot may lack a source, and a source may lack a clip, so both are tested before
            // the name is read.
            if (source != nullptr && source->clip && source->clip->name() == explosion) {
                EXPECT_GE(source->pitch, 0.9f);
                EXPECT_LT(source->pitch, 1.1f);
                pitches.insert(source->pitch);
            }
        }
        EXPECT_EQ(pitches.size(), static_cast<size_t>(kKills)) << "one explosion a kill, each "
                                                                  "at its own pitch";
    }
}

TEST_F(KindsTest, AShotTankIsThrownFromUnderItsOwnSide) {
    // Turned a quarter left, the tank's right points along -z: the blast lifts it
    // and pushes it along z, never along the world's x.
    auto* e = MakeObject<Soldier>("Tank", 5, {0, 0, 0}, "Hostile");
    e->tank = true;
    Step(1, 0.0f);
    e->StartEnemy(0, -1, 0);
    e->rb->MovePosition({0, 4, 60});
    e->rb->MoveRotation(zx::Transform::EulerToQuat({0.0f, 90.0f, 0.0f}));
    // Puts the move and the turn through a step before the hit, so the blast works from the turned
    // tank.
    Step(1, 0.0f);
    e->NotifyTakeDamage(e->maxEnergy);
    FixedSteps(1);
    const glm::vec3 v = e->rb->velocity();
    EXPECT_GT(v.y, 0.0f);
    // The sign is left open because the blast may push to either side.
    EXPECT_GT(std::fabs(v.z), 1.0f);
    // Measured against the whole speed: at a speed of 10, x may be at most 0.01.
    EXPECT_LT(std::fabs(v.x), 1e-3f * glm::length(v));
}

// The hit counts the token and parks the coin within the call. The total is shared state that
// earlier cases may have raised, so it is compared with its value just before.
TEST_F(KindsTest, CoinCountsOnceAndParks) {
    auto* coin = MakeObject<Coin>("Coin", 0, {0, 0, 0});
    Step(1, 0.0f);
    coin->Init();
    coin->StartEnemy(57, 3, 4);
    const int32_t before = GameState::properties.tokens;
    coin->NotifyTakeDamage(0.1f);
    EXPECT_EQ(GameState::properties.tokens, before + 1);
    EXPECT_TRUE(coin->IsAvailable());
    EXPECT_EQ(coin->currentState, GroundObject::kStateLimbo);
    EXPECT_FLOAT_EQ(coin->transform().localPosition().z, -5000.0f);
}

// A variant with no collider of its own gets the object's box fitted to its mesh. A variant that
// brings one has that box switched off and its own boxes, nested ones included, switched on.
TEST_F(KindsTest, ColliderFitsTheShownVariantOrItsOwnBox) {
    auto* a = MakeObject<Abductee>("A", 1, {0, 0, 0});
    zx::ModelBuilder builder;
    builder.Box(zx::ModelBuilder::TRS({0, 0, 0}, {0, 0, 0}, {2, 4, 6}), glm::vec4(1.0f));
    a->objectsToActivate[0]->AddComponent<zx::MeshRenderer>()->mesh = builder.Build();
    zx::SceneObject* own = zx::Scene::Get().CreateObject("Own", &a->transform());
    own->AddComponent<zx::BoxCollider>();
    zx::SceneObject* part = zx::Scene::Get().CreateObject("Part", &own->transform());
    auto* partBox = part->AddComponent<zx::BoxCollider>();
    // Starts off, so that finding it on later proves that SetMeshIndex did it.
    partBox->SetEnabled(false);
    a->objectsToActivate.emplace_back(own);
    // Scales the fitted height but not the depth: the mesh measures 2 by 4 by 6, so the box ends
    // up 2 high and still 6 deep.
    a->colliderUpdateModY = 0.5f;
    Step(1, 0.0f);
    a->SetMeshIndex(0);
    EXPECT_FALSE(a->usingCustomCollider);
    EXPECT_NEAR(a->activeMeshHeight, 2.0f, 1e-4f);
    auto* box = static_cast<zx::BoxCollider*>(a->theCollider.get());
    EXPECT_NEAR(box->size().y, 2.0f, 1e-4f);
    EXPECT_NEAR(box->size().z, 6.0f, 1e-4f);
    a->SetMeshIndex(1);
    EXPECT_TRUE(a->usingCustomCollider);
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(partBox->enabled());
    // StartEnemy hasn't run here, so the idle state and the strength for the swallow are set by
    // hand.
    a->currentState = Abductee::kStateIdle;
    idle->strengthLevel = 199;
    ASSERT_TRUE(a->AttachToPlayer());  // the custom box and its parts go off together
    EXPECT_FALSE(own->GetComponent<zx::BoxCollider>()->enabled());
    EXPECT_FALSE(partBox->enabled());
}

// The two props differ in x alone, so the limit at this depth falls between 79 and 81.
TEST_F(KindsTest, FarPropsHideTheirMeshAfterTheWarmUp) {
    craft->currentState = PlayerCraft::Dead;  // the camera stays where it is put
    camera->transform().SetPosition({0, 0, 0});
    auto* near = MakeObject<Abductee>("Near", 1, {0, 0, 0});
    auto* wide = MakeObject<Abductee>("Wide", 1, {0, 0, 0});
    Step(1, 0.0f);
    near->StartEnemy(0, 0, 0);
    wide->StartEnemy(0, 0, 0);
    near->rb->MovePosition({79, 0, 150});
    wide->rb->MovePosition({81, 0, 150});
    Step(5, 0.0f);
    EXPECT_TRUE(wide->objectsToActivate[0]->activeSelf());  // still warming up
    // Steps of zero length still end the warm-up, so it goes by frames and not by seconds: it
    // lasts through 5 and is over by 8.
    Step(3, 0.0f);
    EXPECT_TRUE(near->objectsToActivate[0]->activeSelf());
    EXPECT_FALSE(wide->objectsToActivate[0]->activeSelf());
    EXPECT_FALSE(wide->meshIsVisible);
    EXPECT_FLOAT_EQ(near->visibilityNpcMaxDist, 750.0f);
}
