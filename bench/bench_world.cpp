// World costs: one frame of the scrolling road (18 blocks stepped, one
// re-dressed now and then), one frame of the play world gliding behind the
// menus, and building the gallery's every model tree.

#include <benchmark/benchmark.h>

#include "content/WorldContent.h"
#include "content/models/ObjectModels.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "run/CraftCamera.h"
#include "world/RoadManager.h"

namespace {

void BM_RoadFrame(benchmark::State& state) {
    zx::Log::SetConsole(false);
    zx::Scene::Reset();
    content::RegisterWorldTemplates();
    zx::Templates::Instantiate("World/Road");
    zx::Scene::Get().Frame(1.0f / 60.0f);
    RoadManager::Show();
    RoadManager::GetInstance()->StartScrolling();
    for (auto _ : state) {
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }
    RoadManager::GetInstance()->StopScrolling();
    zx::Scene::Reset();
}
BENCHMARK(BM_RoadFrame);

// The boot scene's world with no run: field, ocean, 14 clouds, the hidden road
// and the hovering saucer, the camera gliding forward every frame.
void BM_MenuWorldFrame(benchmark::State& state) {
    zx::Log::SetConsole(false);
    zx::Scene::Reset();
    content::RegisterWorldTemplates();
    zx::SceneObject* cam = zx::Scene::Get().CreateObject("MainCamera");
    cam->AddComponent<zx::Camera>();
    cam->AddComponent<CraftCamera>();
    content::BuildPlayWorld();
    zx::Scene::Get().Frame(1.0f / 60.0f);
    for (auto _ : state) {
        zx::Scene::Get().Frame(1.0f / 60.0f);
    }
    zx::Scene::Reset();
}
BENCHMARK(BM_MenuWorldFrame);

void BM_BuildEveryModelTree(benchmark::State& state) {
    zx::Log::SetConsole(false);
    zx::Scene::Reset();
    for (auto _ : state) {
        for (int32_t type = 0; type < content::models::kModelTypeCount; ++type) {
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
