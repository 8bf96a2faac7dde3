// The run template "Game/Engine" and one template per ground object type,
// each type dressed with the low-poly looks of content/models.

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/InterfaceTemplates.h"
#include "content/models/ObjectModels.h"
#include "content/models/SaucerModel.h"
#include "core/GameState.h"
#include "economy/UpgradePanel.h"
#include "objects/GroundObjectKinds.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/Layers.h"
#include "platform/LineRenderer.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/RigidBody.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SphereCollider.h"
#include "platform/Templates.h"
#include "run/CraftModel.h"
#include "run/LaunchMeter.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "spawn/Ladder.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"

namespace content {
namespace {

using zx::ModelBuilder;

std::string TypePath(int32_t type) {
    return type == ObjectFactory::kEnemyCoin
               ? std::string("Game/Objects/Coin")
               : "Game/Objects/" + std::string(1, static_cast<char>('A' + type - 1));
}

/// Root with a kinematic body and a trigger box on `layer`, and the kind.
template <class T>
T* GroundRoot(const std::string& name, const char* layer) {
    zx::SceneObject* root = zx::Scene::Get().CreateObject(name);
    root->layer = zx::Layers::NameToLayer(layer);
    auto* body = root->AddComponent<zx::RigidBody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    root->AddComponent<zx::BoxCollider>()->SetTrigger(true);
    zx::Scene::Get().CreateObject("Particles", &root->transform());
    T* kind = root->AddComponent<T>();
    kind->particles = &root->transform().GetChild(0)->gameObject();
    return kind;
}

/// Every variant of the type's look, switched off; the kind shows one at its start.
void AddVariants(GroundObject* kind, int32_t type) {
    for (int32_t v = 0; v < models::VariantCount(type); ++v) {
        zx::SceneObject* variant = models::BuildObjectVariant(type, v, &kind->transform());
        if (variant != nullptr) {
            variant->SetActive(false);
            kind->objectsToActivate.emplace_back(variant);
        }
    }
}

// What each hostile kind takes and deals. A shot's damage is counted against
// the shield at DEFENSE level 0, (0 + 1) / 199 x 20 = 0.1005 (it grows by that
// much with every level): a police or soldier shot takes 1 / 4.2 of it, so a
// new saucer survives four and warns "SHIELD LOW" before the fifth (4 shots
// leave 0.2 shots, under a tenth, and so at every level); a tank shell takes
// twice as much and a chaser's burst as much as a soldier's.
// Energy is in beam shots (each shot deals 1).
struct HostileValues {
    float maxEnergy;
    float attackRate;    ///< seconds between two shots
    float attackDamage;  ///< shield energy per shot
};
constexpr float kShieldAtDefenseZero = 1.0f / 199.0f * 20.0f;
constexpr float kSmallArmsShot = kShieldAtDefenseZero / 4.2f;
// clang-format off
constexpr HostileValues kChaser  {1.0f, 2.0f, kSmallArmsShot};
constexpr HostileValues kTank    {3.0f, 2.5f, kSmallArmsShot * 2.0f};
constexpr HostileValues kPolice  {1.0f, 1.0f, kSmallArmsShot};
constexpr HostileValues kSoldiers{1.0f, 0.8f, kSmallArmsShot};
// clang-format on

template <class T>
void Apply(T* kind, const HostileValues& v) {
    kind->maxEnergy = v.maxEnergy;
    kind->attackRate = v.attackRate;
    kind->attackDamage = v.attackDamage;
}

// Which kind each type uses:
//   0 coin | 1 A, 6..19 F..S props, vehicles, buildings, treasures, pickups: kind A
//   2 B chaser (kind D) | 3 C tank, 4 D police, 5 E soldier (kind E)
//   20 T scenery sets (kind B) | 21..23 U..W people (kind C)
void RegisterObjectTemplates() {
    zx::Templates::Register(TypePath(ObjectFactory::kEnemyCoin), [] {
        // Coins lie on a layer of their own: the beam looks there only when no
        // hostile is in range, and the craft picks up those it flies through.
        auto* coin = GroundRoot<Coin>("Coin", "Pickup");
        AddVariants(coin, ObjectFactory::kEnemyCoin);
        coin->objectsToActivate.front()->SetActive(true);
        return &coin->gameObject();
    });
    for (int32_t type = ObjectFactory::kEnemyA; type <= ObjectFactory::kEnemyW; ++type) {
        zx::Templates::Register(TypePath(type), [type] {
            const std::string name = "Object" + std::to_string(type);
            GroundObject* kind = nullptr;
            if (type == ObjectFactory::kEnemyB) {
                auto* d = GroundRoot<PoliceOfficer>(name, "Hostile");
                Apply(d, kChaser);
                d->fireParticles = zx::Scene::Get().CreateObject("Fire", &d->transform());
                kind = d;
            } else if (type >= ObjectFactory::kEnemyC && type <= ObjectFactory::kEnemyE) {
                auto* e = GroundRoot<Soldier>(name, "Hostile");
                e->tank = type == ObjectFactory::kEnemyC;
                e->police = type == ObjectFactory::kEnemyD;
                e->soldier = type == ObjectFactory::kEnemyE;
                Apply(e, e->tank ? kTank : e->police ? kPolice : kSoldiers);
                zx::SceneObject* muzzle = zx::Scene::Get().CreateObject("Muzzle", &e->transform());
                // The tank's barrel tip; people fire from their own particle folder.
                muzzle->transform().SetLocalPosition(e->tank ? glm::vec3(0.0f, 2.6f, 5.0f)
                                                             : glm::vec3(0.0f, 1.2f, 0.6f));
                e->particlesFirePivot = muzzle;
                e->locatorParticles = zx::Scene::Get().CreateObject("Locator", &e->transform());
                kind = e;
            } else if (type == ObjectFactory::kEnemyT) {
                zx::SceneObject* root = zx::Scene::Get().CreateObject(name);
                auto* b = root->AddComponent<Chaser>();
                b->noCollision = true;
                AddVariants(b, type);
                return root;
            } else if (type >= ObjectFactory::kEnemyU) {
                kind = GroundRoot<Tank>(name, "Collision");
            } else {
                kind = GroundRoot<Abductee>(name, "Collision");
            }
            AddVariants(kind, type);
            return &kind->gameObject();
        });
    }
}

zx::SceneObject* BuildRun() {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* run = scene.CreateObject("Engine");
    auto* engine = run->AddComponent<RunEngine>();
    auto* factory = scene.CreateObject("Factory", &run->transform())->AddComponent<ObjectFactory>();
    factory->enemyTypeCacheCount = ObjectFactory::DefaultCacheCounts();
    for (size_t type = 0; type < factory->enemyTypeCacheCount.size(); ++type) {
        factory->enemyTemplates.push_back(TypePath(static_cast<int32_t>(type)));
    }
    auto* maestro = scene.CreateObject("Maestro", &run->transform())->AddComponent<Ladder>();
    auto* dispenser =
        scene.CreateObject("Dispenser", &run->transform())->AddComponent<ObjectDispenser>();
    LaunchMeter* precision = BuildPrecision(&run->transform());
    UpgradePanel* ui = BuildInterface(&run->transform());

    // The visible saucer rides under the invisible physics craft; its root sits
    // a craft's floor height above the model, so the hull is where the sphere is.
    zx::SceneObject* fake = scene.CreateObject("FakePlayer", &run->transform());
    zx::SceneObject* saucer = models::BuildSaucer(0, &fake->transform());
    saucer->transform().SetLocalPosition({0.0f, 4.0f, 0.0f});
    zx::Transform* ship = saucer->transform().FindChild("Ship");
    zx::Transform* laser = ship->FindChild("LaserOrigin");
    // Created before the model, so the ship is posed before the model aims its
    // laser in the same frame.
    zx::Animator* poses = models::AddSaucerAnimator(*saucer);
    auto* model = fake->AddComponent<CraftModel>();
    model->animator = poses;
    model->shipTransform = &ship->gameObject();
    model->laserTransform = &laser->gameObject();
    auto* line = laser->gameObject().AddComponent<zx::LineRenderer>();
    // The beam's points are the laser origin's own: from the origin to the target.
    line->useWorldSpace = false;
    line->width = 0.5f;
    line->color = {1.0f, 0.3f, 0.35f, 1.0f};
    model->laser = line;
    model->abductionBeam = &saucer->transform().FindChild("AbductionBeam")->gameObject();
    model->exitLight = &saucer->transform().FindChild("ExitLight")->gameObject();

    zx::SceneObject* player = scene.CreateObject("Player", &run->transform());
    player->layer = zx::Layers::NameToLayer("Player");
    auto* body = player->AddComponent<zx::RigidBody>();
    body->SetUseGravity(false);
    body->SetConstraints(zx::kFreezeRotation);
    player->AddComponent<zx::SphereCollider>();
    zx::SceneObject* shadow = scene.CreateObject("Shadow", &run->transform());
    ModelBuilder disc;
    disc.Disc(ModelBuilder::TRS({0, 0, 0}), {0.0f, 0.0f, 0.0f, 0.5f});
    shadow->AddComponent<zx::MeshRenderer>()->mesh = disc.Build();
    auto* craft = player->AddComponent<PlayerCraft>();
    craft->fakePlayer = model;
    craft->precision = precision;
    craft->shadowTransform = shadow;
    craft->hullRenderer = ship->gameObject().GetComponent<zx::MeshRenderer>();
    model->jumper = craft;

    // The floating profit labels and the control hint come with every run; the
    // tutorial only while the profile still has it to show (the flow sets the
    // mode before it builds the run).
    zx::Templates::Instantiate("Game/ProfitInformer", &run->transform());
    zx::Templates::Instantiate("Game/ControlHint", &run->transform());
    if (GameState::game.mode == GameState::GameMode::Tutorial) {
        zx::Templates::Instantiate("Game/Tutorial", &run->transform());
    }

    engine->enemyFactory = factory;
    engine->maestro = maestro;
    engine->jumper = craft;
    engine->enemyDispenser = dispenser;
    engine->precision = precision;
    engine->theInterface = ui;
    return run;
}

}  // namespace

void RegisterRunTemplates() {
    RegisterObjectTemplates();
    RegisterInterfaceTemplates();
    zx::Templates::Register("Game/Engine", BuildRun);
}

}  // namespace content
