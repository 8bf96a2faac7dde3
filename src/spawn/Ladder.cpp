/*
 * Builds a fixed set of steps once and reuses them by moving the frame they hang from, so laying a
 * stretch of road costs no new steps. Start creates the steps; Init then takes the run's parts
 * from the engine and rewinds the frame, and the next Process call indexes the nodes before any
 * stride is made. From then on Process advances the frame and asks the dispenser for patterns
 * until the craft is about to die. Null references are skipped throughout, so a partly built
 * ladder still runs.
 */
#include "spawn/Ladder.h"

#include "core/GameFlow.h"
#include "core/GameRegistry.h"
#include "objects/GroundObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "spawn/LadderNode.h"
#include "spawn/LadderStep.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"
#include "world/OceanManager.h"
#include "world/RoadManager.h"

std::array<glm::vec3, Ladder::kStepsCount> Ladder::stepPositions{};

// The last slot, index 19, lies 57 units past the birth line. A slot 20 would lie at 60, exactly
// one stride, so the steps of consecutive strides join without gap or overlap.
glm::vec3 Ladder::GetStepPositionForIndex(int32_t index) {
    return {0.0f, 0.0f, kStepSpaceZ * static_cast<float>(index) + RoadManager::roadBirthZ};
}

void Ladder::Start() {
    GenerateLadder();
}

void Ladder::GenerateLadder() {
    // A failed build also leaves the array non-empty, so it is not attempted again.
    if (!stepsArray.empty()) {
        return;
    }
    // The default step is built in code; content may register its own under that path.
    if (stepTemplate == LadderStep::kPrefabStep) {
        // The builder must be registered before the first Instantiate below looks the path up.
        LadderStep::RegisterTemplate();
    }
    if (!cursor) {
        zx::SceneObject* made = zx::Scene::Get().CreateObject("Cursor", &transform());
        cursor = made;
    }
    for (int32_t i = 0; i < kStepsCount; ++i) {
        stepPositions[static_cast<size_t>(i)] = GetStepPositionForIndex(i);
    }
    // Sized before the loop so that steps which cannot be made stay null at their own index.
    stepsArray.assign(kStepsCount, nullptr);
    zx::Transform& frame = cursor->transform();
    for (int32_t i = 0; i < kStepsCount; ++i) {
        zx::SceneObject* copy = zx::Templates::Instantiate(stepTemplate, &frame);
        LadderStep* step = copy != nullptr ? copy->GetComponent<LadderStep>() : nullptr;
        if (step == nullptr) {
            zx::Log::Line("ERROR: Unable to step at index: " + std::to_string(i));
            return;
        }
        copy->SetName("Step " + std::to_string(i));
        copy->transform().SetLocalPosition(GetStepPositionForIndex(i));
        stepsArray[static_cast<size_t>(i)] = step;
        step->id = i;
        step->currentIndex = i;
        step->currentState = LadderStep::Idle;
    }
}

void Ladder::SetupLadderNodes() {
    nodesArray.assign(static_cast<size_t>(kStepsCount * kNodesPerStep), nullptr);
    for (int32_t s = 0; s < kStepsCount; ++s) {
        LadderStep* step = s < static_cast<int32_t>(stepsArray.size())
                               ? stepsArray[static_cast<size_t>(s)].get()
                               : nullptr;
        if (step == nullptr) {
            continue;
        }
        const auto n = std::min<size_t>(step->nodeArray.size(), kNodesPerStep);
        for (size_t j = 0; j < n; ++j) {
            LadderNode* node = step->nodeArray[j].get();
            if (node == nullptr) {
                continue;
            }
            // Numbering is row by row: step 2, local node 5 becomes 2 * 31 + 5 = 67. A missing
            // step or node leaves its entries null and shifts no other number.
            const int32_t worldId = GetNodeIndex(s, static_cast<int32_t>(j));
            nodesArray[static_cast<size_t>(worldId)] = node;
            node->localId = static_cast<int32_t>(j);
            node->worldId = worldId;
        }
    }
}

void Ladder::Init() {
    // Without an engine the references from before are kept.
    if (RunEngine* engine = GameRegistry::engine.script()) {
        enemyFactory = engine->enemyFactory;
        jumper = engine->jumper;
        enemyDispenser = engine->enemyDispenser;
    }
    if (cursor) {
        cursor->transform().SetPosition({0.0f, 0.0f, kCursorStartZ});
    }
    emptyRoadCounter = 0;
    emptyRoadTarget = 0;
    // Makes the next Process call rebuild the node table.
    currentState = kStateInit;
}

void Ladder::Process() {
    switch (currentState) {
        case kStateInit:
            SetupLadderNodes();
            currentState = kStateIdle;
            break;
        case kStateIdle:
            ProcessIdle();
            break;
        case kStateWaitPlayerGone:
            if (jumper && jumper->currentState == PlayerCraft::Dead) {
                currentState = kStateGameOver;
            }
            break;
        case kStateWaitEnemiesGone:
            if (enemyDispenser && enemyDispenser->waveIsCleared) {
                currentState = kStateGameOver;
            }
            break;
        case kStateGameOver:
        default:
            break;
    }
    // Steps are processed in every state, game over included.
    for (const auto& step : stepsArray) {
        if (LadderStep* s = step.get()) {
            s->Process();
        }
    }
}

void Ladder::ProcessIdle() {
    PlayerCraft* craft = jumper.get();
    if (craft == nullptr || !cursor) {
        return;
    }
    if (craft->willDie) {
        if (ObjectDispenser* dispenser = enemyDispenser.get()) {
            dispenser->Halt();
        }
        currentState = kStateWaitPlayerGone;
    } else {
        StrideLoop();
    }
    if (!hasRequestedFadeIn) {
        // Set before the flow is looked up, so the request is not repeated even if there is no
        // flow.
        hasRequestedFadeIn = true;
        if (GameFlow* flow = GameRegistry::gameManager.get()) {
            flow->StartFadeOut();
        }
    }
}

void Ladder::StrideLoop() {
    zx::Transform& frame = cursor->transform();
    const float craftZ = jumper->transform().position().z;
    int32_t strides = 0;
    // With the craft at z = 0 and the cursor at -60, the first call makes nine strides and stops
    // at 480.
    while (frame.position().z < craftZ + kLookAheadZ) {
        // The cursor moves first because the pattern is laid on the nodes where they stand now.
        frame.SetPosition({0.0f, 0.0f, frame.position().z + kPatternSizeZ});
        // With a target of 2, two strides stay empty and the third lays a pattern; with 0 every
        // stride lays one.
        if (emptyRoadCounter < emptyRoadTarget) {
            ++emptyRoadCounter;
        } else {
            emptyRoadCounter = 0;
            if (ObjectDispenser* dispenser = enemyDispenser.get()) {
                dispenser->EvaluateNextPatternReadyToLoad();
            }
        }
        if (++strides >= kMaxStridesPerFrame) {
            zx::Log::Line("WARNING -> max iterations exceeded on cursor !");
            // The cursor keeps its place, so the next frame carries on from here.
            break;
        }
    }
}

void Ladder::PlaceEnemyAtNode(int32_t objectId, int32_t targetNode, int32_t paramB,
                              int32_t paramC) {
    ObjectFactory* factory = enemyFactory.get();
    if (factory == nullptr || objectId < 0 ||
        objectId >= static_cast<int32_t>(factory->enemyArray.size())) {
        return;
    }
    if (GroundObject* enemy = factory->enemyArray[static_cast<size_t>(objectId)].get()) {
        enemy->StartEnemy(targetNode, paramB, paramC);
    }
}

void Ladder::DecrementEmptyRoad() {
    // Stops at 1, and a target of 0 stays 0.
    if (emptyRoadTarget > 1) {
        --emptyRoadTarget;
    }
}

// Neither moves the cursor nor touches the empty-stride counter.
void Ladder::LoadEnemyBatchOnRoadBlock() {
    if (ObjectDispenser* dispenser = enemyDispenser.get()) {
        dispenser->EvaluateNextPatternReadyToLoad();
    }
}

int32_t Ladder::GetStepIdAtRelativePosition(int32_t slot) const {
    // Matches the slot a step currently occupies, not its id; GenerateLadder starts both with the
    // same value.
    for (const auto& step : stepsArray) {
        if (const LadderStep* s = step.get(); s != nullptr && s->currentIndex == slot) {
            return s->id;
        }
    }
    zx::Log::Line("ERROR: Unable to get the step ID from the given relative step position of: " +
                  std::to_string(slot));
    return -1;
}
