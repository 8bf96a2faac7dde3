/*
 * Gives a sphere collider its world bounds and its Bullet shape, both from one scaled radius that
 * ShapeSize repeats in all three components.
 */
#include "platform/SphereCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>
#include <glm/common.hpp>

#include "platform/SceneObject.h"

namespace zx {

Aabb SphereCollider::bounds() const {
    const Transform& t = transform();
    const float r = ShapeSize(t.lossyScale()).x;
    return Aabb::FromCenterSize(t.TransformPoint(center()), glm::vec3(2.0f * r));
}

glm::vec3 SphereCollider::ShapeSize(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5: the largest axis counts, and mirroring cannot
    // make it negative.
    return glm::vec3(std::abs(radius_) * std::max(s.x, std::max(s.y, s.z)));
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& shapeSize) const {
    return std::make_unique<btSphereShape>(shapeSize.x);
}

}  // namespace zx
