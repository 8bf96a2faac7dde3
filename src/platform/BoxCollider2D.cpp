#include "platform/BoxCollider2D.h"

#include <cmath>

#include <glm/mat2x2.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "platform/SceneObject.h"

namespace zx {

bool BoxCollider2D::OverlapPoint(const glm::vec2& worldPoint) const {
    // Back into the object's own plane: undo its translation, then its
    // rotation and scale in x-y.
    const glm::mat4& m = transform().localToWorldMatrix();
    const glm::mat2 plane{glm::vec2(m[0]), glm::vec2(m[1])};
    const float det = plane[0][0] * plane[1][1] - plane[1][0] * plane[0][1];
    if (std::abs(det) < 1.0e-12f) {
        return false;
    }
    const glm::vec2 local = glm::inverse(plane) * (worldPoint - glm::vec2(m[3]));
    const glm::vec2 d = glm::abs(local - offset);
    const glm::vec2 half = glm::abs(size) * 0.5f;
    return d.x <= half.x && d.y <= half.y;
}

}  // namespace zx
