// Costs of the physics layer at the sizes of a run: the craft's overlap query
// while the factory's pools are parked, and one fixed step with the ground
// objects of a busy stretch moving as kinematic bodies.

#include <benchmark/benchmark.h>

#include "platform/BoxCollider.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/RigidBody.h"
#include "platform/Scene.h"

namespace {

std::vector<zx::SceneObject*> MakeBodies(int count, int layer, glm::vec3 (*place)(int)) {
    std::vector<zx::SceneObject*> objects;
    for (int i = 0; i < count; ++i) {
        zx::SceneObject* o = zx::Scene::Get().CreateObject("body");
        o->layer = layer;
        o->transform().SetPosition(place(i));
        o->AddComponent<zx::BoxCollider>()->SetSize(glm::vec3(2.0f));
        o->AddComponent<zx::RigidBody>()->SetKinematic(true);
        objects.push_back(o);
    }
    return objects;
}

void Settle(int frames) {
    for (int i = 0; i < frames; ++i) {
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }
}

void BM_OverlapSphereAmongParkedBodies(benchmark::State& state) {
    zx::Scene::Reset();
    const int collision = zx::Layers::NameToLayer("Collision");
    MakeBodies(2000, collision, [](int) { return glm::vec3(0, 0, -5000); });
    // A few live objects near the craft, as on a real stretch of ground.
    MakeBodies(20, collision, [](int i) { return glm::vec3((i % 5) * 3.0f, 1, (i / 5) * 3.0f); });
    Settle(180);  // parked bodies fall asleep
    size_t found = 0;
    for (auto _ : state) {
        auto hits = zx::Physics::OverlapSphere({3, 4, 3}, 4.08f, 1 << collision);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
    zx::Scene::Reset();
}
BENCHMARK(BM_OverlapSphereAmongParkedBodies)->Unit(benchmark::kMicrosecond);

void BM_StepWithKinematicBodies(benchmark::State& state) {
    zx::Scene::Reset();
    const bool moving = state.range(0) != 0;
    auto objects = MakeBodies(1000, zx::Layers::NameToLayer("Collision"), [](int i) {
        return glm::vec3((i % 31 - 15) * 10.0f, 1, (i / 31) * 3.0f);
    });
    Settle(moving ? 2 : 180);
    zx::PhysicsWorld* world = zx::PhysicsWorld::Current();
    float z = 0.0f;
    for (auto _ : state) {
        if (moving) {
            z += 0.1f;
            for (zx::SceneObject* o : objects) {
                o->transform().Translate({0, 0, 0.1f});
            }
        }
        world->Step(0.02f);
    }
    benchmark::DoNotOptimize(z);
    zx::Scene::Reset();
}
BENCHMARK(BM_StepWithKinematicBodies)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("moving")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
