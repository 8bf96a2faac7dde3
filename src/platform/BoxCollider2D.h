#pragma once
// A rectangle of `size` around `offset`, turned and scaled with its object.

#include "platform/Collider2D.h"

namespace zx {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.0f};

    bool OverlapPoint(const glm::vec2& worldPoint) const override;
};

}  // namespace zx
