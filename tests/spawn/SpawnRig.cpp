#include "SpawnRig.h"

#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "spawn/LadderNode.h"
#include "spawn/LadderStep.h"

namespace spawntest {

std::vector<StandInKind::Started> StandInKind::started;

void StandInKind::Init() {
    GroundObject::Init();
    isAvailable = false;
    currentState = 1;
}

void StandInKind::StartEnemy(int32_t maestroNode, int32_t param1, int32_t param2) {
    // param1 is stored as paramB and param2 as paramC, so LaidTags finds the pattern's tag in
    // paramC.
    started.push_back({id, factoryType, maestroNode, param1, param2});
    currentState = 0;
    if (Ladder* ladder = maestro.get()) {
        if (LadderNode* node = ladder->nodesArray[static_cast<size_t>(maestroNode)].get()) {
            transform().SetPosition(node->transform().position());
        }
    }
}

void StandInKind::KillFX() {
    ++killFxCount;
    transform().SetLocalPosition(ObjectFactory::kDefaultEnemyPosition);
}

std::string KindPath(int32_t type) {
    return "Test/Kind" + std::to_string(type);
}

void RegisterKinds() {
    // The bound is inclusive: kEnemyW is itself a type and needs a template.
    for (int32_t k = 0; k <= ObjectFactory::kEnemyW; ++k) {
        // k is captured by value because the factory runs this long after the loop variable is
        // gone.
        zx::Templates::Register(KindPath(k), [k]() {
            zx::Scene& scene = zx::Scene::Get();
            zx::SceneObject* root = scene.CreateObject("Kind" + std::to_string(k) + "_");
            auto* kind = root->AddComponent<StandInKind>();
            for (int v = 0; v < 3; ++v) {
                zx::SceneObject* variant =
                    scene.CreateObject("Variant" + std::to_string(v), &root->transform());
                variant->SetActive(false);
                kind->objectsToActivate.emplace_back(variant);
            }
            return root;
        });
    }
}

PatternDefs::Pattern TaggedPattern(int32_t tag, int32_t type, int32_t lane, int steps) {
    PatternDefs::Pattern pattern(static_cast<size_t>(steps), PatternDefs::StepperPattern::Empty());
    // steps must be at least 1, as an empty pattern has no last step to fill.
    auto& last = pattern.back();
    last.nodeInstruction[static_cast<size_t>(lane)] = PatternDefs::kNiEnmy;
    last.nodeParamA[static_cast<size_t>(lane)] = type;
    last.nodeParamB[static_cast<size_t>(lane)] = -1;
    last.nodeParamC[static_cast<size_t>(lane)] = tag;
    return pattern;
}

PatternDefs::AllPatterns TaggedSet(int easy, int medium, int hard, int coins) {
    PatternDefs::AllPatterns data;
    const int counts[4] = {easy, medium, hard, coins};
    data.allPatterns.resize(4);
    for (int b = 0; b < 4; ++b) {
        for (int i = 0; i < counts[b]; ++i) {
            // Block 2, index 3 gets tag 203. Tags stay distinct as long as no block holds more
            // than 100 patterns. Coin patterns lay type 0, the others type 1.
            data.allPatterns[static_cast<size_t>(b)].pattern.push_back(
                TaggedPattern(b * 100 + i, b == PatternDefs::Coins ? 0 : 1));
        }
    }
    return data;
}

void SpawnTest::SetUp() {
    zxtest::SceneTest::SetUp();
    StandInKind::started.clear();
    RegisterKinds();
    LadderStep::RegisterTemplate();
    // Static, so it is set again for each test in case an earlier one changed it.
    ObjectDispenser::coinPatternTarget = 4;
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* run = scene.CreateObject("Engine");
    engine = run->AddComponent<RunEngine>();
    // The tests step the parts themselves.
    engine->SetEnabled(false);
    factory = scene.CreateObject("Factory", &run->transform())->AddComponent<ObjectFactory>();
    maestro = scene.CreateObject("Maestro", &run->transform())->AddComponent<Ladder>();
    dispenser = scene.CreateObject("Dispenser", &run->transform())->AddComponent<ObjectDispenser>();
    jumper = scene.CreateObject("Player", &run->transform())->AddComponent<PlayerCraft>();
    engine->enemyFactory = factory;
    engine->maestro = maestro;
    engine->enemyDispenser = dispenser;
    engine->jumper = jumper;
    GameRegistry::engine.Assign(run);
    Step(1);  // the ladder builds its steps when it starts
}

void SpawnTest::TearDown() {
    PatternDefs::SetPatternData({});
    zxtest::SceneTest::TearDown();
}

void SpawnTest::StartRun(std::vector<int32_t> counts, const PatternDefs::AllPatterns& data) {
    PatternDefs::SetPatternData(data);
    // Cleared and refilled with one template per count, so that index k means type k in both
    // lists.
    factory->enemyTemplates.clear();
    for (size_t k = 0; k < counts.size(); ++k) {
        factory->enemyTemplates.push_back(KindPath(static_cast<int32_t>(k)));
    }
    // The loop above reads counts, so the move has to come after it.
    factory->enemyTypeCacheCount = std::move(counts);
    factory->Init();
    Step(1);  // the pooled copies start
    dispenser->Init();
    maestro->Init();
    maestro->Process();
    dispenser->StartPatternMode();
}

std::vector<int32_t> SpawnTest::LaidTags() const {
    std::vector<int32_t> tags;
    for (const auto& s : StandInKind::started) {
        tags.push_back(s.paramC);
    }
    return tags;
}

void SpawnTest::SetCraftZ(float z) {
    jumper->transform().SetPosition({0.0f, 0.0f, z});
}

float SpawnTest::CursorZ() const {
    return maestro->cursor->transform().position().z;
}

}  // namespace spawntest
