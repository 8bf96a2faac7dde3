// Transform hierarchy and the game's axis conventions.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "TestSupport.h"

namespace {

using Transforms = zxtest::SceneTest;

// Compares each component with a tolerance, because rotations go through sines and cosines and
// rarely give exact zeros.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Transforms, ParentPoseAppliesToChildren) {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* parent = scene.CreateObject("parent");
    zx::SceneObject* child = scene.CreateObject("child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 2});
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    // The child's offset is scaled first, then turned, then moved: (0, 0, 2) becomes (0, 0, 6),
    // then (6, 0, 0), then (16, 0, 0).
    parent->transform().SetLocalScale({3, 3, 3});
    // Yaw 90 turns forward (+z) towards +x.
    ExpectNear(child->transform().position(), {16, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    // The way back undoes all three steps, the scale included, and so ends at the child's local
    // position.
    ExpectNear(parent->transform().InverseTransformPoint(child->transform().position()), {0, 0, 2});
    // Moving the parent again invalidates the child's cached matrix.
    parent->transform().SetLocalPosition({0, 5, 0});
    ExpectNear(child->transform().position(), {6, 5, 0});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* a = scene.CreateObject("a");
    zx::SceneObject* b = scene.CreateObject("b");
    a->transform().SetPosition({0, 0, 100});
    a->transform().SetLocalScale({2, 2, 2});
    b->transform().SetPosition({4, 8, 0});
    // Keeping the world pose means new local values: under a parent at z 100 with scale 2, the
    // position becomes (2, 4, -50) and the scale 0.5.
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {4, 8, 0});
    ExpectNear(b->transform().lossyScale(), {1, 1, 1});
    // Here the local values are kept instead. With no parent they are the world values, so b jumps
    // to where its local position says.
    b->transform().SetParent(nullptr, false);
    ExpectNear(b->transform().position(), b->transform().localPosition());
    // No cycles: a child cannot become its ancestor's parent.
    b->transform().SetParent(&a->transform(), false);
    // b is a child of a at this point. The call is ignored and a stays at the top, because a loop
    // would leave the world matrices without an end.
    a->transform().SetParent(&b->transform(), true);
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(Transforms, EulerAnglesRoundTripInDegrees) {
    // 270 has to come back as 270 and not as -90, although both are the same rotation. No case has
    // a pitch of 90, where yaw and roll can no longer be told apart.
    const glm::vec3 cases[] = {{30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {0, 0, 0}};
    for (const glm::vec3& e : cases) {
        glm::vec3 back = zx::Transform::QuatToEuler(zx::Transform::EulerToQuat(e));
        ExpectNear(back, e, 1e-3f);
    }
    // Pitch 30 tilts the forward axis down.
    glm::vec3 f = zx::Transform::EulerToQuat({30, 0, 0}) * glm::vec3(0, 0, 1);
    EXPECT_LT(f.y, 0.0f);
    EXPECT_NEAR(f.z, std::cos(glm::radians(30.0f)), 1e-5f);
}

TEST_F(Transforms, LookRotationPointsForwardAtTheTarget) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject("o");
    o->transform().SetPosition({1, 2, 3});
    // The target is 10 units away along z, yet forward has length 1: only the direction counts.
    o->transform().LookAt({1, 2, 13});
    ExpectNear(o->transform().forward(), {0, 0, 1});
    // The view direction is parallel to the usual up axis here, so their cross product is zero and
    // gives no side axis.
    o->transform().LookAt({1, 12, 3});  // straight up: still a valid rotation
    ExpectNear(o->transform().forward(), {0, 1, 0});
}

TEST_F(Transforms, APoseSetAsItWasStillMovesTheVersionAndAMovedParentStillMovesTheChild) {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* parent = scene.CreateObject("parent");
    zx::SceneObject* child = scene.CreateObject("child", &parent->transform());
    zx::Transform& p = parent->transform();
    zx::Transform& c = child->transform();
    c.SetLocalPosition({0, 0, 2});
    p.SetLocalPosition({10, 0, 0});
    ExpectNear(c.position(), {10, 0, 2});
    // Readers compare versions: setting the same pose counts as a change for them,
    // on the transform and below it, as it always has.
    const uint64_t parentVersion = p.version();
    const uint64_t childVersion = c.version();
    p.SetLocalPosition({10, 0, 0});
    EXPECT_NE(p.version(), parentVersion);
    EXPECT_NE(c.version(), childVersion);
    ExpectNear(c.position(), {10, 0, 2});
    // The same pose on the child, unread, then a real move of the parent: the child follows.
    c.SetLocalPosition({0, 0, 2});
    p.SetLocalPosition({-4, 1, 0});
    ExpectNear(c.position(), {-4, 1, 2});
    // And the other way round: the parent set as it was, the child moved.
    p.SetLocalScale(p.localScale());
    c.SetLocalRotation(c.localRotation());
    c.SetLocalPosition({1, 0, 0});
    ExpectNear(c.position(), {-3, 1, 0});
    // A new parent is a move, whatever the local pose says.
    zx::SceneObject* other = scene.CreateObject("other");
    other->transform().SetLocalPosition({0, 100, 0});
    c.SetParent(&other->transform(), false);
    ExpectNear(c.position(), {1, 100, 0});
}

}  // namespace
