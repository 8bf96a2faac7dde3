/*
 * Slides one ladder step from slot to slot and builds the default step object. DoStep arms a move,
 * and Process then blends between entries of Ladder::stepPositions until the progress reaches 1
 * and the step is Idle again.
 */
#include "spawn/LadderStep.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "run/RunEngine.h"
#include "spawn/Ladder.h"
#include "spawn/LadderNode.h"

// currentIndex keeps the old slot until Process sees the arrival, so a call during a move starts
// again from that slot.
void LadderStep::DoStep() {
    currentInterpolationValue = 0.0f;
    if (currentIndex == 0) {
        nextIndex = Ladder::kStepsCount - 1;
        currentState = Falling;
    } else {
        nextIndex = currentIndex - 1;
        currentState = Rotate;
    }
}

void LadderStep::Process() {
    // The nodes are fixed points and have nothing to do in a frame.
    if (currentState != Rotate && currentState != Falling) {
        return;
    }
    currentInterpolationValue += zx::Time::deltaTime * RunEngine::scrollFactor * kMoveSpeed;
    const bool arrived = currentInterpolationValue >= 1.0f;
    // Without the clamp a long frame would carry glm::mix past the target, for example a progress
    // of 1.05 after five frames of 0.21.
    currentInterpolationValue = std::min(currentInterpolationValue, 1.0f);
    const auto& slots = Ladder::stepPositions;
    if (currentState == Rotate) {
        transform().SetLocalPosition(glm::mix(slots[static_cast<size_t>(currentIndex)],
                                              slots[static_cast<size_t>(nextIndex)],
                                              currentInterpolationValue));
        if (arrived) {
            currentIndex = nextIndex;
            currentState = Idle;
        }
        return;
    }
    // The drop is one unit down and one back in z; the arrival frame then overwrites it with the
    // last slot.
    const glm::vec3 from = slots[0];
    transform().SetLocalPosition(
        glm::mix(from, from + glm::vec3(0.0f, -1.0f, -1.0f), currentInterpolationValue));
    if (arrived) {
        transform().SetLocalPosition(slots[static_cast<size_t>(Ladder::kStepsCount - 1)]);
        currentIndex = Ladder::kStepsCount - 1;
        currentState = Idle;
    }
}

zx::SceneObject* LadderStep::BuildTemplate() {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* root = scene.CreateObject("Step");
    LadderStep* step = root->AddComponent<LadderStep>();
    step->nodeArray.reserve(Ladder::kNodesPerStep);
    for (int j = 0; j < Ladder::kNodesPerStep; ++j) {
        zx::SceneObject* nodeObject =
            scene.CreateObject("Node " + std::to_string(j), &root->transform());
        // The integer half of 31 is 15, so node 0 stands at x = -150, node 15 at 0 and node 30 at
        // 150, relative to the step.
        nodeObject->transform().SetLocalPosition(
            {static_cast<float>(j - Ladder::kNodesPerStep / 2) * kNodeSpacingX, 0.0f, 0.0f});
        step->nodeArray.emplace_back(nodeObject->AddComponent<LadderNode>());
    }
    return root;
}

void LadderStep::RegisterTemplate() {
    if (!zx::Templates::Has(kPrefabStep)) {
        zx::Templates::Register(kPrefabStep, &LadderStep::BuildTemplate);
    }
}
