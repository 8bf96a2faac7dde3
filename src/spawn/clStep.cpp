/*
 * Moves one row of nodes a slot at a time along clMaestro::stepPositions. DoStep picks the next
 * slot and starts the move; Process then carries it out over the following frames and also drives
 * the row's nodes. A row leaving slot 0 drops away and reappears in the last slot, so rows are
 * reused in a circle instead of being destroyed. BuildTemplate assembles a row with its nodes, and
 * RegisterTemplate makes it available under its template name.
 */
#include "spawn/clStep.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "run/clEngine.h"
#include "spawn/clMaestro.h"
#include "spawn/clNode.h"

// With 20 steps, a row in slot 5 heads for 4 and a row in slot 0 for 19. currentIndex keeps the
// slot being left until Process arrives, so a call during a move starts that move again from its
// beginning.
void clStep::DoStep() {
    currentInterpolationValue = 0.0f;
    if (currentIndex == 0) {
        nextIndex = clMaestro::STEPS_COUNT - 1;
        currentState = FALLING;
    } else {
        nextIndex = currentIndex - 1;
        currentState = ROTATE;
    }
}

void clStep::Process() {
    // Comes before the state check, so the nodes also run while the row stands still.
    for (const auto& node : nodeArray) {
        if (clNode* n = node.get()) {
            n->Process();
        }
    }
    if (currentState != ROTATE && currentState != FALLING) {
        return;
    }
    currentInterpolationValue += zx::Time::deltaTime * clEngine::scrollFactor * cMOVE_SPEED;
    const bool arrived = currentInterpolationValue >= 1.0f;
    // The clamp puts the row exactly on its slot when a long frame overshoots, for example 0.9 +
    // 0.3.
    currentInterpolationValue = std::min(currentInterpolationValue, 1.0f);
    const auto& slots = clMaestro::stepPositions;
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
    // The fall goes one unit down and one unit back in z, so halfway the row is at slot 0 plus (0,
    // -0.5, -0.5).
    transform().SetLocalPosition(
        glm::mix(from, from + glm::vec3(0.0f, -1.0f, -1.0f), currentInterpolationValue));
    if (arrived) {
        // The jump to the last slot waits for the end of the fall, so the row is seen dropping
        // first.
        transform().SetLocalPosition(slots[static_cast<size_t>(clMaestro::STEPS_COUNT - 1)]);
        currentIndex = clMaestro::STEPS_COUNT - 1;
        currentState = IDLE;
    }
}

zx::SceneObject* clStep::BuildTemplate() {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* root = scene.CreateObject("Step");
    clStep* step = root->AddComponent<clStep>();
    step->nodeArray.reserve(clMaestro::NODES_PER_STEP);
    for (int j = 0; j < clMaestro::NODES_PER_STEP; ++j) {
        zx::SceneObject* nodeObject =
            scene.CreateObject("Node " + std::to_string(j), &root->transform());
        // Centres the row on its root: with 31 nodes the integer half is 15, so node 0 sits at -15
        // spacings, node 15 at 0 and node 30 at +15.
        nodeObject->transform().SetLocalPosition(
            {static_cast<float>(j - clMaestro::NODES_PER_STEP / 2) * cNODE_SPACING_X, 0.0f, 0.0f});
        step->nodeArray.emplace_back(nodeObject->AddComponent<clNode>());
    }
    return root;
}

void clStep::RegisterTemplate() {
    if (!zx::Templates::Has(cPREFAB_STEP)) {
        zx::Templates::Register(cPREFAB_STEP, &clStep::BuildTemplate);
    }
}
