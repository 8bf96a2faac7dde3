#pragma once
// A box of `size` around `center`, in the object's own axes and scale.

#include "platform/Collider.h"

namespace zx {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    Bounds bounds() const override;

protected:
    glm::vec3 ShapeSize(const glm::vec3& scale) const override;
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& shapeSize) const override;
};

}  // namespace zx
