// World costs: one frame of the scrolling road (18 blocks stepped, one
// re-dressed now and then) and building the gallery's every model tree.

#include <benchmark/benchmark.h>

#include "content/WorldContent.h"
#include "content/models/ObjectModels.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "world/clRoadManager.h"

namespace {

void BM_RoadFrame(benchmark::State& state) {
    zx::Log::SetConsole(false);
    zx::Scene::Reset();
    content::RegisterWorldTemplates();
    zx::Templates::Instantiate("World/Road");
    zx::Scene::Get().Frame(1.0f / 60.0f);
    clRoadManager::Show();
    clRoadManager::GetInstance()->StartScrolling();
    for (auto _ : state) {
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }
    clRoadManager::GetInstance()->StopScrolling();
    zx::Scene::Reset();
}
BENCHMARK(BM_RoadFrame);

void BM_BuildEveryModelTree(benchmark::State& state) {
    zx::Log::SetConsole(false);
    zx::Scene::Reset();
    for (auto _ : state) {
        for (int32_t type = 0; type < content::models::cMODEL_TYPE_COUNT; ++type) {
            for (int32_t v = 0; v < content::models::VariantCount(type); ++v) {
                benchmark::DoNotOptimize(content::models::BuildObjectVariant(type, v, nullptr));
            }
        }
        state.PauseTiming();
        zx::Scene::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildEveryModelTree);

}  // namespace
