#pragma once
// An axis-aligned box in world units: what renderers report as their bounds
// (the game fits box colliders to them) and what the cameras cull by.

#include <algorithm>
#include <limits>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace zx {

struct Aabb {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    static Aabb FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return Aabb{center - size * 0.5f, center + size * 0.5f};
    }
    /// False until a point has been added.
    bool IsValid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Aabb& other) {
        if (other.IsValid()) {
            Encapsulate(other.min);
            Encapsulate(other.max);
        }
    }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
    /// The box that holds this one after `m` (rotation and scale make it grow, never shrink).
    Aabb Transformed(const glm::mat4& m) const {
        if (!IsValid()) {
            return *this;
        }
        glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
        glm::vec3 e = extents();
        glm::vec3 r{0.0f};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                r[row] += std::abs(m[col][row]) * e[col];
            }
        }
        return Aabb{c - r, c + r};
    }
};

}  // namespace zx
