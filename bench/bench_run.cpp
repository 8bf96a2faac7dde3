// The craft's physics step (abduction check, beam weapon check, flight) with
// every object of the default caches built and parked in the factory, as in a
// fresh run. Parked objects lie 5000 units behind the start, so the overlap
// queries should not pay for them.

#include <benchmark/benchmark.h>

#include <string>
#include <type_traits>

#include "core/GameRegistry.h"
#include "economy/Economy.h"
#include "objects/GroundObjectKinds.h"
#include "platform/BoxCollider.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/RigidBody.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SphereCollider.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "spawn/ObjectFactory.h"

namespace {

/// A hostile that soaks up every shot, so the beam fires at it each step.
class Soak : public Abductee {
public:
    void NotifyTakeDamage(float) override {}
};

template <class T>
zx::SceneObject* Ground(const char* name, const char* layer) {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* o = scene.CreateObject(name);
    o->layer = zx::Layers::NameToLayer(layer);
    auto* body = o->AddComponent<zx::RigidBody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* box = o->AddComponent<zx::BoxCollider>();
    box->SetTrigger(true);
    auto* kind = o->AddComponent<T>();
    if constexpr (std::is_base_of_v<Abductee, T>) {
        kind->useVisibility = false;
    }
    kind->objectsToActivate.emplace_back(scene.CreateObject("v", &o->transform()));
    return o;
}

struct Rig {
    PlayerCraft* craft = nullptr;

    explicit Rig(int liveNearCraft) {
        zx::Log::SetConsole(false);
        zx::Scene::Reset();
        GameRegistry::Clear();
        zx::Scene& scene = zx::Scene::Get();
        zx::Templates::Register("Bench/Coin", [] { return Ground<Coin>("Coin", "Hostile"); });
        zx::Templates::Register("Bench/Prop", [] { return Ground<Abductee>("Prop", "Collision"); });
        Economy::instance = scene.CreateObject("Idle")->AddComponent<Economy>();

        zx::SceneObject* run = scene.CreateObject("Engine");
        auto* engine = run->AddComponent<RunEngine>();
        engine->SetEnabled(false);
        auto* factory =
            scene.CreateObject("Factory", &run->transform())->AddComponent<ObjectFactory>();
        zx::SceneObject* player = scene.CreateObject("Player", &run->transform());
        auto* body = player->AddComponent<zx::RigidBody>();
        body->SetUseGravity(false);
        player->AddComponent<zx::SphereCollider>();
        craft = player->AddComponent<PlayerCraft>();
        engine->enemyFactory = factory;
        engine->jumper = craft;
        GameRegistry::engine.Assign(run);

        factory->enemyTypeCacheCount = ObjectFactory::DefaultCacheCounts();
        factory->enemyTemplates.assign(factory->enemyTypeCacheCount.size(), "Bench/Prop");
        factory->enemyTemplates[0] = "Bench/Coin";
        factory->Init();
        for (int i = 0; i < liveNearCraft; ++i) {
            // Too heavy to abduct, and a hostile that never dies: both queries find work.
            zx::SceneObject* heavy = Ground<Abductee>("Heavy", "Collision");
            heavy->GetComponent<Abductee>()->factoryType = ObjectFactory::kEnemyW;
            heavy->transform().SetPosition({static_cast<float>(i % 3), 50.0f, 0.0f});
            zx::SceneObject* hostile = Ground<Soak>("Hostile", "Hostile");
            hostile->GetComponent<Soak>()->isAvailable = false;
            hostile->transform().SetPosition({static_cast<float>(i), 20.0f, 40.0f});
        }
        craft->Init();
        scene.Frame(0.0f);  // everything starts
        craft->Process();
        craft->rb->MovePosition({0.0f, 50.0f, 0.0f});
        craft->Fly();
        zx::Time::deltaTime = zx::Time::kFixedStep;
    }
    ~Rig() {
        zx::Scene::Reset();
        GameRegistry::Clear();
    }
};

void BM_CraftPhysicsStep(benchmark::State& state) {
    Rig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rig.craft->attackElapsedTime = 0.0f;  // the beam query runs every step
        rig.craft->rb->MovePosition({0.0f, 50.0f, 0.0f});
        rig.craft->FixedUpdate();
        benchmark::DoNotOptimize(rig.craft->hoardedObjectsThisRun);
    }
    state.SetLabel(std::to_string(state.range(0)) + " live objects near the craft");
}
BENCHMARK(BM_CraftPhysicsStep)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
