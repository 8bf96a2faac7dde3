#pragma once
// One block of the looping road: its alternative surfaces, fences, side props,
// buildings and rubble are child objects switched on and off by Randomize.
// The road steps it once a frame (Process); it never steps itself.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class RoadBlock : public zx::Component {
public:
    enum RoadBlockState {
        Idle = 0,       ///< stands still
        Scrolling = 1,  ///< moves with the road's scroll speed
    };

    std::vector<zx::Ref<zx::SceneObject>> roadsArray;
    std::vector<zx::Ref<zx::SceneObject>> fencesArray;
    std::vector<zx::Ref<zx::SceneObject>> sidePropsArray;
    std::vector<zx::Ref<zx::SceneObject>> buildingsArray;
    std::vector<zx::Ref<zx::SceneObject>> rubbleArray;
    zx::Transform* ownTransform = nullptr;
    int32_t id = 0;
    RoadBlockState currentState = Idle;

    void StartScrolling() { currentState = Scrolling; }
    void StopScrolling() { currentState = Idle; }
    /// Re-dresses the block from its sets (the road's no-props and no-fences modes apply).
    void Randomize();
    /// One frame: moves towards the viewer and re-enters at the birth line once past the death
    /// line.
    void Process();

    void Start() override;
};
