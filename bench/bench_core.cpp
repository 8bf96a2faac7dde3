// The engine core: the notification bus and one frame of a busy scene.

#include <benchmark/benchmark.h>

#include <vector>

#include "TestNotifications.h"
#include "core/NotificationBus.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

// Times two dispatch paths that both end in the same trivial component, whose handlers only raise
// a counter, so the measured cost is mostly the engine's own. One benchmark posts a notification
// to ten registered observers; the other steps whole scene frames, with its two wrappers choosing
// how many objects are parked. Both reset the global scene before and after, since it is shared by
// the whole process.
class Counter : public zx::Component {
public:
    int64_t hits = 0;
    void OnBench() { ++hits; }
    void Update() override { ++hits; }
    void FixedUpdate() override { ++hits; }
    const zx::MessageTable* GetMessageTable() const override {
        // Built on the first call and then shared by every Counter, so the returned pointer stays
        // valid.
        static const zx::MessageTable table =
            MakeNotificationTable<Counter>(nullptr, {{TestNtf::NTF_BENCH, &Counter::OnBench}});
        return &table;
    }
};

void PostToTenObservers(benchmark::State& state) {
    zx::Scene::Reset();
    // The bus pointer is static, so it is cleared before the ten observers register.
    NotificationBus::instance = nullptr;
    for (int i = 0; i < 10; ++i) {
        Counter* c = zx::Scene::Get().CreateObject("observer")->AddComponent<Counter>();
        NotificationBus::AddObserver(c, TestNtf::NTF_BENCH);
    }
    for (auto _ : state) {
        NotificationBus::PostNotification(nullptr, TestNtf::NTF_BENCH);
    }
    zx::Scene::Reset();
}
BENCHMARK(PostToTenObservers);

// 1,000 objects of five components each; the first `parked` objects are then
// put away inactive, the way a pool keeps its spare copies.
void FrameOfComponents(benchmark::State& state, int parked) {
    zx::Scene::Reset();
    std::vector<zx::SceneObject*> objects;
    for (int i = 0; i < 1000; ++i) {
        zx::SceneObject* o = zx::Scene::Get().CreateObject("object");
        for (int k = 0; k < 5; ++k) {
            o->AddComponent<Counter>();
        }
        objects.push_back(o);
    }
    zx::Scene::Get().Frame(1.0f / 60.0f);  // everything starts
    for (int i = 0; i < parked; ++i) {
        objects[static_cast<size_t>(i)]->SetActive(false);
    }
    // An untimed frame after parking keeps any one-time work of the deactivation out of the
    // measurement.
    zx::Scene::Get().Frame(1.0f / 60.0f);
    for (auto _ : state) {
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }
    state.counters["components"] = static_cast<double>(zx::Scene::Get().ComponentCount());
    // Five per object left active: with 900 parked, 5 * (1000 - 900) = 500.
    state.counters["active"] = static_cast<double>(5 * (1000 - parked));
    zx::Scene::Reset();
}

void FrameOfFiveThousandComponents(benchmark::State& state) {
    FrameOfComponents(state, 0);
}
BENCHMARK(FrameOfFiveThousandComponents)->Unit(benchmark::kMicrosecond);

void FrameOfFiveThousandComponentsMostlyParked(benchmark::State& state) {
    FrameOfComponents(state, 900);
}
BENCHMARK(FrameOfFiveThousandComponentsMostlyParked)->Unit(benchmark::kMicrosecond);

}  // namespace
