#pragma once
// The looping road strip. So far only its geometry is here: the birth line on
// which the ladder's first slot sits. Building, dressing and scrolling the
// blocks come with the world's scenery.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class clRoadManager : public zx::Component {
public:
    static constexpr float cDEFAULT_ROAD_SCROLL_SPEED = -4.0f;
    static constexpr float cDASHING_ROAD_SCROLL_SPEED = -5.0f;
    static int32_t ROAD_BLOCK_COUNT;
    static float scrollSpeed;
    static float roadBlockLength;
    /// z at which a recycled block re-enters: the last block's position less half
    /// a block. It already holds that value before the road is built, so the
    /// ladder stands in the same place with or without a road.
    static float roadBirthZ;
    static float roadDeathZ;
    static zx::Ref<clRoadManager> instance;

    static glm::vec3 GetRoadBlockPositionForIndex(int32_t index);
    static clRoadManager* GetInstance() { return instance.get(); }
    /// Sets the birth and death lines from the block layout.
    static void ComputeLines();
};
