/*
 * Gives a box collider its world bounds and its Bullet shape. ShapeSize turns size and scale into
 * the half extents that MakeShape expects.
 */
#include "platform/BoxCollider.h"

#include <btBulletCollisionCommon.h>
#include <glm/common.hpp>

#include "platform/SceneObject.h"

namespace zx {

Aabb BoxCollider::bounds() const {
    const Transform& t = transform();
    const glm::vec3 half = glm::abs(size_) * 0.5f;
    glm::vec3 lo(0.0f);
    glm::vec3 hi(0.0f);
    // The bits of i pick the signs, so 5 is +x, -y, +z. All eight corners are needed because
    // rotation can make any of them the outermost.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner =
            center() + glm::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                 (i & 4) ? half.z : -half.z);
        glm::vec3 p = t.TransformPoint(corner);
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return Aabb{lo, hi};
}

// The absolute value keeps mirrored scales valid: size 2 at scale -3 gives 3.
glm::vec3 BoxCollider::ShapeSize(const glm::vec3& scale) const {
    return glm::abs(size_ * scale) * 0.5f;
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& shapeSize) const {
    // Bullet keeps a margin inside a box; a box thinner than that would grow.
    auto box = std::make_unique<btBoxShape>(btVector3(shapeSize.x, shapeSize.y, shapeSize.z));
    const float thinnest = std::min(shapeSize.x, std::min(shapeSize.y, shapeSize.z));
    box->setMargin(std::min(box->getMargin(), thinnest));
    return box;
}

}  // namespace zx
