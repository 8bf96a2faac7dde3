// Coins in the real run template stand on the ladder node their pattern names.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "TestSupport.h"
#include "content/Content.h"
#include "core/GameRegistry.h"
#include "economy/Economy.h"
#include "objects/GroundObjectKinds.h"
#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/Templates.h"
#include "run/CraftCamera.h"
#include "run/RunEngine.h"
#include "spawn/Ladder.h"
#include "spawn/LadderNode.h"
#include "spawn/ObjectFactory.h"

namespace {

class CoinPlacementTest : public zxtest::SceneTest {};

// Builds the real run, then puts a coin on five ladder nodes in turn and compares its position and
// visible bounds with the node's own position.
TEST_F(CoinPlacementTest, ACoinStandsOnItsNodeAndFloatsClearOfTheGround) {
    content::RegisterRunTemplates();
    zx::Scene& scene = zx::Scene::Get();
    Economy::instance = scene.CreateObject("Idle")->AddComponent<Economy>();
    zx::SceneObject* cam = scene.CreateObject("MainCamera");
    cam->AddComponent<zx::Camera>();
    cam->AddComponent<CraftCamera>();
    zx::SceneObject* run = zx::Templates::Instantiate("Game/Engine");
    ASSERT_NE(run, nullptr);
    // The economy, the camera and the engine entry are put in place before the first step, so
    // objects that look them up while starting can find them.
    GameRegistry::engine.Assign(run);
    Step(3);
    RunEngine* engine = run->GetComponent<RunEngine>();
    ObjectFactory* factory = engine->enemyFactory.get();
    Ladder* ladder = engine->maestro.get();
    ASSERT_NE(factory, nullptr);
    ASSERT_NE(ladder, nullptr);

    // Corners and middle of the ladder: first and last step, edge and centre nodes.
    const std::pair<int32_t, int32_t> places[] = {{0, 0}, {0, 30}, {10, 15}, {19, 0}, {19, 30}};
    // Equal x and z pairs collapse in a set, so a final size of five proves that the five nodes
    // gave five different places.
    std::set<std::pair<float, float>> spots;
    for (const auto& [step, local] : places) {
        SCOPED_TRACE(testing::Message() << "step " << step << " node " << local);
        const int32_t id = factory->GetEnemyOfTypeIndex(ObjectFactory::kEnemyCoin, true);
        // The id is used as an array index next, so a negative result has to stop the test here.
        ASSERT_GE(id, 0);
        auto* coin = dynamic_cast<Coin*>(factory->enemyArray[static_cast<size_t>(id)].get());
        ASSERT_NE(coin, nullptr);
        coin->Init();
        const int32_t node = ladder->GetNodeIndex(step, local);
        ladder->PlaceEnemyAtNode(id, node, -1, 0);
        const glm::vec3 at = ladder->nodesArray[static_cast<size_t>(node)]->transform().position();
        const glm::vec3 p = coin->transform().position();
        EXPECT_FLOAT_EQ(p.x, at.x);
        EXPECT_FLOAT_EQ(p.z, at.z);
        // The template's look is centred on the root: its bottom must clear the node.
        const zx::Aabb look =
            coin->objectsToActivate.front()->GetComponent<zx::MeshRenderer>()->bounds();
        // Height is checked through the mesh, not the root: with the look centred on the root, the
        // root stands half the look's height above this level. x and z are compared directly
        // because the hover shifts y alone.
        EXPECT_NEAR(look.min.y, at.y + Coin::kHoverHeight, 1e-3f);
        EXPECT_EQ(coin->currentState, Coin::kStateIdle);
        spots.insert({p.x, p.z});
    }
    EXPECT_EQ(spots.size(), std::size(places)) << "each coin on a place of its own";
}

}  // namespace
