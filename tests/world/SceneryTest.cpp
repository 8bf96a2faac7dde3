// Floating scenery, growing clouds, the field and the cloud belt that follow the camera.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Camera.h"
#include "world/Buoyancy.h"
#include "world/CloudBelt.h"
#include "world/GroundScroller.h"
#include "world/ScaleUpCloud.h"

namespace {

// Provides a main camera at the origin, which the scenery measures its distance from. Tests move
// the camera rather than the scenery.
class SceneryTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        zxtest::SceneTest::SetUp();
        camera = zx::Scene::Get().CreateObject("MainCamera");
        // The tag is set besides the name, so that the camera can be found as the main one.
        camera->tag = "MainCamera";
        camera->AddComponent<zx::Camera>();
    }
    zx::SceneObject* camera = nullptr;
};

TEST_F(SceneryTest, BuoyancyWaitsFarAheadAndRedrawsItsRangesWhenNear) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject("Buoy");
    // 150 units ahead of the camera is out of range, so 30 frames must change neither height nor
    // tilt, and the request for new values stays pending.
    o->transform().SetLocalPosition({0, 2, 150});
    auto* b = o->AddComponent<Buoyancy>();
    b->dip = true;
    b->axisTiltZ = true;
    Step(30);
    EXPECT_EQ(o->transform().localPosition(), glm::vec3(0, 2, 150));
    EXPECT_FLOAT_EQ(o->transform().localEulerAngles().z, 0.0f);
    EXPECT_TRUE(b->getNewValues);

    b->dipRange = 5.0f;  // only a fresh draw can pick this up
    // The buoy is now 90 units ahead, near enough to start, and the first frame draws its ranges.
    camera->transform().SetLocalPosition({0, 0, 60});
    Step(1);
    EXPECT_FALSE(b->getNewValues);
    EXPECT_GE(b->finalDipRange, 5.0f);
    // The draw adds a random part of less than 0.1 to the range that was set.
    EXPECT_LT(b->finalDipRange, 5.1f);
    Step(20);
    EXPECT_NE(o->transform().localPosition().y, 2.0f);
    // The swing is centred on the starting height of 2, not on 0, and stays within the drawn range
    // on either side.
    EXPECT_LE(std::abs(o->transform().localPosition().y - 2.0f), b->finalDipRange + 1e-4f);

    // Behind the camera it stops where it is.
    camera->transform().SetLocalPosition({0, 0, 200});
    // One frame passes before the height is read, so the check covers only movement after the
    // camera has gone by.
    Step(1);
    const float y = o->transform().localPosition().y;
    Step(10);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, y);
}

TEST_F(SceneryTest, AZeroSwingTimeIsLoggedAndSwingsOneSecond) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject("Buoy");
    auto* b = o->AddComponent<Buoyancy>();
    b->dip = true;
    b->interpTime = 0.0f;
    // Without a random part the final time is exactly the replacement of 1 s, and with the camera
    // range off the distance plays no role.
    b->interpRandRange = 0.0f;
    b->useCamRange = false;
    Step(1);
    EXPECT_TRUE(
        zx::Log::CapturedContains("ERROR: interpolation time cannot be zero! overriding to 1.0f"));
    EXPECT_FLOAT_EQ(b->finalInterpTime, 1.0f);
    // Count frames between two turns of direction: one swing.
    int frames = 0, turns = 0, swing = 0;
    float dir = b->dir;
    // Time is measured from the first turn to the second, because the swing under way at the start
    // is already partly done. 64 frames of 1/64 s make the one second; the frame limit ends the
    // loop if it never turns.
    while (turns < 2 && frames < 400) {
        Step(1, 1.0f / 64.0f);  // exact in binary, so no drift
        ++frames;
        if (b->dir != dir) {
            dir = b->dir;
            if (++turns == 1) {
                swing = frames;
            }
        }
    }
    ASSERT_EQ(turns, 2);
    EXPECT_EQ(frames - swing, 64);  // 1.0 s
}

TEST_F(SceneryTest, CloudsGrowSmoothlyBetweenTwoHundredFiftyAndFiftyUnits) {
    // The growth is (250 - distance) / 200 at the midpoint, 100 / 200 = 0.5, and is held at 0 and
    // 1 outside the range, also behind the camera.
    const std::pair<float, float> cases[] = {{400.0f, 0.0f}, {251.0f, 0.0f}, {250.0f, 0.0f},
                                             {150.0f, 0.5f}, {50.0f, 1.0f},  {10.0f, 1.0f},
                                             {-30.0f, 1.0f}};
    for (auto [d, f] : cases) {
        EXPECT_NEAR(ScaleUpCloud::FactorForDistance(d), f, 1e-5f) << d;
    }
    float last = 0.0f;
    for (float d = 250.0f; d >= 50.0f; d -= 5.0f) {
        const float f = ScaleUpCloud::FactorForDistance(d);
        // Coming closer must never shrink a cloud, whatever the shape of the curve between its
        // ends.
        EXPECT_GE(f, last) << d;
        last = f;
    }

    zx::SceneObject* o = zx::Scene::Get().CreateObject("Cloud");
    o->transform().SetLocalPosition({0, 50, 100});
    auto* cloud = o->AddComponent<ScaleUpCloud>();
    cloud->defaultScale = glm::vec3(2.0f);
    // A cloud is scaled to nothing as soon as the component is added, so it cannot appear at full
    // size before its first frame.
    EXPECT_EQ(o->transform().localScale(), glm::vec3(0.0f));
    Step(1);
    // The distance is taken along z only: 100, not the 112 or so that the cloud's height of 50
    // would give.
    EXPECT_NEAR(o->transform().localScale().x, 2.0f * ScaleUpCloud::FactorForDistance(100.0f),
                1e-5f);
    EXPECT_GT(cloud->scaleFactor, 0.5f);
}

TEST_F(SceneryTest, TheFieldStepsInWholePatternsAndCloudsComeRoundAgain) {
    EXPECT_FLOAT_EQ(GroundScroller::SnappedZ(79.0f, 80.0f), 0.0f);
    EXPECT_FLOAT_EQ(GroundScroller::SnappedZ(160.0f, 80.0f), 160.0f);
    // The position is rounded down, not toward zero, so -1 goes to -80 and the steps stay even
    // across the origin.
    EXPECT_FLOAT_EQ(GroundScroller::SnappedZ(-1.0f, 80.0f), -80.0f);

    zx::SceneObject* field = zx::Scene::Get().CreateObject("Field");
    field->AddComponent<GroundScroller>()->patternLength = 80.0f;
    zx::SceneObject* belt = zx::Scene::Get().CreateObject("Clouds");
    auto* b = belt->AddComponent<CloudBelt>();
    b->beltLength = 300.0f;
    b->behind = 40.0f;
    zx::SceneObject* cloud = zx::Scene::Get().CreateObject("Cloud", &belt->transform());
    cloud->transform().SetLocalPosition({10, 60, 20});

    camera->transform().SetLocalPosition({0, 30, 250});
    Step(1);
    // 250 holds three whole patterns of 80, which gives 240.
    EXPECT_FLOAT_EQ(field->transform().position().z, 240.0f);
    // The cloud at 20 lies behind the limit of 250 - 40 = 210, so it moves on by one belt length
    // to 320. Its x is left alone.
    EXPECT_FLOAT_EQ(cloud->transform().position().z, 320.0f);
    EXPECT_FLOAT_EQ(cloud->transform().position().x, 10.0f);
}

}  // namespace
