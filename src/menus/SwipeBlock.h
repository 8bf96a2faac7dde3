#pragma once
// The base of every block of a swipe control's row.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"

class SwipeBlock : public zx::Component {
public:
    int32_t index = 0;                 ///< its place in the control's blocks
    glm::vec2 blockSize{0.0f};         ///< copied from the control
    glm::vec3 originalPosition{0.0f};  ///< laid-out local position under the cursor
};
