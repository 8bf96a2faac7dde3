// Spawning costs: laying a full pattern (20 steps x 31 nodes) and borrowing
// from a large cache.

#include <benchmark/benchmark.h>

#include "core/GameRegistry.h"
#include "objects/GroundObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "spawn/Ladder.h"
#include "spawn/LadderNode.h"
#include "spawn/LadderStep.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"
#include "spawn/PatternDefs.h"

namespace {

using Defs = PatternDefs;

/// The lightest kind that still takes its node's world position, as every real kind does.
class BenchKind : public GroundObject {
public:
    void UpdateCollider() override {}
    void Init() override {
        GroundObject::Init();
        isAvailable = false;
    }
    // Copies the node's position and does nothing else. An empty node leaves the object where it
    // was; the index itself is not checked, so it has to lie within nodesArray.
    void StartEnemy(int32_t node, int32_t, int32_t) override {
        if (LadderNode* n = maestro->nodesArray[static_cast<size_t>(node)].get()) {
            transform().SetPosition(n->transform().position());
        }
    }
    void KillFX() override {}
    void PauseAnimations() override {}
    void UnPauseAnimations() override {}
    void HandleAttachmentEvent() override {}
};

// A minimal run: engine, factory, ladder, dispenser and craft, without the game's boot. The
// pointers refer to components owned by the global scene, so they are valid until that scene is
// reset, and two rigs can't be alive at once: building the second would wipe the first.
struct Rig {
    ObjectFactory* factory = nullptr;
    Ladder* maestro = nullptr;
    ObjectDispenser* dispenser = nullptr;

    // The order matters: old scene and registry go first, templates are registered before the
    // factory needs them, the engine is linked and published, and factory->Init() runs last, when
    // the cache counts are set.
    explicit Rig(int32_t cacheOfTypeA) {
        zx::Log::SetConsole(false);
        zx::Scene::Reset();
        GameRegistry::Clear();
        LadderStep::RegisterTemplate();
        zx::Templates::Register("Bench/Kind", [] {
            zx::SceneObject* o = zx::Scene::Get().CreateObject("Kind");
            auto* k = o->AddComponent<BenchKind>();
            k->objectsToActivate.emplace_back(zx::Scene::Get().CreateObject("v", &o->transform()));
            return o;
        });
        zx::Scene& scene = zx::Scene::Get();
        zx::SceneObject* run = scene.CreateObject("Engine");
        auto* engine = run->AddComponent<RunEngine>();
        // Disabled before the first frame, so the engine doesn't drive a run of its own while the
        // rig is being set up.
        engine->SetEnabled(false);
        factory = scene.CreateObject("Factory", &run->transform())->AddComponent<ObjectFactory>();
        maestro = scene.CreateObject("Maestro", &run->transform())->AddComponent<Ladder>();
        dispenser =
            scene.CreateObject("Dispenser", &run->transform())->AddComponent<ObjectDispenser>();
        auto* jumper = scene.CreateObject("Player", &run->transform())->AddComponent<PlayerCraft>();
        engine->enemyFactory = factory;
        engine->maestro = maestro;
        engine->enemyDispenser = dispenser;
        engine->jumper = jumper;
        GameRegistry::engine.Assign(run);
        // The two lists are parallel. Type 0 gets no copies, so the whole cache belongs to type 1,
        // the index the borrowing benchmark asks for.
        factory->enemyTemplates = {"", "Bench/Kind"};
        factory->enemyTypeCacheCount = {0, cacheOfTypeA};
        scene.Frame(1.0f / 60.0f);
        factory->Init();
        scene.Frame(1.0f / 60.0f);
    }
    ~Rig() {
        zx::Scene::Reset();
        GameRegistry::Clear();
        // Pattern data is global and would otherwise stay loaded for the next benchmark.
        Defs::SetPatternData({});
    }
    // Hands the copies back by flag, without destroying or rebuilding them. Laying one pattern can
    // use up all 620, so without this the second iteration would find none free.
    void FreeAll() {
        for (const auto& e : factory->enemyArray) {
            e->isAvailable = true;
        }
        dispenser->enemyCount = 0;
    }
};

void BM_LayFullPattern(benchmark::State& state) {
    // One copy for each node of the pattern: 20 x 31 = 620.
    Rig rig(620);
    Defs::Pattern full(20, Defs::StepperPattern::Empty());
    for (auto& step : full) {
        std::fill(step.nodeInstruction.begin(), step.nodeInstruction.end(), Defs::kNiEnmy);
        std::fill(step.nodeParamA.begin(), step.nodeParamA.end(), 1);
        std::fill(step.nodeParamB.begin(), step.nodeParamB.end(), -1);
        std::fill(step.nodeParamC.begin(), step.nodeParamC.end(), 9999);
    }
    Defs::AllPatterns data;
    // Four blocks, of which the first three get four copies of the full pattern and the last stays
    // empty. The data is set before the Init() calls below, so both components start with it in
    // place.
    data.allPatterns.resize(4);
    for (int b = 0; b < 3; ++b) {
        data.allPatterns[static_cast<size_t>(b)].pattern.assign(4, full);
    }
    Defs::SetPatternData(data);
    rig.dispenser->Init();
    rig.maestro->Init();
    rig.maestro->Process();
    rig.dispenser->StartPatternMode();
    for (auto _ : state) {
        rig.dispenser->EvaluateNextPatternReadyToLoad();
        // Returning 620 objects is bookkeeping, so it is kept out of the measured time.
        state.PauseTiming();
        rig.FreeAll();
        state.ResumeTiming();
    }
    // A rate counter divides by the elapsed time: 1000 iterations in 2 s show as 310,000 nodes per
    // second.
    state.counters["nodes"] = benchmark::Counter(620.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayFullPattern);

// Worst case: every copy but the last is out, so the scan walks the whole slice.
void BM_BorrowFrom380Cache(benchmark::State& state) {
    Rig rig(380);
    const bool worst = state.range(0) == 1;
    if (worst) {
        // Writing i + 1 < size() spares the last copy and also holds for an empty array, where
        // size() - 1 would wrap round. With 380 copies, 0 to 378 are marked as out.
        for (size_t i = 0; i + 1 < rig.factory->enemyArray.size(); ++i) {
            rig.factory->enemyArray[i]->isAvailable = false;
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rig.factory->GetEnemyOfTypeIndex(1, false));
    }
    state.SetLabel(worst ? "last copy free" : "first copy free");
}
BENCHMARK(BM_BorrowFrom380Cache)->Arg(0)->Arg(1);

}  // namespace
