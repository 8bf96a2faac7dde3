// The engine core: the notification bus and one frame of a busy scene.

#include <benchmark/benchmark.h>

#include "core/clNotificationCenter.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

class Counter : public zx::Component {
public:
    int64_t hits = 0;
    void NTF_BENCH() { ++hits; }
    void Update() override { ++hits; }
    void FixedUpdate() override { ++hits; }
    const zx::MessageTable* GetMessageTable() const override {
        static const zx::MessageTable table = zx::MakeMessageTable<Counter, clNotification>(
            nullptr, {{"NTF_BENCH", &Counter::NTF_BENCH}});
        return &table;
    }
};

void PostToTenObservers(benchmark::State& state) {
    zx::Scene::Reset();
    clNotificationCenter::pInstance = nullptr;
    for (int i = 0; i < 10; ++i) {
        Counter* c = zx::Scene::Get().CreateObject("observer")->AddComponent<Counter>();
        clNotificationCenter::AddObserver(c, "NTF_BENCH");
    }
    for (auto _ : state) {
        clNotificationCenter::PostNotification(nullptr, "NTF_BENCH");
    }
    zx::Scene::Reset();
}
BENCHMARK(PostToTenObservers);

void FrameOfFiveThousandComponents(benchmark::State& state) {
    zx::Scene::Reset();
    for (int i = 0; i < 1000; ++i) {
        zx::SceneObject* o = zx::Scene::Get().CreateObject("object");
        for (int k = 0; k < 5; ++k) {
            o->AddComponent<Counter>();
        }
    }
    zx::Scene::Get().Frame(1.0f / 60.0f);  // everything starts
    for (auto _ : state) {
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }
    state.counters["components"] = static_cast<double>(zx::Scene::Get().ComponentCount());
    zx::Scene::Reset();
}
BENCHMARK(FrameOfFiveThousandComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
