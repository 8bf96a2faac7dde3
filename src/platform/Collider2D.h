#pragma once
// The base of the flat colliders of menu space. A 2D collider lies in the x-y
// plane of its object (position, rotation about z and scale), at the depth of
// its object's world z, on its object's layer. It is seen by the point query
// (Physics2D) while it is enabled and its object is active.

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/Component.h"

namespace zx {

class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Centre of the shape relative to the object's origin, in its own units.
    glm::vec2 offset{0.0f};

    /// True when the world point lies inside the shape (the edge counts).
    virtual bool OverlapPoint(const glm::vec2& worldPoint) const = 0;
    /// World z of the object: smaller is nearer the menu camera.
    float depth() const;
    int layer() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    bool registered_ = false;
    uint64_t enableOrder_ = 0;
};

}  // namespace zx
