// The busiest point of a run: the real game booted in-process from its own
// templates, played from the main menu into a run, the ladder switched to its
// hard patterns and the craft at the top wanted level so every kind of
// hostile may come after it. After a stretch of flight the pools are full of
// live objects; then frames are timed one by one (logic and physics; with
// the `rendered` argument also the frame drawn and shown at 768 x 1024
// through SDL's offscreen driver).
//
// Counters: `median_ms` and `p99_ms` of the wall time per frame; `cpu_ms` the
// median CPU time of all threads per frame; `live` the ground objects out of
// the pools and `hostiles` the units among them chasing the craft (both
// averaged over the timed frames); `flying` the share of those frames the
// craft was still in the air (1 = all); drawn, `drawn` the meshes drawn and
// `batches` the draw calls they took.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "content/Content.h"
#include "core/GameRegistry.h"
#include "core/GameState.h"
#include "core/NotificationBus.h"
#include "economy/Economy.h"
#include "flow/GameManager.h"
#include "menus/MenuManager.h"
#include "objects/GroundObjectKinds.h"
#include "platform/Audio.h"
#include "platform/GlRenderer.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Storage.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WindowBackend.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"
#include "spawn/PatternDefs.h"
#include "util/EffectsComponent.h"

namespace {

// CPU time of every thread of the process (llvmpipe's drawing threads included): the work
// a frame costs, which a busy machine stretches much less than the wall time.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBootFrameLimit = 1200;
constexpr int kTopWantedLevel = 4;

// A scratch save folder, so the benchmark never reads or writes a player's profile.
struct ScratchSave {
    std::filesystem::path dir;
    ScratchSave() {
        std::error_code ec;
        dir = std::filesystem::temp_directory_path(ec) /
              ("zx_bench_run_" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir, ec);
    }
    ~ScratchSave() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

bool StepUntil(const std::function<bool()>& done, int limit, zx::Backend* backend) {
    for (int i = 0; i < limit; ++i) {
        if (done()) {
            return true;
        }
        zx::Input::BeginFrame();
        zx::Scene::Get().Frame(kDt);
        if (backend != nullptr) {
            backend->EndFrame();
        }
    }
    return done();
}

// Boots to the main menu, presses play and launches the craft into a hard, fully wanted run.
// Empty when the game did not get there, with the reason.
std::string StartBusyRun(zx::Backend* backend) {
    GameRegistry::Clear();
    GameState::ResetToStatic();
    NotificationBus::instance = nullptr;
    EffectsComponent::warmUpDone = false;
    Economy::idleSystemInitialized = false;
    zx::Random::InitState(1);
    zx::Templates::Clear();
    content::RegisterTemplates();
    content::BuildBootScene();
    auto flow = [] { return GameManager::Get(); };
    if (!StepUntil(
            [&] {
                return flow() != nullptr && flow()->mainMenu == GameManager::MenuCtrl::Idle &&
                       MenuManager::GetInstance() != nullptr &&
                       MenuManager::GetInstance()->IsMenuIdle();
            },
            kBootFrameLimit, backend)) {
        return "the main menu never became idle";
    }
    NotificationBus::PostNotification(nullptr, Ntf::NTF_BTN_PLAY);
    if (!StepUntil([&] { return flow()->prgCtrl == GameManager::PrgCtrl::Play; }, kBootFrameLimit,
                   backend)) {
        return "the run never started";
    }
    RunEngine* engine = GameRegistry::engine.script();
    if (engine == nullptr || !engine->jumper || !engine->enemyDispenser) {
        return "the run has no craft or dispenser";
    }
    engine->enemyDispenser->patternType = PatternDefs::Hard;
    PlayerCraft& craft = *engine->jumper;
    // Launched as a player launches it: taps on the launch meter, which flies the craft
    // and puts the menus of the waiting craft away (flying it alone would leave them
    // drawn over the whole run).
    for (int i = 0; i < kBootFrameLimit && craft.currentState != PlayerCraft::Flying; ++i) {
        zx::Input::BeginFrame();
        zx::Input::SetKey(zx::Key::Space, i % 2 == 0);
        zx::Scene::Get().Frame(kDt);
        if (backend != nullptr) {
            backend->EndFrame();
        }
    }
    zx::Input::SetKey(zx::Key::Space, false);
    if (craft.currentState != PlayerCraft::Flying) {
        return "the launch meter never launched the craft";
    }
    craft.isInvincible = true;  // the run must outlast the measurement
    craft.wantedLevel = kTopWantedLevel;
    return {};
}

// Keeps the craft in the air and at the top wanted level, as a long streak of swallowed objects
// would.
void KeepBusy() {
    RunEngine* engine = GameRegistry::engine.script();
    if (engine == nullptr || !engine->jumper) {
        return;
    }
    PlayerCraft& craft = *engine->jumper;
    craft.wantedLevel = kTopWantedLevel;
    craft.shieldEnergy = craft.maxShieldEnergy;
    if (zx::Time::frameCount % 90 == 0) {
        craft.AddJumpingBoost();
        craft.AddSpeedBoost();
    }
}

struct Census {
    int live = 0;      // ground objects out of the pools
    int hostiles = 0;  // of them, units that chase the craft
    bool flying = false;
};

Census Count() {
    Census c;
    RunEngine* engine = GameRegistry::engine.script();
    if (engine == nullptr || !engine->enemyFactory) {
        return c;
    }
    c.flying = engine->jumper && engine->jumper->currentState == PlayerCraft::Flying;
    for (const zx::Ref<GroundObject>& ref : engine->enemyFactory->enemyArray) {
        const GroundObject* e = ref.get();
        if (e == nullptr || e->isAvailable || !e->gameObject().activeInHierarchy()) {
            continue;
        }
        ++c.live;
        if (dynamic_cast<const Hostile*>(e) != nullptr) {
            ++c.hostiles;
        }
    }
    return c;
}

void BM_BusiestRunFrame(benchmark::State& state) {
    const bool rendered = state.range(0) != 0;
    zx::Log::SetConsole(false);
    zx::Audio::UseNullBackendIfUnset();
    ScratchSave save;
    std::string error;
    if (!zx::Storage::SetSaveDir(save.dir.string(), &error) || !zx::Resources::Init("", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::unique_ptr<zx::Backend> backend;
    if (rendered) {
        backend = zx::MakeWindowBackend(zx::WindowOptions{true}, &error);
        if (!backend || !backend->Start(&error)) {
            state.SkipWithError(("no OpenGL ES context: " + error).c_str());
            return;
        }
    }
    zx::Scene::Reset();
    if (backend) {
        backend->PollEvents();  // puts the renderer on the fresh scene
    }
    std::string failed = StartBusyRun(backend.get());
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        zx::Scene::Reset();
        return;
    }
    // Twenty seconds of flight fill the ladder ahead of the craft.
    for (int i = 0; i < 60 * 20; ++i) {
        KeepBusy();
        zx::Input::BeginFrame();
        zx::Scene::Get().Frame(kDt);
        if (backend) {
            backend->EndFrame();
        }
    }
    std::vector<double> ms, cpu;
    int64_t liveSum = 0, hostileSum = 0, flyingSum = 0, drawnSum = 0, batchSum = 0;
    const auto* gl = dynamic_cast<const zx::GlRenderer*>(zx::Scene::Get().renderer());
    for (auto _ : state) {
        KeepBusy();
        zx::Input::BeginFrame();
        const double c0 = ProcessCpuSeconds();
        auto t0 = std::chrono::steady_clock::now();
        zx::Scene::Get().Frame(kDt);
        if (backend) {
            backend->EndFrame();
            glFinish();  // llvmpipe draws when flushed: wait for the pixels
        }
        auto t1 = std::chrono::steady_clock::now();
        cpu.push_back((ProcessCpuSeconds() - c0) * 1000.0);
        double elapsed = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1000.0);
        Census census = Count();
        liveSum += census.live;
        hostileSum += census.hostiles;
        flyingSum += census.flying ? 1 : 0;
        if (gl != nullptr) {
            drawnSum += gl->lastStats().meshesDrawn;
            batchSum += gl->lastStats().meshBatches;
        }
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    if (!ms.empty()) {
        state.counters["cpu_ms"] = cpu[cpu.size() / 2];
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        const double n = static_cast<double>(ms.size());
        state.counters["live"] = static_cast<double>(liveSum) / n;
        state.counters["hostiles"] = static_cast<double>(hostileSum) / n;
        state.counters["flying"] = static_cast<double>(flyingSum) / n;
        if (gl != nullptr) {
            state.counters["drawn"] = static_cast<double>(drawnSum) / n;
            state.counters["batches"] = static_cast<double>(batchSum) / n;
        }
    }
    zx::Scene::Reset();
    GameRegistry::Clear();
    zx::Templates::Clear();
    backend.reset();
}
BENCHMARK(BM_BusiestRunFrame)
    ->ArgName("rendered")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
