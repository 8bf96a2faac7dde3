/*
 * Checks that the camera's pitch follows the craft's height, that its position freezes while it
 * turns after the ship on the way to space, and that a second laser shot restarts the beam's time.
 * The tests move the rig's craft or fire its model, step frames and read the result back.
 */
#include <gtest/gtest.h>

#include "platform/LineRenderer.h"
#include "platform/RigidBody.h"
#include "run/RunRig.h"

using namespace runtest;

TEST_F(RunTest, CameraPitchFollowsTheCraftsHeight) {
    camera->angleOnGround = 30.0f;
    camera->angleOnAir = 90.0f;
    // With 30 degrees on the ground and 90 in the air, height 25 expects the midpoint 60, and
    // height 80 stays held at 90.
    const float heights[][2] = {{25.0f, 60.0f}, {0.0f, 30.0f}, {80.0f, 90.0f}};
    for (const auto& h : heights) {
        craft->rb->MovePosition({0, h[0], 0});
        Step(1, 0.0f);
        EXPECT_NEAR(camera->transform().localEulerAngles().x, h[1], 1e-3f) << h[0];
    }
    EXPECT_EQ(camera->switchedOn, true);
    EXPECT_EQ(GameRegistry::mainCamera.script(), camera);
}

TEST_F(RunTest, CameraOnlyTurnsWhileTheCraftLeavesForSpace) {
    craft->rb->MovePosition({0, 50, 0});
    Step(1, 0.0f);
    const glm::vec3 before = camera->transform().position();
    craft->GoToSpace();
    craft->rb->MovePosition({0, 200, 40});
    Step(2, 0.0f);
    EXPECT_EQ(camera->transform().position(), before);
    const glm::vec3 toShip = glm::normalize(ship->transform().position() - before);
    EXPECT_GT(glm::dot(camera->transform().forward(), toShip), 0.999f);
}

TEST_F(RunTest, LaserRestartsWhenShotAgain) {
    model->ShootLaser({0, 0, 30});
    Step(6, 0.02f);  // 0.12 s
    EXPECT_TRUE(model->laserActive);
    // The second shot comes at 0.12 s. The beam must still burn at 0.24 s and be gone 0.18 s after
    // that shot, so its time counts from the latest shot.
    model->ShootLaser({0, 0, 30});
    Step(6, 0.02f);
    EXPECT_TRUE(model->laserActive);
    EXPECT_TRUE(model->laser->gameObject().activeSelf());
    Step(3, 0.02f);
    EXPECT_FALSE(model->laserActive);
    EXPECT_FALSE(model->laser->gameObject().activeSelf());
    EXPECT_EQ(model->laser->GetPosition(1), glm::vec3(0.0f));
}
