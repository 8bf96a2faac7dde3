/*
 * Instantiates the "Game/Engine" template, checks each object cache against its default count and
 * then flies the craft for two seconds. Templates are registered first, and the idle manager and
 * camera exist before the run is made. The engine reference is assigned before the first of three
 * frames, and the factory and craft are read only after them.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "platform/RigidBody.h"
#include "platform/Templates.h"
#include "run/RunRig.h"
#include "spawn/clEnemyFactory.h"

namespace {

class RunTemplateTest : public zxtest::SceneTest {};

}  // namespace

TEST_F(RunTemplateTest, RunTemplateFliesAndBuildsEveryCache) {
    content::RegisterRunTemplates();
    zx::Scene& scene = zx::Scene::Get();
    clIdleManager::instance = scene.CreateObject("Idle")->AddComponent<clIdleManager>();
    zx::SceneObject* cam = scene.CreateObject("MainCamera");
    cam->AddComponent<zx::Camera>();
    cam->AddComponent<clMainCamera>();
    zx::SceneObject* run = zx::Templates::Instantiate("Game/Engine");
    ASSERT_NE(run, nullptr);
    clGameRefs::pEngine.mAssign(run);
    Step(3);
    clEngine* engine = run->GetComponent<clEngine>();
    clEnemyFactory* factory = engine->enemyFactory.get();
    ASSERT_NE(factory, nullptr);
    const auto counts = clEnemyFactory::DefaultCacheCounts();
    for (int32_t type = 0; type < static_cast<int32_t>(counts.size()); ++type) {
        // The type number is the index into the default counts, and it is printed when a cache
        // differs.
        EXPECT_EQ(factory->GetCachedCount(type), counts[static_cast<size_t>(type)]) << type;
    }
    clJumper* craft = engine->jumper.get();
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(craft->currentState, clJumper::IDLE);
    craft->Fly();
    StepSeconds(2.0f);
    EXPECT_EQ(craft->currentState, clJumper::FLYING);
    // Passing z 50 within two seconds takes an average of over 25 units a second.
    EXPECT_GT(craft->transform().position().z, 50.0f);
    EXPECT_GE(craft->transform().position().y, craft->defaultPlayerYpos - 0.01f);
    EXPECT_LE(craft->transform().position().y, 100.01f);
}
