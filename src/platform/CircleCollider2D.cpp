/*
 * Carries the circle into world space and tests the point there.
 */
#include "platform/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/SceneObject.h"

namespace zx {

bool CircleCollider2D::OverlapPoint(const glm::vec2& worldPoint) const {
    const glm::mat4& m = transform().localToWorldMatrix();
    const glm::vec2 centre = glm::vec2(m * glm::vec4(offset, 0.0f, 1.0f));
    const float scale = std::max(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])));
    // A negative radius acts like its positive value: -0.5 at scale 2 gives r = 1.
    const float r = std::abs(radius) * scale;
    const glm::vec2 d = worldPoint - centre;
    return glm::dot(d, d) <= r * r;
}

}  // namespace zx
