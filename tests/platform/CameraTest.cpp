/*
 * Checks a camera's conversions between world and screen, its view-projection matrix, frustum
 * culling and the choice of the main camera. Each test places cameras in the scene through the
 * fixture, then compares results with values worked out for a screen of 768 by 1024 pixels. Screen
 * points have their origin at the bottom left and carry the distance in front of the camera as z.
 * The conversions are also checked against each other, so a sign or axis changed in one of them
 * shows up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "platform/Camera.h"

namespace {

class CameraTest : public zxtest::SceneTest {
protected:
    // Makes a new object for each camera. The angles are in degrees, x for pitch and y for yaw.
    zx::Camera* Make(glm::vec3 position, glm::vec3 euler) {
        zx::SceneObject* o = zx::Scene::Get().CreateObject("Camera");
        o->transform().SetLocalPosition(position);
        o->transform().SetLocalEulerAngles(euler);
        return o->AddComponent<zx::Camera>();
    }
};

// The default tolerance suits world units; results in pixels are compared with 0.05.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, OrthographicMenuCameraMapsOneUnitToOneHundredPixels) {
    zx::Camera* cam = Make({0.0f, 0.0f, -10.0f}, glm::vec3(0.0f));
    cam->orthographic = true;
    // The size is half the height: 10.24 units over 1024 pixels is 100 pixels a unit, and the half
    // width is 5.12 x 0.75 = 3.84.
    cam->orthographicSize = 5.12f;
    struct Case {
        glm::vec3 screen;
        glm::vec3 world;
    } cases[] = {
        {{384.0f, 512.0f, 10.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 10.0f}, {-3.84f, -5.12f, 0.0f}},
        {{768.0f, 1024.0f, 4.0f}, {3.84f, 5.12f, -6.0f}},
        {{484.0f, 612.0f, 10.0f}, {1.0f, 1.0f, 0.0f}},
    };
    // Both directions are tested with the same pairs. In the third, a distance of 4 from a camera
    // at z -10 gives world z -6; in the last, 100 pixels from the centre is one unit.
    for (const Case& c : cases) {
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.05f);
    }
}

TEST_F(CameraTest, PerspectiveScreenToWorldFollowsTheFieldOfView) {
    zx::Camera* cam = Make(glm::vec3(0.0f), glm::vec3(0.0f));
    cam->fieldOfView = 90.0f;  // half height = distance
    // The centre of the screen lies straight ahead, along +z.
    ExpectNear(cam->ScreenToWorldPoint({384.0f, 512.0f, 10.0f}), {0.0f, 0.0f, 10.0f});
    // The top edge at distance 10 is 10 up; the right edge 10 x aspect across.
    ExpectNear(cam->ScreenToWorldPoint({384.0f, 1024.0f, 10.0f}), {0.0f, 10.0f, 10.0f});
    // Half the height at distance 10 is 10 x tan 45 = 10, and the aspect 768 / 1024 = 0.75 makes
    // the half width 7.5.
    ExpectNear(cam->ScreenToWorldPoint({768.0f, 512.0f, 10.0f}), {7.5f, 0.0f, 10.0f});
    ExpectNear(cam->WorldToScreenPoint({-7.5f, -10.0f, 10.0f}), {0.0f, 0.0f, 10.0f}, 0.05f);
}

TEST_F(CameraTest, TurnedAndMovedCameraRoundTripsEveryPoint) {
    zx::Camera* cam = Make({3.0f, 20.0f, -5.0f}, {30.0f, 90.0f, 0.0f});
    cam->fieldOfView = 60.0f;
    // Yaw 90 turns +z forward into +x: the centre of the screen lies along the world's +x.
    glm::vec3 ahead = cam->ScreenToWorldPoint({384.0f, 512.0f, 4.0f});
    // The exact direction is (cos 30, -sin 30, 0), about (0.87, -0.5, 0), so the limits below
    // leave some room.
    glm::vec3 dir = glm::normalize(ahead - glm::vec3(3.0f, 20.0f, -5.0f));
    EXPECT_GT(dir.x, 0.8f);
    EXPECT_LT(dir.y, -0.4f);  // pitched down by 30
    // Points near two corners and near the bottom, at depths from 0.5 to 50, must come back to the
    // pixel they started from.
    for (glm::vec3 s :
         {glm::vec3(10, 20, 5), glm::vec3(700, 1000, 50), glm::vec3(384, 100, 0.5f)}) {
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 0.05f);
    }
    zx::Camera::Ray ray = cam->ScreenPointToRay({200.0f, 300.0f});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
    // A point on the ray must project to the pixel the ray came from. Its depth is measured along
    // the view direction, so off the centre it is less than the 25 travelled along the ray; hence
    // DepthOf.
    ExpectNear(cam->WorldToScreenPoint(ray.GetPoint(25.0f)),
               {200.0f, 300.0f, cam->DepthOf(ray.GetPoint(25.0f))}, 0.05f);
}

TEST_F(CameraTest, ViewProjectionKeepsThePictureUnmirrored) {
    zx::Camera* cam = Make(glm::vec3(0.0f), glm::vec3(0.0f));
    glm::mat4 vp = cam->ViewProjectionMatrix();
    auto ndc = [&](glm::vec3 p) {
        glm::vec4 c = vp * glm::vec4(p, 1.0f);
        // Dividing by w turns clip coordinates into the range -1 to 1 on screen.
        return glm::vec3(c) / c.w;
    };
    // In front, right of centre and above centre land right and up on screen, inside the depth
    // range.
    glm::vec3 right = ndc({1.0f, 0.0f, 10.0f});
    glm::vec3 up = ndc({0.0f, 1.0f, 10.0f});
    EXPECT_GT(right.x, 0.0f);
    EXPECT_GT(up.y, 0.0f);
    EXPECT_GT(right.z, -1.0f);
    EXPECT_LT(right.z, 1.0f);
    // It agrees with WorldToScreenPoint.
    glm::vec3 s = cam->WorldToScreenPoint({1.0f, 0.5f, 10.0f});
    glm::vec3 n = ndc({1.0f, 0.5f, 10.0f});
    // Maps -1..1 to pixels: 0 becomes 384, the middle of the width.
    EXPECT_NEAR((n.x * 0.5f + 0.5f) * 768.0f, s.x, 0.05f);
    EXPECT_NEAR((n.y * 0.5f + 0.5f) * 1024.0f, s.y, 0.05f);
}

TEST_F(CameraTest, FrustumKeepsWhatIsInViewAndCullsTheRest) {
    zx::Camera* cam = Make(glm::vec3(0.0f), glm::vec3(0.0f));
    // Set before the matrix is taken, since the far plane is what rules out the box at 200.
    cam->farClipPlane = 100.0f;
    zx::Frustum f(cam->ViewProjectionMatrix());
    EXPECT_TRUE(f.Intersects(zx::Aabb::FromCenterSize({0, 0, 10}, glm::vec3(1))));
    EXPECT_FALSE(f.Intersects(zx::Aabb::FromCenterSize({0, 0, -10}, glm::vec3(1))));   // behind
    EXPECT_FALSE(f.Intersects(zx::Aabb::FromCenterSize({0, 0, 200}, glm::vec3(1))));   // too far
    EXPECT_FALSE(f.Intersects(zx::Aabb::FromCenterSize({100, 0, 10}, glm::vec3(1))));  // aside
    // A big box straddling the edge is kept.
    EXPECT_TRUE(f.Intersects(zx::Aabb::FromCenterSize({10, 0, 10}, glm::vec3(8))));
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    zx::Camera* menu = Make(glm::vec3(0.0f), glm::vec3(0.0f));
    zx::Camera* play = Make(glm::vec3(0.0f), glm::vec3(0.0f));
    play->gameObject().tag = "MainCamera";
    EXPECT_EQ(zx::Camera::main(), play);
    // An inactive camera is passed over even with the tag, and the untagged one takes its place.
    play->gameObject().SetActive(false);
    EXPECT_EQ(zx::Camera::main(), menu);
}

}  // namespace
