/*
 * Builds the small scene that the run tests share: an economy, a disabled engine, the craft with
 * its physics body, the model that shows it, and a camera. SetUp leaves the craft initialised and
 * waiting, and Launch then sets the upgrade levels and sends it flying. MakeVariantedRoot makes
 * the bare objects placed in its way.
 */
#include "run/RunRig.h"

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Layers.h"
#include "platform/LineRenderer.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/SphereCollider.h"

namespace runtest {

zx::SceneObject* MakeVariantedRoot(const std::string& name, const glm::vec3& at, int layer) {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* root = scene.CreateObject(name);
    root->layer = layer;
    root->transform().SetPosition(at);
    auto* body = root->AddComponent<zx::RigidBody>();
    // Kinematic and without gravity, the object stays where a test puts it, and as a trigger it
    // reports overlaps without pushing the craft.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    body->SetMass(3.0f);
    auto* box = root->AddComponent<zx::BoxCollider>();
    box->SetTrigger(true);
    scene.CreateObject(name + "_Mesh", &root->transform());
    return root;
}

void RunTest::SetUp() {
    zxtest::SceneTest::SetUp();
    zx::Scene& scene = zx::Scene::Get();
    idle = scene.CreateObject("Idle")->AddComponent<Economy>();
    Economy::instance = idle;

    zx::SceneObject* run = scene.CreateObject("Engine");
    engine = run->AddComponent<RunEngine>();
    engine->SetEnabled(false);  // the tests step the craft themselves

    zx::SceneObject* player = scene.CreateObject("Player", &run->transform());
    player->layer = zx::Layers::NameToLayer("Player");
    auto* body = player->AddComponent<zx::RigidBody>();
    body->SetUseGravity(false);
    body->SetConstraints(zx::kFreezeRotation);
    player->AddComponent<zx::SphereCollider>();

    // The visible model hangs under the engine beside the player, not below it, so the two are
    // tied together by the fakePlayer and jumper pointers set further down.
    zx::SceneObject* fake = scene.CreateObject("FakePlayer", &run->transform());
    ship = scene.CreateObject("Ship", &fake->transform());
    zx::SceneObject* laserObject = scene.CreateObject("Laser", &ship->transform());
    zx::SceneObject* beam = scene.CreateObject("Beam", &fake->transform());
    zx::SceneObject* exitLight = scene.CreateObject("ExitLight", &fake->transform());
    model = fake->AddComponent<CraftModel>();
    model->shipTransform = ship;
    model->laserTransform = laserObject;
    model->laser = laserObject->AddComponent<zx::LineRenderer>();
    model->abductionBeam = beam;
    model->exitLight = exitLight;

    craft = player->AddComponent<PlayerCraft>();
    craft->fakePlayer = model;
    model->jumper = craft;

    engine->jumper = craft;
    GameRegistry::engine.Assign(run);

    zx::SceneObject* cam = scene.CreateObject("MainCamera");
    cam->AddComponent<zx::Camera>();
    camera = cam->AddComponent<CraftCamera>();

    // Init comes before the first frame, and Process after it, once the components have started.
    // Launch relies on the craft having left its INIT state.
    craft->Init();
    Step(1);           // everything starts
    craft->Process();  // the craft leaves INIT and waits for its launch
}

void RunTest::Launch(const glm::vec3& at, int strength, int speed, int skipping) {
    // The levels have to be written before Fly, which derives mass, shield, attack rate and hold
    // from them.
    idle->strengthLevel = strength;
    idle->speedLevel = speed;
    idle->skippingLevel = skipping;
    craft->rb->MovePosition(at);
    craft->Fly();
}

}  // namespace runtest
