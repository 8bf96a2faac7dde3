/*
 * Exercises the 3D physics layer over Bullet: overlap and ray queries, triggers, forces, sleeping,
 * and the bookkeeping that maps colliders and bodies to Bullet objects. Game code moves transforms
 * or bodies, Step runs frames of one fixed step each, and the results are read back from
 * transforms, velocities and queries. Several tests query right after a change without stepping,
 * since queries have to see the current transforms. Others count Bullet objects, because a body
 * and its first collider share one while further colliders get their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/SceneHelpers.h"
#include "platform/BoxCollider.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/RigidBody.h"
#include "platform/SphereCollider.h"

namespace {

using zx::BoxCollider;
using zx::Collider;
using zx::ForceMode;
using zx::Physics;
using zx::PhysicsWorld;
using zx::RigidBody;
using zx::SceneObject;
using zx::SphereCollider;

constexpr float kStep = 0.02f;  // one fixed step per frame

// Keeps one entry per call, repeats included, so the length of the list tells how often a contact
// was reported.
class TriggerRecorder : public zx::Component {
public:
    std::vector<std::string> touched;
    void OnTriggerEnter(Collider& other) override { touched.push_back(other.gameObject().name()); }
};

class PhysicsTest : public zxtest::SceneTest {
protected:
    // The default box has sides of 1, so it reaches 0.5 from its centre. Many of the distances
    // below rest on that.
    SceneObject* Box(const std::string& name, glm::vec3 at, int layer = 0) {
        SceneObject* o = zx::Scene::Get().CreateObject(name);
        o->layer = layer;
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>();
        return o;
    }
    // Gravity is off unless asked for, so a velocity changes only through what the test itself
    // does.
    RigidBody* Body(SceneObject* o, bool kinematic, bool gravity = false) {
        auto* rb = o->AddComponent<RigidBody>();
        rb->SetKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    // Keeps the order of the query result, so comparing with a list of names checks the order as
    // well.
    static std::vector<std::string> NamesOf(const std::vector<Collider*>& found) {
        std::vector<std::string> names;
        for (Collider* c : found) {
            names.push_back(c->gameObject().name());
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(PhysicsTest, OverlapSphereFiltersByLayerAndIgnoresNearMisses) {
    const int collision = zx::Layers::NameToLayer("Collision");
    const int hostile = zx::Layers::NameToLayer("Hostile");
    Box("prop", {0, 0, 0}, collision);
    Box("tank", {0, 0, 0.5f}, hostile);
    SceneObject* far = zx::Scene::Get().CreateObject("far");  // a ball reaching to z 2.5
    far->layer = collision;
    far->transform().SetPosition({0, 0, 3.0f});
    far->AddComponent<SphereCollider>();

    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 0}, 1.0f, 1 << collision)), Names{"prop"});
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 0}, 1.0f, 1 << hostile)), Names{"tank"});
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 0}, 1.0f, (1 << collision) | (1 << hostile))),
              (Names{"prop", "tank"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f, 1 << zx::Layers::kDefault).empty());
    // A sphere that stops 0.01 short of the far ball does not find it; one that reaches in does.
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 1.0f}, 1.49f, 1 << collision)), Names{"prop"});
    // Reaches z 2.6, past the ball's edge at 2.5. The prop's face at z 0.5 is within the radius
    // too.
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 1.0f}, 1.6f, 1 << collision)),
              (Names{"prop", "far"}));
}

TEST_F(PhysicsTest, KinematicBodyMovedThisFrameIsFoundAtItsNewPlace) {
    SceneObject* car = Box("car", {0, 0, 0});
    Body(car, true);
    Step(1, kStep);
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f).size(), 1u);

    // No step follows the move: the query itself has to pick up the new transform.
    car->transform().SetPosition({40, 0, 200});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({40, 0, 200}, 1.0f)), Names{"car"});
    // A parent's move carries the child collider along too.
    SceneObject* parent = zx::Scene::Get().CreateObject("parent");
    // Keeping the world pose leaves the car at z 200 with the parent at the origin, so the
    // parent's move to -100 puts it at 100.
    car->transform().SetParent(&parent->transform(), true);
    parent->transform().SetPosition({0, 0, -100});
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({40, 0, 100}, 1.0f)), Names{"car"});
}

TEST_F(PhysicsTest, InactiveOrDisabledThingsLeaveTheWorld) {
    SceneObject* car = Box("car", {0, 0, 0});
    Body(car, true);
    Step(1, kStep);
    PhysicsWorld* world = PhysicsWorld::Current();
    ASSERT_NE(world, nullptr);
    // Counts are compared with this one, so the test does not depend on what else the world holds.
    const int withCar = world->BulletObjectCount();

    car->SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
    EXPECT_EQ(world->BulletObjectCount(), withCar - 1);

    car->SetActive(true);
    car->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
    car->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 0}, 1.0f)), Names{"car"});
    // Back to the same number: switching off and on again leaves no second object behind.
    EXPECT_EQ(world->BulletObjectCount(), withCar);
}

TEST_F(PhysicsTest, TriggerEnterFiresOncePerContactOnBothSides) {
    SceneObject* craft = zx::Scene::Get().CreateObject("craft");
    craft->AddComponent<SphereCollider>();
    RigidBody* rb = Body(craft, false);
    auto* craftLog = craft->AddComponent<TriggerRecorder>();
    SceneObject* gate = Box("gate", {0, 0, 10});
    gate->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* gateLog = gate->AddComponent<TriggerRecorder>();

    rb->SetVelocity({0, 0, 25});  // 0.5 per step: inside the gate for several steps
    // The gate spans z 9.5 to 10.5 and the ball has radius 0.5, so they overlap while the craft is
    // between 9 and 11. After 25 steps it stands at 12.5, clear of the gate, so the contact has
    // ended.
    Step(25, kStep);
    EXPECT_EQ(craftLog->touched, Names{"gate"});
    EXPECT_EQ(gateLog->touched, Names{"craft"});
    EXPECT_NEAR(rb->velocity().z, 25.0f, 1e-3f) << "a trigger must not push";

    // Leaving and coming back is a new contact.
    rb->MovePosition({0, 0, 10});
    Step(2, kStep);
    EXPECT_EQ(craftLog->touched.size(), 2u);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one 0.02 s step, mass 2, push 1
    };
    // Force is divided by mass and multiplied by time, 1 / 2 * 0.02 = 0.01. Acceleration leaves
    // out the mass, Impulse leaves out the time (1 / 2 = 0.5), and VelocityChange leaves out both.
    const Case cases[] = {{ForceMode::Force, 0.01f},
                          {ForceMode::Acceleration, 0.02f},
                          {ForceMode::Impulse, 0.5f},
                          {ForceMode::VelocityChange, 1.0f}};
    for (const Case& c : cases) {
        // A fresh scene per row, so that no speed or position carries over from the mode before.
        zx::Scene::Reset();
        SceneObject* o = zx::Scene::Get().CreateObject("ball");
        o->AddComponent<SphereCollider>();
        RigidBody* rb = Body(o, false);
        rb->SetMass(2.0f);
        rb->AddForce({1, 0, 0}, c.mode);
        Step(1, kStep);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        // The position moves by the new velocity, not the old one: the push counts within the same
        // step.
        EXPECT_NEAR(o->transform().position().x, c.expected * kStep, 1e-5f)
            << static_cast<int>(c.mode);
    }
}

TEST_F(PhysicsTest, GravityMovesOnlyBodiesThatUseIt) {
    SceneObject* floating = zx::Scene::Get().CreateObject("floating");
    floating->AddComponent<SphereCollider>();
    Body(floating, false, false);
    SceneObject* falling = zx::Scene::Get().CreateObject("falling");
    falling->transform().SetPosition({10, 0, 0});
    falling->AddComponent<SphereCollider>();
    Body(falling, false, true);

    Step(50, kStep);  // one second
    EXPECT_EQ(floating->transform().position(), glm::vec3(0, 0, 0));
    // Stepping velocity before position falls slightly too far: 9.81 * 0.0004 * 1275 is about 5.00
    // against the exact 4.905, which the tolerance covers.
    EXPECT_NEAR(falling->transform().position().y, -0.5f * 9.81f, 0.2f);
    EXPECT_NEAR(falling->GetComponent<RigidBody>()->velocity().y, -9.81f, 0.05f);
}

TEST_F(PhysicsTest, ExplosionPushesAwayWithinItsRadiusOnly) {
    RigidBody* left = Body(Box("left", {-2, 0, 0}), false);
    RigidBody* right = Body(Box("right", {0, 0, 3}), false);
    RigidBody* beyond = Body(Box("beyond", {0, 0, -50}), false);
    // All three are pushed before the one step, so they are compared after the same time.
    for (RigidBody* rb : {left, right, beyond}) {
        rb->AddExplosionForce(1000.0f, {0, 0, 0}, 10.0f);
    }
    Step(1, kStep);
    EXPECT_LT(left->velocity().x, 0.0f);
    EXPECT_GT(right->velocity().z, 0.0f);
    // The nearer body gets more: the push falls off with distance.
    EXPECT_GT(-left->velocity().x, right->velocity().z);
    // 50 away against a radius of 10: exactly zero, not merely small.
    EXPECT_EQ(beyond->velocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsTest, SleepingBodyStaysUntilWokenThenTakesImpulses) {
    SceneObject* o = zx::Scene::Get().CreateObject("tank");
    o->AddComponent<SphereCollider>();
    RigidBody* rb = Body(o, false, true);
    // One step of gravity gives the body some downward speed before it is put to sleep.
    Step(1, kStep);
    rb->Sleep();
    const glm::vec3 at = o->transform().position();
    // Gravity is still switched on, so a body that was not asleep would visibly drop in these 0.4
    // s.
    Step(20, kStep);
    EXPECT_EQ(o->transform().position(), at);
    EXPECT_TRUE(rb->IsSleeping());

    rb->WakeUp();
    // Without gravity the rise is linear and can be checked closely.
    rb->SetUseGravity(false);
    rb->AddForce({0, 5, 0}, ForceMode::Impulse);
    Step(10, kStep);
    EXPECT_FALSE(rb->IsSleeping());
    // Ten steps at 5 units a second give 1.0. The 0.196 gained by falling before the sleep would
    // cost about 0.04, far over the tolerance, so sleeping has to clear the old velocity.
    EXPECT_NEAR(o->transform().position().y - at.y, 5.0f * 10 * kStep, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodiesHoldUpAndPushDynamicOnes) {
    SceneObject* platform = Box("platform", {0, 0, 0});
    platform->GetComponent<BoxCollider>()->SetSize({10, 1, 10});
    Body(platform, true);
    Step(60, kStep);  // the platform has stood still long enough to sleep
    SceneObject* ball = zx::Scene::Get().CreateObject("ball");
    ball->transform().SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>();
    Body(ball, false, true);
    Step(100, kStep);
    // The platform's top is at 0.5 and the ball's radius is 0.5, so it rests at 1.0. Reaching that
    // also shows that a sleeping kinematic body still holds others up.
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f) << "rests on the platform";

    // The platform drives into a floating box and shoves it along.
    SceneObject* crate = Box("crate", {0, 0, 6});
    RigidBody* crateBody = Body(crate, false);
    // The platform's edge starts at z 5 and the crate's face at 5.5. Thirty moves of 0.1 bring the
    // edge to 8, well through the crate's old place.
    for (int i = 0; i < 30; ++i) {
        platform->transform().Translate({0, 0, 0.1f});
        Step(1, kStep);
    }
    EXPECT_GT(crate->transform().position().z, 6.2f);
    EXPECT_GT(crateBody->velocity().z, 0.0f);
}

TEST_F(PhysicsTest, DynamicBodyFollowsItsTransformWhenGameCodeMovesIt) {
    SceneObject* o = zx::Scene::Get().CreateObject("craft");
    o->AddComponent<SphereCollider>();
    RigidBody* rb = Body(o, false);
    rb->SetVelocity({0, 0, 10});
    Step(50, kStep);
    EXPECT_NEAR(o->transform().position().z, 10.0f, 1e-3f);
    o->transform().SetPosition({0, 50, 0});
    Step(1, kStep);
    EXPECT_NEAR(o->transform().position().y, 50.0f, 1e-4f);
    // The new place replaces the simulated one but the velocity is kept: one step at 10 units a
    // second adds 0.2 from z 0.
    EXPECT_NEAR(o->transform().position().z, 0.2f, 1e-4f);
}

TEST_F(PhysicsTest, RigidBodyDestroyedAndAddedAgainKeepsItsColliderWorking) {
    SceneObject* cow = Box("cow", {0, 0, 0});
    Body(cow, true);
    Step(2, kStep);
    zx::Scene::Get().DestroyComponent(cow->GetComponent<RigidBody>());
    Step(1, kStep);
    EXPECT_EQ(cow->GetComponent<RigidBody>(), nullptr);
    EXPECT_EQ(cow->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The collider has no body by now, yet it must still follow its transform to a new place.
    cow->transform().SetPosition({0, 0, -5000});
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, -5000}, 1.0f)), Names{"cow"});

    // This body is dynamic, unlike the first, so the collider must take on the new role and not
    // the old one.
    RigidBody* fresh = Body(cow, false, true);
    Step(1, kStep);
    EXPECT_EQ(cow->GetComponent<BoxCollider>()->attachedRigidbody(), fresh);
    EXPECT_LT(cow->transform().position().y, 0.0f) << "the new body falls";
    EXPECT_EQ(NamesOf(Physics::OverlapSphere(cow->transform().position(), 1.0f)), Names{"cow"});
}

TEST_F(PhysicsTest, ChildColliderMovesWithItsBodyWithoutPushingIt) {
    SceneObject* craft = zx::Scene::Get().CreateObject("craft");
    craft->AddComponent<SphereCollider>();
    RigidBody* rb = Body(craft, false);
    SceneObject* wing = Box("wing", {0, 0, 0.6f});
    // The wing spans z 0.1 to 1.1 and so overlaps the ball. As two separate bodies they would push
    // each other apart along z.
    wing->transform().SetParent(&craft->transform(), true);
    rb->SetVelocity({5, 0, 0});
    Step(10, kStep);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
    // Ten steps at 5 units a second bring the craft to x 1.0. The query just reaches the ball's
    // edge at z 0.5 and lies inside the wing.
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({1.0f, 0, 0.6f}, 0.1f)), (Names{"craft", "wing"}));

    // A static collider taken up by the craft (an abducted object) becomes part
    // of the craft: it travels with it and no longer pushes it.
    SceneObject* cow = Box("cow", {0, -30.0f, 0});
    // This step lets the cow enter the world as a static collider first, so that what follows is a
    // change of role.
    Step(1, kStep);
    cow->transform().SetParent(&craft->transform(), false);
    cow->transform().SetLocalPosition({0.3f, 0, 0});
    // Asked without a step in between: the owner follows from the new parent at once.
    EXPECT_EQ(cow->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    const float x = craft->transform().position().x;
    Step(10, kStep);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
    // The craft travels 1.0 in ten steps and the cow sits 0.3 ahead of it.
    EXPECT_NEAR(cow->transform().position().x, x + 1.3f, 1e-3f);
    // The ball and the wing end at x + 1.5 and the cow at x + 1.8, so only the cow can be found
    // here.
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({x + 1.6f, 0, 0}, 0.05f)), Names{"cow"});
}

TEST_F(PhysicsTest, AddingOrRemovingABodyWorksOutOnlyTheRolesItTouches) {
    // Enough objects that work done for all of them would stand out against the limit of 2 below.
    // At 10 apart none of them touch.
    for (int i = 0; i < 300; ++i) {
        Box("post" + std::to_string(i), {i * 10.0f, 0, 100.0f});
    }
    for (int i = 0; i < 100; ++i) {
        Body(Box("cart" + std::to_string(i), {i * 10.0f, 0, 200.0f}), true);
    }
    Step(1, kStep);
    PhysicsWorld& world = PhysicsWorld::Get();
    const int objects = world.BulletObjectCount();
    EXPECT_EQ(objects, 400) << "a body and its first collider are one Bullet object";

    // RoleChecks is a running total, so only the difference between two readings says anything.
    uint64_t before = world.RoleChecks();
    SceneObject* cow = Box("cow", {0, 0, -50.0f});
    RigidBody* rb = Body(cow, true);
    Step(1, kStep);
    EXPECT_LE(world.RoleChecks() - before, 2u) << "only the new collider and its body's own";
    EXPECT_EQ(world.BulletObjectCount(), objects + 1);

    // A second collider on the object follows the body; the first stays its shape.
    auto* horn = cow->AddComponent<zx::SphereCollider>();
    Step(1, kStep);
    EXPECT_EQ(world.BulletObjectCount(), objects + 2);
    // The shape goes: the second takes over as the body's shape.
    cow->GetComponent<BoxCollider>()->SetEnabled(false);
    Step(1, kStep);
    // The box's own shape is gone and the horn moves from its separate object into the body's,
    // which makes one object fewer.
    EXPECT_EQ(world.BulletObjectCount(), objects + 1);
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, -50.0f}, 0.1f)), Names{"cow"});
    EXPECT_EQ(horn->attachedRigidbody(), rb);

    // The body goes: its collider stays, static, where it stands.
    before = world.RoleChecks();
    // The box is still disabled, so the horn alone remains and the count stays the same while its
    // role changes from the body's shape to a static collider.
    rb->SetEnabled(false);
    Step(1, kStep);
    EXPECT_LE(world.RoleChecks() - before, 2u);
    EXPECT_EQ(world.BulletObjectCount(), objects + 1);
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, -50.0f}, 0.1f)), Names{"cow"});
    rb->SetEnabled(true);
    cow->GetComponent<BoxCollider>()->SetEnabled(true);
    Step(1, kStep);
    EXPECT_EQ(world.BulletObjectCount(), objects + 2)
        << "the box is its shape again, the horn follows";
}

TEST_F(PhysicsTest, NewKinematicBodiesSleepUntilTheyMoveAndStillMeetTheCraft) {
    // A pool hands out hundreds of standing bodies: none of them is stepped.
    std::vector<RigidBody*> carts;
    // The carts stand 3 apart with sides of 1, so one that moves does not touch its neighbours.
    for (int i = 0; i < 50; ++i) {
        SceneObject* cart = Box("cart" + std::to_string(i), {i * 3.0f, 0, 0});
        cart->GetComponent<BoxCollider>()->SetTrigger(true);
        carts.push_back(Body(cart, true));
    }
    Step(1, kStep);
    for (RigidBody* cart : carts) {
        EXPECT_TRUE(cart->IsSleeping());
    }
    // Cart 3 stands at x 9, so this moves it by 1 in z. Its neighbour is checked as well, to show
    // that waking stays with the body that moved.
    carts[3]->MovePosition({9.0f, 0, 1.0f});
    Step(1, kStep);
    EXPECT_FALSE(carts[3]->IsSleeping()) << "moved: awake";
    EXPECT_TRUE(carts[4]->IsSleeping());
    // A sleeping trigger still tells the craft it was touched.
    SceneObject* craft = zx::Scene::Get().CreateObject("craft");
    // x 12 is cart 4's place (4 * 3), but 5 above it, so nothing touches until the craft is moved
    // down.
    craft->transform().SetPosition({12.0f, 5.0f, 0});
    craft->AddComponent<SphereCollider>();
    auto* seen = craft->AddComponent<TriggerRecorder>();
    RigidBody* body = Body(craft, false);
    Step(1, kStep);
    body->MovePosition({12.0f, 0, 0});
    Step(2, kStep);
    EXPECT_EQ(seen->touched, Names{"cart4"});
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderOfTheMask) {
    const int ground = zx::Layers::NameToLayer("Ground");
    Box("near", {0, 0, 5}, zx::Layers::kDefault);
    Box("floor", {0, 0, 10}, ground);
    zx::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    // From the origin to the near face: 5 minus the half side of 0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1 << ground, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "floor");
    // The floor's face is at 9.5, so a ray of length 9 stops short of it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 9.0f, 1 << ground));
    // This helper takes the length before the direction, unlike Physics::Raycast.
    EXPECT_TRUE(SceneHelpers::Raycast({0, 0, 0}, 100.0f, {0, 0, 1}, 1 << ground, false));
    EXPECT_FALSE(SceneHelpers::Raycast({0, 0, 0}, 100.0f, {0, 1, 0}, 1 << ground, false));
}

TEST_F(PhysicsTest, SceneResetTakesEveryBulletObjectOut) {
    // One kinematic body, one dynamic and one static collider, so the reset is tried on each kind.
    Body(Box("a", {0, 0, 0}), true);
    Body(Box("b", {3, 0, 0}), false);
    Box("c", {6, 0, 0});
    Step(1, kStep);
    PhysicsWorld* world = PhysicsWorld::Current();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->BulletObjectCount(), 3);
    zx::Scene::Reset();
    EXPECT_EQ(world->BulletObjectCount(), 0);
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    // With no current world a query still answers, with an empty list.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 100.0f).empty());
}

TEST_F(PhysicsTest, ShapesWithoutSizeOrWithANaNPoseDoNotBreakTheWorld) {
    SceneObject* shrunk = Box("shrunk", {0, 0, 0});
    shrunk->transform().SetLocalScale(glm::vec3(0.0f));
    RigidBody* rb = Body(Box("lost", {0, 0, 0}), false, true);
    // Set through the transform, as game code would, so the bad value has to be caught on its way
    // into the physics world.
    rb->transform().SetPosition({std::nanf(""), 0, 0});
    Step(3, kStep);
    EXPECT_TRUE(zx::Log::CapturedContains("lost has a position or rotation that is not a number"));
    // The box scaled to nothing can still be found as a point, while the lost body no longer turns
    // up where it was created.
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 0}, 0.5f)), Names{"shrunk"});
    // A finite position brings the body back, so one bad pose does not remove it for good.
    rb->MovePosition({5, 0, 0});
    Step(1, kStep);
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({5, 0, 0}, 1.0f)), Names{"lost"});
}

TEST_F(PhysicsTest, ColliderBoundsFollowScaleAndCentre) {
    SceneObject* o = Box("crate", {10, 0, 0});
    auto* box = o->GetComponent<BoxCollider>();
    box->SetSize({2, 4, 6});
    box->SetCenter({0, 2, 0});
    o->transform().SetLocalScale({2, 1, 1});
    zx::Aabb b = box->bounds();
    // The centre is lifted by 2. The scale doubles the width only, so the box spans x 8 to 12 and
    // y 0 to 4.
    EXPECT_EQ(b.center(), glm::vec3(10, 2, 0));
    EXPECT_EQ(b.size(), glm::vec3(4, 4, 6));
    // The query sees the same shape: scaled in x, lifted by the centre.
    EXPECT_EQ(Physics::OverlapSphere({12.3f, 2, 0}, 0.2f).size(), 0u);
    // Close to the upper corner: a box without the scale would end at x 11, and one without the
    // centre at y 2, and both would miss this sphere.
    EXPECT_EQ(Physics::OverlapSphere({11.9f, 3.9f, 0}, 0.05f).size(), 1u);
}

}  // namespace
