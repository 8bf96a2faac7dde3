#pragma once
// The ladder: 20 steps of 31 nodes hanging from a moving frame, the cursor.
// The cursor is pushed ahead of the craft in 60-unit strides; after each
// stride the dispenser lays one pattern onto the nodes at the cursor's new
// place. Objects keep the world position of their node from the moment they
// are laid, so the same 620 nodes serve every pattern of the run. Once the
// craft is about to die the ladder halts the dispenser and waits.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class LadderStep;
class LadderNode;
class ObjectFactory;
class PlayerCraft;
class ObjectDispenser;
namespace zx {
class SceneObject;
}

class Ladder : public zx::Component {
public:
    static constexpr int32_t kStepsCount = 20;
    static constexpr int32_t kNodesPerStep = 31;
    static constexpr float kStepSpaceZ = 3.0f;
    static constexpr float kPatternSizeZ = 60.0f;  ///< one stride = one pattern, 20 x 3.0
    /// The cursor is kept at least this far ahead of the craft.
    static constexpr float kLookAheadZ = 480.0f;
    static constexpr int32_t kMaxStridesPerFrame = 100;
    /// Where the cursor waits at run start: the first frame lays strides from z = 0 on.
    static constexpr float kCursorStartZ = -60.0f;

    // Ladder states.
    static constexpr int32_t kStateInit = -1;            ///< not yet wired for this run
    static constexpr int32_t kStateIdle = 0;             ///< keep the ladder ahead of the craft
    static constexpr int32_t kStateWaitPlayerGone = 1;   ///< the craft is about to die
    static constexpr int32_t kStateWaitEnemiesGone = 2;  ///< wait for the wave to be cleared
    static constexpr int32_t kStateGameOver = 333;       ///< nothing more is laid

    int32_t currentState = kStateInit;
    /// Template path of one step with its 31 nodes (LadderStep::BuildTemplate unless content
    /// registers another builder under the default path).
    std::string stepTemplate = "Game/Ladder/Step";
    std::vector<zx::Ref<LadderStep>> stepsArray;  ///< index = step id
    std::vector<zx::Ref<LadderNode>> nodesArray;  ///< index = world node id
    /// Home position of each slot relative to the cursor.
    static std::array<glm::vec3, kStepsCount> stepPositions;
    /// The frame that carries the steps; a child "Cursor" is made if none is assigned.
    zx::Ref<zx::SceneObject> cursor;
    zx::Ref<ObjectFactory> enemyFactory;
    zx::Ref<PlayerCraft> jumper;
    zx::Ref<ObjectDispenser> enemyDispenser;
    int32_t emptyRoadCounter = 0;  ///< strides left empty since the last pattern
    int32_t emptyRoadTarget = 0;   ///< empty strides between two patterns
    bool hasRequestedFadeIn = false;

    /// (0, 0, 3.0 * index + the road's birth line).
    static glm::vec3 GetStepPositionForIndex(int32_t index);
    /// Builds the 20 steps under the cursor; once per ladder object (at its start).
    void GenerateLadder();
    /// Fills nodesArray and numbers the nodes.
    void SetupLadderNodes();

    // --- run parts, stepped by the run engine ------------------------------
    virtual void Init();
    virtual void Process();
    virtual void Finish() {}

    // --- for the dispenser and the objects ---------------------------------
    int32_t GetNodeIndex(int32_t stepId, int32_t nodeLocalId) const {
        return stepId * kNodesPerStep + nodeLocalId;
    }
    /// Starts pooled object `objectId` on node `targetNode` with the two node parameters.
    void PlaceEnemyAtNode(int32_t objectId, int32_t targetNode, int32_t paramB, int32_t paramC);
    void DecrementEmptyRoad();
    /// Lays the dispenser's next pattern now, as a stride does.
    void LoadEnemyBatchOnRoadBlock();
    /// The id of the step in that slot, or -1 (logged).
    int32_t GetStepIdAtRelativePosition(int32_t slot) const;
    void NotifyEnemyHasBeenKilled(int32_t /*objectId*/) {}
    void NotifyPlayerIsDeadAndGone() { currentState = kStateGameOver; }

    void Start() override;

private:
    void ProcessIdle();
    void StrideLoop();
};
