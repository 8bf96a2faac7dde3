/*
 * Asks which 2D collider lies under a point, as a click would. Position, scale, rotation and
 * offset decide whether the point is inside, while z only orders the hits: the lowest z is nearest
 * the camera and wins. Queries take a layer mask, and they follow colliders being disabled,
 * deactivated or destroyed. The tests stack colliders at different z and remove the front one to
 * see the next come through.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Layers.h"
#include "platform/Physics2D.h"

namespace {

using zx::BoxCollider2D;
using zx::CircleCollider2D;
using zx::Physics2D;
using zx::SceneObject;

class Physics2DTest : public zxtest::SceneTest {
protected:
    BoxCollider2D* Box(const char* name, glm::vec3 at, glm::vec2 size, int layer = 0) {
        SceneObject* o = zx::Scene::Get().CreateObject(name);
        o->layer = layer;
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
};

TEST_F(Physics2DTest, NearestTheCameraWinsWhereCollidersOverlap) {
    BoxCollider2D* button = Box("button", {0, 0, -6}, {2, 1});
    BoxCollider2D* overlay = Box("overlay", {0, 0, -7}, {10, 10});
    // Lies inside the overlay's area but half a unit nearer, so it must win at (3, 3).
    BoxCollider2D* popupButton = Box("popupButton", {3, 3, -7.5f}, {1, 1});

    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), overlay);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), popupButton);
    overlay->gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), button);
    // The button is 1 high, so it ends at y 0.5, and the overlay that would have covered this
    // point is inactive.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.6f}), nullptr);
    button->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    overlay->gameObject().SetActive(true);
    // Comparing whole vectors checks the order too: nearest first.
    EXPECT_EQ(Physics2D::OverlapPointAll({3, 3}),
              (std::vector<zx::Collider2D*>{popupButton, overlay}));
}

TEST_F(Physics2DTest, LayerMaskRestrictsTheQuery) {
    const int swipe = zx::Layers::NameToLayer("SwipeControl");
    BoxCollider2D* carousel = Box("carousel", {0, 0, -5}, {8, 4}, swipe);
    BoxCollider2D* popup = Box("popup", {0, 0, -7}, {6, 6});
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), popup);
    // The mask is applied before the nearest is chosen, so the popup in front does not hide the
    // carousel behind it.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}, 1 << swipe), carousel);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1}, zx::Layers::Mask("UI")), nullptr);
}

TEST_F(Physics2DTest, ShapesFollowScaleRotationAndOffset) {
    BoxCollider2D* bar = Box("bar", {0, 0, -6}, {2, 1});
    // Scale comes before rotation: 2 x 1 becomes 4 x 2, and the quarter turn then leaves half
    // extents of 1 in x and 2 in y.
    bar->transform().SetLocalScale({2, 2, 1});
    bar->transform().SetEulerAngles({0, 0, 90});  // now 2 wide and 4 tall
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.9f}), bar);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), bar);
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0}), nullptr);

    SceneObject* o = zx::Scene::Get().CreateObject("coin");
    o->transform().SetPosition({10, 0, -6});
    o->transform().SetLocalScale({3, 1, 1});
    auto* circle = o->AddComponent<CircleCollider2D>();
    // The offset is scaled along with the object, 10 + 1 * 3 = 13. The radius of 0.5 takes the
    // larger of the two scales, 3, in both directions, so the circle stays round although y is not
    // scaled.
    circle->offset = {1, 0};  // centre at x 13, radius 1.5
    EXPECT_EQ(Physics2D::OverlapPoint({14.4f, 0}), circle);
    EXPECT_EQ(Physics2D::OverlapPoint({13, 1.4f}), circle);
    EXPECT_EQ(Physics2D::OverlapPoint({14.6f, 0}), nullptr);
}

TEST_F(Physics2DTest, DestroyedCollidersAreNoLongerFound) {
    BoxCollider2D* front = Box("front", {0, 0, -7}, {1, 1});
    BoxCollider2D* back = Box("back", {0, 0, -6}, {1, 1});
    zx::Scene::Get().Destroy(&front->gameObject());
    // The query comes after a full frame. The front box is the nearer one, so it would still win
    // if it had stayed registered.
    Step(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), back);
}

}  // namespace
