/*
 * Drives the ladder of steps that travels ahead of the craft and decides when the next pattern is
 * requested. Start builds the steps under a cursor object; Init then fetches the engine's parts
 * and resets the state, and the first Process call numbers the nodes before going idle. While
 * idle, each frame moves the cursor forward in whole strides, and each stride either stays empty
 * or asks the dispenser for a pattern. Once the craft is due to die the strides stop, and the
 * state moves on to game over when the craft is dead.
 */
#include "spawn/clMaestro.h"

#include "core/clGameManager.h"
#include "core/clGameRefs.h"
#include "objects/clEnemyBase.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "run/clEngine.h"
#include "run/clJumper.h"
#include "spawn/clEnemyDispenser.h"
#include "spawn/clEnemyFactory.h"
#include "spawn/clNode.h"
#include "spawn/clStep.h"
#include "world/clOceanManager.h"
#include "world/clRoadManager.h"

std::array<glm::vec3, clMaestro::STEPS_COUNT> clMaestro::stepPositions{};

// Gives an offset along z from the cursor, not a world position: index 0 lies at roadBirthZ and
// each further index adds one step space.
glm::vec3 clMaestro::GetStepPositionForIndex(int32_t index) {
    return {0.0f, 0.0f, cSTEP_SPACE_Z * static_cast<float>(index) + clRoadManager::roadBirthZ};
}

void clMaestro::Start() {
    GenerateLadder();
}

void clMaestro::GenerateLadder() {
    // A filled array means the ladder exists, so repeated calls do not build a second one.
    if (!stepsArray.empty()) {
        return;
    }
    // The default step is built in code; content may register its own under that path.
    if (stepTemplate == clStep::cPREFAB_STEP) {
        clStep::RegisterTemplate();
    }
    if (!cursor) {
        zx::SceneObject* made = zx::Scene::Get().CreateObject("Cursor", &transform());
        cursor = made;
    }
    for (int32_t i = 0; i < STEPS_COUNT; ++i) {
        stepPositions[static_cast<size_t>(i)] = GetStepPositionForIndex(i);
    }
    // Full length with null entries comes first, so a slot that gets no step stays null, which the
    // loops over the steps check for.
    stepsArray.assign(STEPS_COUNT, nullptr);
    zx::Transform& frame = cursor->transform();
    for (int32_t i = 0; i < STEPS_COUNT; ++i) {
        zx::SceneObject* copy = zx::Templates::Instantiate(stepTemplate, &frame);
        clStep* step = copy != nullptr ? copy->GetComponent<clStep>() : nullptr;
        if (step == nullptr) {
            zx::Log::Line("ERROR: Unable to step at index: " + std::to_string(i));
            return;
        }
        copy->SetName("Step " + std::to_string(i));
        copy->transform().SetLocalPosition(GetStepPositionForIndex(i));
        stepsArray[static_cast<size_t>(i)] = step;
        // The id stays tied to the array slot, while lookups by position go through currentIndex;
        // both start out equal.
        step->id = i;
        step->currentIndex = i;
        step->currentState = clStep::IDLE;
    }
}

void clMaestro::SetupLadderNodes() {
    nodesArray.assign(static_cast<size_t>(STEPS_COUNT * NODES_PER_STEP), nullptr);
    for (int32_t s = 0; s < STEPS_COUNT; ++s) {
        clStep* step = s < static_cast<int32_t>(stepsArray.size())
                           ? stepsArray[static_cast<size_t>(s)].get()
                           : nullptr;
        if (step == nullptr) {
            continue;
        }
        // Nodes beyond NODES_PER_STEP get no world id, and a step with fewer leaves null entries
        // in nodesArray.
        const auto n = std::min<size_t>(step->nodeArray.size(), NODES_PER_STEP);
        for (size_t j = 0; j < n; ++j) {
            clNode* node = step->nodeArray[j].get();
            if (node == nullptr) {
                continue;
            }
            const int32_t worldId = GetNodeIndex(s, static_cast<int32_t>(j));
            nodesArray[static_cast<size_t>(worldId)] = node;
            node->localId = static_cast<int32_t>(j);
            node->worldId = worldId;
        }
    }
}

void clMaestro::Init() {
    if (clEngine* engine = clGameRefs::pEngine.script()) {
        enemyFactory = engine->enemyFactory;
        jumper = engine->jumper;
        enemyDispenser = engine->enemyDispenser;
    }
    firstRun = true;
    if (cursor) {
        cursor->transform().SetPosition({0.0f, 0.0f, cCURSOR_START_Z});
    }
    // With both at 0, the first stride requests a pattern at once.
    emptyRoadCounter = 0;
    emptyRoadTarget = 0;
    currentState = STATE_INIT;
}

void clMaestro::Process() {
    switch (currentState) {
        case STATE_INIT:
            SetupLadderNodes();
            elapsedTime = 0.0f;
            currentState = STATE_IDLE;
            break;
        case STATE_IDLE:
            ProcessIdle();
            break;
        case STATE_WAIT_PLAYER_GONE:
            if (jumper && jumper->currentState == clJumper::DEAD) {
                currentState = STATE_GAME_OVER;
            }
            break;
        case STATE_WAIT_ENEMIES_GONE:
            if (enemyDispenser && enemyDispenser->waveIsCleared) {
                currentState = STATE_GAME_OVER;
            }
            break;
        case STATE_GAME_OVER:
        default:
            break;
    }
    // Steps are processed in every state, so they keep running after game over.
    for (const auto& step : stepsArray) {
        if (clStep* s = step.get()) {
            s->Process();
        }
    }
}

void clMaestro::ProcessIdle() {
    clJumper* craft = jumper.get();
    if (craft == nullptr || !cursor) {
        return;
    }
    // Leaving the idle state here also ends the strides, because StrideLoop is called from nowhere
    // else in Process.
    if (craft->willDie) {
        if (clEnemyDispenser* dispenser = enemyDispenser.get()) {
            dispenser->Halt();
        }
        currentState = STATE_WAIT_PLAYER_GONE;
    } else {
        StrideLoop();
    }
    // Comes after StrideLoop, so with a living craft the road ahead has had its strides before the
    // game manager is called. The flag keeps it to one call.
    if (!hasRequestedFadeIn) {
        hasRequestedFadeIn = true;
        if (clGameManager* flow = clGameRefs::pGameManager.get()) {
            flow->mStartFadeOut();
        }
    }
}

void clMaestro::StrideLoop() {
    zx::Transform& frame = cursor->transform();
    const float craftZ = jumper->transform().position().z;
    int32_t strides = 0;
    while (frame.position().z < craftZ + cLOOK_AHEAD_Z) {
        // The cursor moves before the dispenser is asked, so the steps below it are already at
        // their new place.
        frame.SetPosition({0.0f, 0.0f, frame.position().z + cPATTERN_SIZE_Z});
        clOceanManager::newEnemyRequestFlag = false;
        // A target of 2 lets two strides pass empty (counter 1, then 2); the third resets the
        // counter and requests a pattern. A target of 0 requests one on every stride.
        if (emptyRoadCounter < emptyRoadTarget) {
            ++emptyRoadCounter;
        } else {
            emptyRoadCounter = 0;
            if (clEnemyDispenser* dispenser = enemyDispenser.get()) {
                dispenser->EvaluateNextPatternReadyToLoad();
            }
        }
        // Limits the work of one frame after a large jump of the craft. The loop condition is
        // tested afresh next frame, so the remaining strides are made up then.
        if (++strides >= cMAX_STRIDES_PER_FRAME) {
            zx::Log::Line("WARNING -> max iterations exceeded on cursor !");
            break;
        }
    }
}

void clMaestro::PlaceEnemyAtNode(int32_t objectId, int32_t targetNode, int32_t paramB,
                                 int32_t paramC) {
    clEnemyFactory* factory = enemyFactory.get();
    // objectId is an index into the factory's enemyArray; one out of range, or an empty slot, is
    // ignored without a message.
    if (factory == nullptr || objectId < 0 ||
        objectId >= static_cast<int32_t>(factory->enemyArray.size())) {
        return;
    }
    if (clEnemyBase* enemy = factory->enemyArray[static_cast<size_t>(objectId)].get()) {
        enemy->StartEnemy(targetNode, paramB, paramC);
    }
}

void clMaestro::DecrementEmptyRoad() {
    // Stops at 1, so a target of 3 shrinks to 2 and then 1, which still leaves every second stride
    // empty.
    if (emptyRoadTarget > 1) {
        --emptyRoadTarget;
    }
}

void clMaestro::LoadEnemyBatchOnRoadBlock() {
    // Requests a pattern right away, without moving the cursor or touching the empty-road counter.
    if (clEnemyDispenser* dispenser = enemyDispenser.get()) {
        dispenser->EvaluateNextPatternReadyToLoad();
    }
}

int32_t clMaestro::GetStepIdAtRelativePosition(int32_t slot) const {
    for (const auto& step : stepsArray) {
        if (const clStep* s = step.get(); s != nullptr && s->currentIndex == slot) {
            return s->id;
        }
    }
    zx::Log::Line("ERROR: Unable to get the step ID from the given relative step position of: " +
                  std::to_string(slot));
    // Callers must test for -1 before using the result as an index.
    return -1;
}
