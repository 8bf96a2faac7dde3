/*
 * Flies the player's craft through launch, steering, collecting, fighting and leaving, and checks
 * its state after each. Every test launches the craft through the shared rig, some of them several
 * times, which starts it afresh in the Flying state. Time then moves in two ways: FixedSteps runs
 * the physics, while direct calls to Process, DetectAttachments or DetectHostiles use the
 * deltaTime set by hand, so that timings can be counted in calls. Objects made by a test take one
 * Step to start before they are placed and given their state. The flying flag, the tokens and
 * deltaTime are global, so a test sets the ones it depends on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "core/GameState.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/RigidBody.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "run/RunRig.h"
#include "spawn/ObjectFactory.h"

using namespace runtest;

namespace {

// Adds to the run's rig a record of the feedback texts made during a test, so that a test can
// check both how many appeared and what the last one says.
class CraftTest : public RunTest {
protected:
    /// Registers a text feedback template and counts how often it is made.
    void WatchText(const std::string& path) {
        // The maker holds on to this fixture, so the template must not be used once the fixture is
        // gone.
        zx::Templates::Register(path, [this, path] {
            zx::SceneObject* o = zx::Scene::Get().CreateObject(path);
            // LastText reads the text through this component without checking for it, so each
            // object recorded must have one.
            o->AddComponent<zx::TextMesh>();
            made.push_back(o);
            return o;
        });
    }
    // Gives an empty string when no text was made, so a test that expects a text fails on the
    // comparison and does not crash.
    std::string LastText() const {
        return made.empty() ? "" : made.back()->GetComponent<zx::TextMesh>()->text;
    }
    // In the order they were made. The pointers are borrowed from the scene and are not freed
    // here.
    std::vector<zx::SceneObject*> made;
};

}  // namespace

TEST_F(CraftTest, LaunchReadsTheLevelsOfTheIdleEconomy) {
    // The first four values go into the launch; the rest are what the craft must show after it.
    struct Case {
        float speed;
        int strength, speedLevel, skipping;
        float forceTime, clampedSpeed, attackRate, shield, hold, mass;
    };
    // The levels count from 0 to 198, so level + 1 over 199 is the share of the full range. Mass
    // is strength + 1, the shield is 20 times the speed level's share, and the hold is 6 +
    // skipping. The time between shots is 3.1 less 3 times the strength's share: at strength 99
    // that is 3.1 - 1.508 = 1.592. Launch speed is kept within 10 and 50, so 5 becomes 10 and 80
    // becomes 50.
    const Case cases[] = {
        {30.0f, 0, 198, 0, 15.0f, 30.0f, 3.0f - 3.0f / 199.0f + 0.1f, 20.0f, 6.0f, 1.0f},
        {5.0f, 198, 0, 4, 4.0f, 10.0f, 0.1f, 20.0f / 199.0f, 10.0f, 199.0f},
        {80.0f, 99, 99, 199, 15.0f, 50.0f, 3.0f - 100.0f / 199.0f * 3.0f + 0.1f,
         100.0f / 199.0f * 20.0f, 205.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // Must come before Launch, which reads this speed and clamps it in place.
        craft->speed = c.speed;
        Launch({0, 50, 0}, c.strength, c.speedLevel, c.skipping);
        EXPECT_FLOAT_EQ(craft->forceTime, c.forceTime);
        EXPECT_FLOAT_EQ(craft->speed, c.clampedSpeed);
        EXPECT_NEAR(craft->attackRate, c.attackRate, 1e-5f);
        EXPECT_NEAR(craft->maxShieldEnergy, c.shield, 1e-4f);
        EXPECT_EQ(craft->shieldEnergy, craft->maxShieldEnergy);
        EXPECT_FLOAT_EQ(craft->hoardingMaxObjects, c.hold);
        EXPECT_FLOAT_EQ(craft->rb->mass(), c.mass);
        EXPECT_EQ(craft->currentState, PlayerCraft::Flying);
        EXPECT_TRUE(PlayerCraft::isFlying);
        EXPECT_TRUE(model->abductionBeam->activeSelf());
    }
    // The first case as a plain number: 3 - 0.0151 + 0.1 is about 3.085 seconds between shots.
    EXPECT_NEAR(3.0f - 1.0f / 199.0f * 3.0f + 0.1f, 3.085f, 0.001f);
}

TEST_F(CraftTest, ForwardSpeedGrowsWithHeight) {
    for (float height : {4.0f, 100.0f, 50.0f}) {
        SCOPED_TRACE(height);
        Launch({0, height, 0});
        FixedSteps(1);
        // The speed is 200 at height 100 and falls in a straight line below it, but not to zero at
        // the ground: height 50 gives 66 / 116 * 200, about 113.8.
        EXPECT_NEAR(craft->rb->velocity().z, (height + 16.0f) / 116.0f * 200.0f, 1e-3f);
    }
    Launch({0, 4, 0});
    FixedSteps(1);
    // The lowest height again, with its value written out: 20 / 116 * 200 = 34.48.
    EXPECT_NEAR(craft->rb->velocity().z, 34.48f, 0.01f);
}

TEST_F(CraftTest, HeldFingerSteersOnlyByItsOffsetAndTheAnchorDrifts) {
    Launch({0, 50, 0});
    zx::Input::TouchDown(0, {100, 300});
    // The first step with a finger down only sets the anchor under it, so where on the screen the
    // touch lands does not matter.
    FixedSteps(1);
    EXPECT_TRUE(craft->hasInput);
    EXPECT_EQ(craft->touchDelta, glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(craft->rb->velocity().x, 0.0f);
    FixedSteps(3);  // held still: no push at all
    EXPECT_FLOAT_EQ(craft->rb->velocity().x, 0.0f);

    zx::Input::TouchMove(0, {200, 300});
    FixedSteps(1);
    EXPECT_FLOAT_EQ(craft->touchDelta.x, 100.0f);
    // The offset is measured first and the anchor moved afterwards, so this step still sees the
    // full 100 pixels while the anchor goes from 100 to 102.
    EXPECT_NEAR(craft->touchDownPos.x, 100.0f + 100.0f * 0.02f, 1e-3f);
    const float k = 20.0f;
    const float push = k * 100.0f * 0.02f;
    // The push is 20 * 100 * 0.02 = 40, and over a step of 0.02 s it adds 0.8 to the sideways
    // speed.
    EXPECT_NEAR(craft->rb->velocity().x, push * 0.02f, 1e-3f);  // an acceleration over the step
    const float firstDelta = craft->touchDelta.x;
    FixedSteps(5);
    // The anchor closes 2 % of the gap a step, so the offset goes 100, 98, 96.04 and is about 90.4
    // after these five steps.
    EXPECT_LT(craft->touchDelta.x, firstDelta);  // the anchor catches up with the finger

    // Letting go clears the offset within one step, so no steering is left over from the old
    // touch.
    zx::Input::TouchUp(0, {200, 300});
    FixedSteps(1);
    EXPECT_FALSE(craft->hasInput);
    EXPECT_FALSE(craft->hadInputLastFrame);
    EXPECT_EQ(craft->touchDelta, glm::vec2(0.0f));
}

TEST_F(CraftTest, SteeringAgainstTheDriftAppliesHalfThePushAtOnce) {
    Launch({0, 50, 0});
    zx::Input::TouchDown(0, {100, 300});
    // Sets the anchor at 100. Without this step the move below would become the starting point and
    // give no offset.
    FixedSteps(1);
    craft->rb->SetVelocity({-5.0f, 0.0f, 0.0f});
    zx::Input::TouchMove(0, {150, 300});
    FixedSteps(1);
    const float push = 20.0f * 50.0f * 0.02f;
    // The push is 20 * 50 * 0.02 = 20, and half of it goes straight into the speed: -5 + 10 = 5.
    // Applied as an ordinary acceleration it would add only 0.4, and the craft would go on
    // drifting left.
    EXPECT_NEAR(craft->rb->velocity().x, -5.0f + push * 0.5f, 1e-3f);
}

TEST_F(CraftTest, LaneAndHeightLimitsHoldWhileFlying) {
    // Starts beyond both upper limits, so a single step has to bring the craft back inside.
    Launch({300, 150, 0});
    FixedSteps(1);
    EXPECT_LE(craft->rb->position().x, PlayerCraft::kLaneClamp + 0.01f);
    EXPECT_LE(craft->rb->position().y, 100.01f);
    Launch({-300, 1, 0});
    zx::Input::TouchDown(0, {100, 300});  // held: the craft wants to sink
    FixedSteps(1);
    EXPECT_GE(craft->rb->position().x, -PlayerCraft::kLaneClamp - 0.01f);
    EXPECT_GE(craft->rb->position().y, craft->defaultPlayerYpos - 0.01f);
    // The limits must hold after each step, not just after the first, while the held finger keeps
    // the craft sinking.
    for (int i = 0; i < 20; ++i) {
        FixedSteps(1);
        EXPECT_GE(craft->rb->position().y, craft->defaultPlayerYpos - 0.01f);
        EXPECT_GE(craft->rb->position().x, -PlayerCraft::kLaneClamp - 0.01f);
    }
    EXPECT_GT(craft->rb->velocity().x, 0.0f);  // pushed back towards the lanes
}

TEST_F(CraftTest, StallForMoreThanTenSecondsEndsTheRun) {
    Launch({0, 50, 0});
    // The stall clock counts only once the launch time is used up, so it is set to zero here.
    craft->forceTime = 0.0f;
    // Half seconds add up exactly in binary, so 20 calls make 10 s with no rounding and the limit
    // itself can be tested.
    zx::Time::deltaTime = 0.5f;
    for (int i = 0; i < 20; ++i) {
        craft->Process();
    }
    EXPECT_EQ(craft->currentState, PlayerCraft::Flying);  // exactly 10 s is not yet a stall
    // The 21st call brings the clock to 10.5 s. Sinking lasts for one call, and the next one ends
    // in Dead.
    craft->Process();
    EXPECT_EQ(craft->currentState, PlayerCraft::Sinking);
    craft->Process();
    EXPECT_EQ(craft->currentState, PlayerCraft::Dead);
    EXPECT_FALSE(PlayerCraft::isFlying);

    Launch({0, 50, 0});  // launch time left: no stall however long it stands
    craft->forceTime = 1.0f;
    // These 30 calls make 15 s, well past the limit, so only the launch time left can be keeping
    // the craft in flight.
    for (int i = 0; i < 30; ++i) {
        craft->Process();
    }
    EXPECT_EQ(craft->currentState, PlayerCraft::Flying);
}

TEST_F(CraftTest, FullHoldStopsInTheSameStep) {
    WatchText("Particles/TextParticleFull");
    Launch({0, 50, 0});
    std::vector<Abductee*> props;
    // Nine props for a hold of six, so three must be left over.
    for (int i = 0; i < 9; ++i) {
        props.push_back(MakeObject<Abductee>("Prop" + std::to_string(i), 1, {0, 50, 0}));
    }
    Step(1, 0.0f);  // the props start
    for (Abductee* p : props) {
        // State and place are set after the props have started, so that nothing done on starting
        // can undo them.
        p->currentState = Abductee::kStateIdle;
        p->rb->MovePosition({0, 50, 0});
    }
    craft->rb->MovePosition({0, 50, 0});
    // One call has to take six props, stop there and send the craft to space. If it checked for a
    // full hold only on the next call, all nine would be on board.
    craft->DetectAttachments();
    int onBoard = 0;
    for (Abductee* p : props) {
        onBoard += p->hasAttached == GroundObject::kAttachOnCraft;
    }
    EXPECT_EQ(onBoard, 6);
    EXPECT_EQ(craft->hoardedObjectsThisRun, 6);
    EXPECT_EQ(craft->attachedEnemyList.size(), 6u);
    EXPECT_EQ(craft->currentState, PlayerCraft::GoSpace);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(LastText(), "FULL");
    // The hoard: (25 + r) per object, r in 0 .. 79, unwanted.
    EXPECT_GE(craft->hoardingValue, 6 * 25.0f);
    EXPECT_LE(craft->hoardingValue, 6 * 104.0f);
}

TEST_F(CraftTest, PowerUpOnAFullCraftIsStillCollectedAndHeavyObjectsNeverTaken) {
    Launch({0, 50, 0});
    auto* pickup = MakeObject<Abductee>("Pickup", ObjectFactory::kEnemyS, {0, 50, 0});
    auto* heavy = MakeObject<Abductee>("Heavy", ObjectFactory::kEnemyF, {0, 50, 0});
    Step(1, 0.0f);
    pickup->activeMeshIndex = 0;
    craft->rb->MovePosition({0, 50, 0});
    heavy->rb->MovePosition({0, 50, 0});
    pickup->rb->MovePosition({0, 50, 0});
    // One level short of what the heavy object needs, so the test sits right at the limit.
    idle->strengthLevel = 34;  // type 6 needs 35
    // Called several times to show that trying again does not lift the heavy object, and that the
    // pickup takes no place in the hold.
    for (int i = 0; i < 5; ++i) {
        craft->DetectAttachments();
    }
    EXPECT_EQ(heavy->hasAttached, 0);
    EXPECT_EQ(craft->hoardedObjectsThisRun, 0);
    // Collecting a power-up switches its collider off, which is also what keeps later calls from
    // finding it again.
    EXPECT_FALSE(pickup->theCollider->enabled());  // collected once

    pickup->theCollider->SetEnabled(true);
    // Only the count is set, so the craft is full but has not yet left the Flying state, which
    // taking a sixth object would have ended.
    craft->hoardedObjectsThisRun = 6;  // full, still flying
    craft->DetectAttachments();
    EXPECT_FALSE(pickup->theCollider->enabled());
    EXPECT_EQ(craft->hoardedObjectsThisRun, 6);
}

TEST_F(CraftTest, HeatRaisesTheWantedLevelUpToFour) {
    WatchText("Particles/TextParticleWanted");
    // Skipping level 50 gives a hold of 56, so the objects taken below never fill it and the craft
    // stays in flight.
    Launch({0, 50, 0}, 0, 0, 50);
    auto* prop = MakeObject<Abductee>("Prop", 1, {0, 50, 0});
    Step(1, 0.0f);
    craft->rb->MovePosition({0, 50, 0});
    // Three rows start 0.05 short of the heat that raises the level, which is the wanted level +
    // 2: 1, 4 and 5. One object is enough to tip them over, but not enough to get from 0.5 to 1.
    const float cases[][3] = {// wanted before, heat before, wanted after
                              {-1, 0.95f, 0},
                              {-1, 0.5f, -1},
                              {2, 3.95f, 3},
                              {3, 4.95f, 4}};
    for (const auto& c : cases) {
        craft->wantedLevel = static_cast<int>(c[0]);
        craft->heatLevel = c[1];
        // Undoes what being taken did to the prop, so that the same object can be found and taken
        // again.
        prop->hasAttached = 0;
        prop->SetEnabled(true);
        prop->theCollider->SetEnabled(true);
        prop->rb->MovePosition({0, 50, 0});
        craft->DetectAttachments();
        ASSERT_EQ(prop->hasAttached, GroundObject::kAttachOnCraft);
        EXPECT_EQ(craft->wantedLevel, static_cast<int>(c[2]));
        // A rise uses up the heat and shows the level counted from 1: wanted level 0 reads "WANTED
        // LEVEL 1".
        if (c[2] != c[0]) {
            EXPECT_EQ(craft->heatLevel, 0.0f);
            EXPECT_EQ(LastText(), "WANTED LEVEL " + std::to_string(static_cast<int>(c[2]) + 1));
        }
        // The object was drawn onto the craft: put it back for the next case.
        prop->transform().SetParent(nullptr, true);
        // The prop needs a body of its own again after its ride, and its rb must point to the new
        // one, because the next case moves the prop through it.
        prop->gameObject().AddComponent<zx::RigidBody>()->SetKinematic(true);
        prop->rb = prop->gameObject().GetComponent<zx::RigidBody>();
        Step(1, 0.0f);
    }
    // Level 4 is the highest: the object is still taken, but it adds no heat.
    craft->wantedLevel = 4;
    craft->heatLevel = 0.0f;
    prop->hasAttached = 0;
    prop->theCollider->SetEnabled(true);
    prop->rb->MovePosition(craft->rb->position());
    craft->DetectAttachments();
    EXPECT_EQ(prop->hasAttached, GroundObject::kAttachOnCraft);
    EXPECT_EQ(craft->heatLevel, 0.0f);
    EXPECT_EQ(craft->wantedLevel, 4);
}

TEST_F(CraftTest, ShieldDamageOnlyWhileFlyingAndEmptyShieldGoesToSpace) {
    WatchText("Particles/TextParticleShieldLow");
    // Damage before the launch is ignored: the shield keeps its starting value of 1.
    EXPECT_FALSE(craft->NotifyTakeEnergyDamage(0.5f));  // not launched yet
    EXPECT_EQ(craft->shieldEnergy, 1.0f);
    // From here the shield goes 20, 3, 1.5, 1 and 0. These numbers are exact in a float, so the
    // last hit leaves exactly nothing.
    Launch({0, 50, 0}, 0, 198);  // shield 20
    EXPECT_FALSE(craft->NotifyTakeEnergyDamage(17.0f));
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(craft->NotifyTakeEnergyDamage(1.5f));  // 1.5 < 2: warned
    EXPECT_FALSE(craft->NotifyTakeEnergyDamage(0.5f));
    ASSERT_EQ(made.size(), 1u);  // once per run
    EXPECT_EQ(LastText(), "SHIELD LOW");
    // True is returned only for the hit that empties the shield, and the same call sends the craft
    // to space.
    EXPECT_TRUE(craft->NotifyTakeEnergyDamage(1.0f));  // exactly 0 left
    EXPECT_EQ(craft->shieldEnergy, 0.0f);
    EXPECT_EQ(craft->currentState, PlayerCraft::GoSpace);
    EXPECT_FALSE(craft->NotifyTakeEnergyDamage(1.0f));  // on the way out: ignored
    // Leaving swaps the lights: the beam that lifts objects goes off and the exit light comes on.
    EXPECT_FALSE(model->abductionBeam->activeSelf());
    EXPECT_TRUE(model->exitLight->activeSelf());
}

TEST_F(CraftTest, OneBeamShotPerRechargeWithTwoHostilesInRange) {
    Launch({0, 50, 0});
    // Stops the craft so that the distances to the hostiles stay as they are set.
    craft->rb->SetVelocity(glm::vec3(0.0f));
    auto* first = MakeObject<HitRecorder>("First", 4, {0, 50, 30}, "Hostile");
    auto* second = MakeObject<HitRecorder>("Second", 4, {0, 50, 40}, "Hostile");
    auto* parked = MakeObject<HitRecorder>("Parked", 4, {0, 50, 20}, "Hostile");
    // It is the nearest of the three, so it would be an obvious target if the craft did not pass
    // over units waiting in their pool.
    parked->isAvailable = true;  // idle in its pool: never a target
    craft->attackRate = 1.0f;
    // This counts down to the next shot, so 0 means the beam is ready and the first call fires at
    // once.
    craft->attackElapsedTime = 0.0f;
    zx::Time::deltaTime = 0.02f;
    craft->DetectHostiles();
    // The hits are added up because the test does not care which of the two is shot, only that it
    // is one of them.
    EXPECT_EQ(first->hits + second->hits, 1);
    EXPECT_EQ(parked->hits, 0);
    EXPECT_TRUE(model->laserActive);
    for (int i = 0; i < 49; ++i) {
        craft->DetectHostiles();
    }
    EXPECT_EQ(first->hits + second->hits, 1);  // 0.98 s: still recharging
    // Three calls pass the one-second mark with room for rounding in the sum of 0.02 s steps, and
    // still leave no time for a third shot.
    for (int i = 0; i < 3; ++i) {
        craft->DetectHostiles();
    }
    EXPECT_EQ(first->hits + second->hits, 2);
}

TEST_F(CraftTest, TheBeamShootsAHostileBeforeAnyCoinAndCoinsAreStillCollected) {
    Launch({0, 50, 0});
    craft->rb->SetVelocity(glm::vec3(0.0f));
    // Coins nearer than the hostile: the beam still defends first.
    auto* nearCoin = MakeObject<Coin>("NearCoin", 0, {0, 50, 12}, "Pickup");
    auto* farCoin = MakeObject<Coin>("FarCoin", 0, {0, 50, 22}, "Pickup");
    auto* hostile = MakeObject<HitRecorder>("Police", 4, {0, 50, 60}, "Hostile");
    Step(1, 0.0f);
    craft->attackRate = 1.0f;
    craft->attackElapsedTime = 0.0f;
    zx::Time::deltaTime = 0.02f;
    GameState::properties.tokens = 0;
    craft->DetectHostiles();
    EXPECT_EQ(hostile->hits, 1);
    // A coin that is collected becomes available again, so false here means it is still in play.
    EXPECT_FALSE(nearCoin->isAvailable);
    EXPECT_FALSE(farCoin->isAvailable);
    EXPECT_EQ(GameState::properties.tokens, 0);
    // With no hostile left in range, the next shot takes a coin.
    hostile->isAvailable = true;
    // Makes the beam ready at once, without waiting out the recharge. The hostile now counts as
    // pooled and is passed over.
    craft->attackElapsedTime = 0.0f;
    craft->DetectHostiles();
    EXPECT_EQ(GameState::properties.tokens, 1);
    EXPECT_TRUE(nearCoin->isAvailable != farCoin->isAvailable) << "one coin a shot";
    // A coin the craft flies through is picked up at once, without the beam.
    Coin* left = nearCoin->isAvailable ? farCoin : nearCoin;
    left->rb->MovePosition(craft->rb->position());
    // Ten seconds of recharge keep the beam silent during this step, so the coin can only have
    // been picked up by touch.
    craft->attackElapsedTime = 10.0f;
    FixedSteps(1);
    EXPECT_TRUE(left->isAvailable);
    EXPECT_EQ(GameState::properties.tokens, 2);
}

TEST_F(CraftTest, EveryHitIsSeenOnTheShipAndCounted) {
    int flashes = 0;
    // Stands in for the real flash and counts how often it is made.
    zx::Templates::Register("Particles/PAR_ShieldHit", [&flashes] {
        ++flashes;
        return zx::Scene::Get().CreateObject("Flash");
    });
    Launch({0, 50, 0}, 0, 30);
    // A hundredth of the shield a hit, so six hits leave it nearly full and the craft stays in
    // flight.
    const float damage = craft->maxShieldEnergy / 100.0f;
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FALSE(craft->NotifyTakeEnergyDamage(damage));
        EXPECT_EQ(craft->shieldHits, i);
        EXPECT_EQ(flashes, i) << "a flash for every hit";
    }
    size_t onShip = 0;
    for (size_t c = 0; c < ship->transform().childCount(); ++c) {
        // The template names its object "Flash", so this counts only flashes that were both
        // renamed and attached to the ship by the craft.
        onShip += ship->transform().GetChild(c)->gameObject().name() == "ShieldHit" ? 1 : 0;
    }
    EXPECT_EQ(onShip, 6u) << "where the player looks: on the ship";
}

TEST_F(CraftTest, ANewSaucerTakesFourPoliceOrSoldierShotsAndIsWarnedBeforeTheLast) {
    // The hostile kinds as the run builds them.
    content::RegisterRunTemplates();
    // Gives -1 when the template or its Hostile is missing, so the checks for damage above zero
    // fail with a clear value instead of a crash on a null pointer.
    auto damageOf = [](const char* path) {
        zx::SceneObject* o = zx::Templates::Instantiate(path);
        const auto* unit = o != nullptr ? o->GetComponent<Hostile>() : nullptr;
        return unit != nullptr ? unit->attackDamage : -1.0f;
    };
    const float chaser = damageOf("Game/Objects/B");
    const float tank = damageOf("Game/Objects/C");
    const float police = damageOf("Game/Objects/D");
    const float soldier = damageOf("Game/Objects/E");
    ASSERT_GT(police, 0.0f);
    ASSERT_GT(soldier, 0.0f);
    EXPECT_GT(tank, soldier) << "a tank's shell costs more than a soldier's shot";
    EXPECT_GT(chaser, 0.0f);
    // At every DEFENSE level: at least three shots survived, the count rising with the
    // level, and the warning given while the shield still holds.
    int before = 0;
    // The levels must stay in rising order, because each count is compared with the one before.
    for (int defense : {0, 1, 2, 3, 5, 10, 30, 100, 198}) {
        int policeShots = 0;
        for (float shot : {police, soldier}) {
            SCOPED_TRACE(testing::Message() << "DEFENSE " << defense << " shot " << shot);
            Launch({0, 50, 0}, 0, defense);
            craft->hasWarnedShieldLow = false;  // a new run, a new craft
            int survived = 0;
            bool warnedFirst = false;
            // The shot that empties the shield is not counted, so three survived means the fourth
            // ends the flight. The upper bound stops the loop if a shot should do no damage.
            while (!craft->NotifyTakeEnergyDamage(shot) && survived < 10000) {
                ++survived;
                // Read only after a shot that was survived. A warning given by the last shot
                // itself comes too late and is not seen here.
                warnedFirst = craft->hasWarnedShieldLow;
            }
            EXPECT_GE(survived, 3);
            EXPECT_TRUE(warnedFirst) << "SHIELD LOW before the shot that empties it";
            // Keeps the count of the first shot kind, the police, so the rise from level to level
            // is measured with the same weapon.
            policeShots = policeShots == 0 ? survived : policeShots;
        }
        EXPECT_GT(policeShots, before);
        before = policeShots;
    }
}

TEST_F(CraftTest, SwallowTakesOneAndAHalfSeconds) {
    Launch({0, 50, 0});
    auto* prop = MakeObject<Abductee>("Prop", 1, {0, 50, 0});
    Step(1, 0.0f);
    prop->rb->MovePosition(craft->rb->position());
    craft->DetectAttachments();
    ASSERT_EQ(craft->attachedEnemyList.size(), 1u);
    zx::Time::deltaTime = 0.1f;
    // 14 calls make 1.4 s, and the two after them 1.6 s. The exact mark is avoided because steps
    // of 0.1 do not add up exactly in a float.
    for (int i = 0; i < 14; ++i) {
        craft->Process();
    }
    EXPECT_EQ(prop->hasAttached, GroundObject::kAttachOnCraft);
    for (int i = 0; i < 2; ++i) {
        craft->Process();
    }
    EXPECT_EQ(prop->hasAttached, GroundObject::kAttachReturned);
    EXPECT_TRUE(craft->attachedEnemyList.empty());
}

TEST_F(CraftTest, ColliderWithoutGroundObjectIsWarnedAndSkipped) {
    Launch({0, 50, 0});
    // Has a body on the layer the craft searches but no GroundObject, so it is found and then has
    // nothing to take.
    zx::SceneObject* stray =
        MakeVariantedRoot("Stray", {0, 50, 0}, zx::Layers::NameToLayer("Collision"));
    // Lies in the same place as the stray, to show that the search skips the stray and still takes
    // what is valid.
    auto* prop = MakeObject<Abductee>("Prop", 1, {0, 50, 0});
    Step(1, 0.0f);
    stray->GetComponent<zx::RigidBody>()->MovePosition(craft->rb->position());
    prop->rb->MovePosition(craft->rb->position());
    craft->DetectAttachments();
    EXPECT_TRUE(zx::Log::CapturedContains(
        "WARNING: Collider Detected by player attach routine but no enemy script found even in "
        "parent scan: Stray"));
    EXPECT_EQ(prop->hasAttached, GroundObject::kAttachOnCraft);
}

TEST_F(CraftTest, ExitToSpaceClimbsAndClosesTheRunWithTheHoard) {
    Launch({0, 90, 0});
    // Set by hand, with a fraction, to show that the score drops it: 123.7 is paid as 123, not
    // rounded up to 124.
    craft->hoardingValue = 123.7f;
    craft->GoToSpace();
    EXPECT_EQ(craft->currentState, PlayerCraft::GoSpace);
    zx::Time::deltaTime = 0.02f;
    // The first Process after leaving clears the flying flag and sets the climb at 12 a second.
    craft->Process();
    EXPECT_FALSE(PlayerCraft::isFlying);
    EXPECT_NEAR(craft->rb->velocity().y, 12.0f, 1e-3f);
    // Both calls are needed in each round: the physics moves the craft up, and Process notices the
    // height and changes the state. The bound of 600 makes a craft that never arrives fail the
    // test and not hang it.
    for (int i = 0; i < 600 && craft->currentState == PlayerCraft::GoSpace; ++i) {
        FixedSteps(1);
        craft->Process();
    }
    EXPECT_EQ(craft->currentState, PlayerCraft::Sinking);
    EXPECT_GT(craft->transform().position().y, PlayerCraft::kSpaceHeight);  // no height limit now
    EXPECT_FALSE(ship->activeSelf());
    EXPECT_FALSE(model->exitLight->activeSelf());
    // The run is closed on this second call, when Sinking turns into Dead, and only then is the
    // score handed over.
    craft->Process();
    EXPECT_EQ(craft->currentState, PlayerCraft::Dead);
    EXPECT_TRUE(idle->runHasEnded);
    EXPECT_EQ(idle->runScore, 123);
}

TEST_F(CraftTest, OnlyForeignTriggersDoomTheCraft) {
    Launch({0, 50, 0});
    // A heavy kind, used to bring a GroundObject into contact with the craft: touching one must
    // not doom it.
    auto* prop = MakeObject<Abductee>("Prop", ObjectFactory::kEnemyF, {0, 50, 0});
    Step(1, 0.0f);
    prop->rb->MovePosition(craft->rb->position());
    FixedSteps(1);
    EXPECT_FALSE(craft->willDie);
    // A body without a GroundObject counts as foreign. It is made away from the craft and moved
    // onto it, so that the contact starts in the step that follows.
    zx::SceneObject* wall = MakeVariantedRoot("Wall", {0, 0, 0}, 0);
    wall->GetComponent<zx::RigidBody>()->MovePosition(craft->rb->position());
    FixedSteps(1);
    EXPECT_TRUE(craft->willDie);
    EXPECT_FALSE(craft->NotifyTakeEnergyDamage(1.0f));  // a doomed craft takes no damage
}
