#pragma once
// A sphere of radius() around center(); the radius grows with the largest
// axis of the object's world scale.

#include "platform/Collider.h"

namespace zx {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }

    Aabb bounds() const override;

protected:
    glm::vec3 ShapeSize(const glm::vec3& scale) const override;
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& shapeSize) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace zx
