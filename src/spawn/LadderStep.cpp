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

void LadderStep::DoStep() {
    currentInterpolationValue = 0.0f;
    if (currentIndex == 0) {
        nextIndex = Ladder::STEPS_COUNT - 1;
        currentState = FALLING;
    } else {
        nextIndex = currentIndex - 1;
        currentState = ROTATE;
    }
}

void LadderStep::Process() {
    for (const auto& node : nodeArray) {
        if (LadderNode* n = node.get()) {
            n->Process();
        }
    }
    if (currentState != ROTATE && currentState != FALLING) {
        return;
    }
    currentInterpolationValue += zx::Time::deltaTime * RunEngine::scrollFactor * kMoveSpeed;
    const bool arrived = currentInterpolationValue >= 1.0f;
    currentInterpolationValue = std::min(currentInterpolationValue, 1.0f);
    const auto& slots = Ladder::stepPositions;
    if (currentState == ROTATE) {
        transform().SetLocalPosition(glm::mix(slots[static_cast<size_t>(currentIndex)],
                                              slots[static_cast<size_t>(nextIndex)],
                                              currentInterpolationValue));
        if (arrived) {
            currentIndex = nextIndex;
            currentState = IDLE;
        }
        return;
    }
    const glm::vec3 from = slots[0];
    transform().SetLocalPosition(
        glm::mix(from, from + glm::vec3(0.0f, -1.0f, -1.0f), currentInterpolationValue));
    if (arrived) {
        transform().SetLocalPosition(slots[static_cast<size_t>(Ladder::STEPS_COUNT - 1)]);
        currentIndex = Ladder::STEPS_COUNT - 1;
        currentState = IDLE;
    }
}

zx::SceneObject* LadderStep::BuildTemplate() {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* root = scene.CreateObject("Step");
    LadderStep* step = root->AddComponent<LadderStep>();
    step->nodeArray.reserve(Ladder::NODES_PER_STEP);
    for (int j = 0; j < Ladder::NODES_PER_STEP; ++j) {
        zx::SceneObject* nodeObject =
            scene.CreateObject("Node " + std::to_string(j), &root->transform());
        nodeObject->transform().SetLocalPosition(
            {static_cast<float>(j - Ladder::NODES_PER_STEP / 2) * kNodeSpacingX, 0.0f, 0.0f});
        step->nodeArray.emplace_back(nodeObject->AddComponent<LadderNode>());
    }
    return root;
}

void LadderStep::RegisterTemplate() {
    if (!zx::Templates::Has(kPrefabStep)) {
        zx::Templates::Register(kPrefabStep, &LadderStep::BuildTemplate);
    }
}
