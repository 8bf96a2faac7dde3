// Growing clouds, the field and the cloud belt that follow the camera.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Camera.h"
#include "world/CloudBelt.h"
#include "world/GroundScroller.h"
#include "world/ScaleUpCloud.h"

namespace {

// Puts a tagged camera into the scene before each test creates its scenery. The tests do not hand
// it to the components, which have to find it themselves.
class SceneryTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        zxtest::SceneTest::SetUp();
        camera = zx::Scene::Get().CreateObject("MainCamera");
        camera->tag = "MainCamera";
        camera->AddComponent<zx::Camera>();
    }
    zx::SceneObject* camera = nullptr;
};

TEST_F(SceneryTest, CloudsGrowSmoothlyBetweenTwoHundredFiftyAndFiftyUnits) {
    // The factor is 0 from 250 units outwards and 1 from 50 inwards, including behind the camera,
    // with one half at the midpoint of 150.
    const std::pair<float, float> cases[] = {{400.0f, 0.0f}, {251.0f, 0.0f}, {250.0f, 0.0f},
                                             {150.0f, 0.5f}, {50.0f, 1.0f},  {10.0f, 1.0f},
                                             {-30.0f, 1.0f}};
    for (auto [d, f] : cases) {
        EXPECT_NEAR(ScaleUpCloud::FactorForDistance(d), f, 1e-5f) << d;
    }
    // Walks towards the camera in steps of 5 and checks that the factor never drops, so a cloud
    // cannot shrink as it comes nearer.
    float last = 0.0f;
    for (float d = 250.0f; d >= 50.0f; d -= 5.0f) {
        const float f = ScaleUpCloud::FactorForDistance(d);
        EXPECT_GE(f, last) << d;
        last = f;
    }

    zx::SceneObject* o = zx::Scene::Get().CreateObject("Cloud");
    o->transform().SetLocalPosition({0, 50, 100});
    auto* cloud = o->AddComponent<ScaleUpCloud>();
    cloud->defaultScale = glm::vec3(2.0f);
    // The scale is zero as soon as the component is added, before a frame has run. After one step
    // it follows the distance along z alone: the factor is that of 100 although the cloud is also
    // 50 up.
    EXPECT_EQ(o->transform().localScale(), glm::vec3(0.0f));
    Step(1);
    EXPECT_NEAR(o->transform().localScale().x, 2.0f * ScaleUpCloud::FactorForDistance(100.0f),
                1e-5f);
    EXPECT_GT(cloud->scaleFactor, 0.5f);
}

TEST_F(SceneryTest, TheFieldStepsInWholePatternsAndCloudsComeRoundAgain) {
    EXPECT_FLOAT_EQ(GroundScroller::SnappedZ(79.0f, 80.0f), 0.0f);
    EXPECT_FLOAT_EQ(GroundScroller::SnappedZ(160.0f, 80.0f), 160.0f);
    // Rounds down, not towards zero: -1 belongs to the pattern starting at -80.
    EXPECT_FLOAT_EQ(GroundScroller::SnappedZ(-1.0f, 80.0f), -80.0f);

    zx::SceneObject* field = zx::Scene::Get().CreateObject("Field");
    field->AddComponent<GroundScroller>()->patternLength = 80.0f;
    zx::SceneObject* belt = zx::Scene::Get().CreateObject("Clouds");
    auto* b = belt->AddComponent<CloudBelt>();
    b->beltLength = 300.0f;
    b->behind = 40.0f;
    zx::SceneObject* cloud = zx::Scene::Get().CreateObject("Cloud", &belt->transform());
    cloud->transform().SetLocalPosition({10, 60, 20});

    // The camera at 250 has passed three whole patterns of 80, so the field sits at 240. The belt
    // reaches from 250 - 40 = 210 to 510; the cloud at 20 lies behind that and moves one belt
    // length on, to 320, with its x unchanged.
    camera->transform().SetLocalPosition({0, 30, 250});
    Step(1);
    EXPECT_FLOAT_EQ(field->transform().position().z, 240.0f);
    EXPECT_FLOAT_EQ(cloud->transform().position().z, 320.0f);
    EXPECT_FLOAT_EQ(cloud->transform().position().x, 10.0f);
}

}  // namespace
