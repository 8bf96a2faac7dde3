#pragma once
// A circle of `radius` around `offset`; the radius grows with the larger of
// the object's x and y scale, so the circle stays round.

#include "platform/Collider2D.h"

namespace zx {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool OverlapPoint(const glm::vec2& worldPoint) const override;
};

}  // namespace zx
