#pragma once
// A box of size() around center(), in the object's own axes and scale.

#include "platform/Collider.h"

namespace zx {

class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size) {
        size_ = size;
        ShapeChanged();
    }

    Aabb bounds() const override;

protected:
    glm::vec3 ShapeSize(const glm::vec3& scale) const override;
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& shapeSize) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace zx
