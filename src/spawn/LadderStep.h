#pragma once
// One step of the ladder: 31 nodes side by side across the flight direction.
// A step can glide one slot towards the craft (DoStep); during a run nothing
// asks it to, so steps stay in their home slots and move with the cursor.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class LadderNode;
namespace zx {
class SceneObject;
}

class LadderStep : public zx::Component {
public:
    enum StepState : int32_t {
        Idle = 0,     ///< resting in its slot
        Rotate = 1,   ///< gliding one slot nearer to the craft
        Falling = 2,  ///< slot 0: dropping away before it re-enters at the far end
        Dead = 333,   ///< declared; never entered
    };
    /// Progress per second of a move, before the run's scroll factor.
    static constexpr float kMoveSpeed = 2.1f;
    /// The step template the ladder copies; content may register its own under this path.
    static constexpr const char* kPrefabStep = "Game/Ladder/Step";
    /// Lateral spacing of the nodes: node j stands at x = (j - 15) * 10, y = 0.
    static constexpr float kNodeSpacingX = 10.0f;

    int32_t id = 0;
    std::vector<zx::Ref<LadderNode>> nodeArray;  ///< local order 0..30
    StepState currentState = Idle;
    int32_t currentIndex = 0;
    int32_t nextIndex = 0;
    float currentInterpolationValue = 0.0f;

    /// Starts a one-slot move towards the craft.
    void DoStep();
    /// Called by the ladder every frame.
    void Process();

    /// Builds one step with its 31 nodes (the default step template).
    static zx::SceneObject* BuildTemplate();
    /// Registers BuildTemplate under kPrefabStep unless something is registered there.
    static void RegisterTemplate();
};
