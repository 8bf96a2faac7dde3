#pragma once
// Queries of the 3D physics world. They see every enabled collider on an
// active object at the place its transform holds now, including objects moved
// earlier in the same frame. Layer masks have bit i for layer i (Layers.h).

#include <vector>

#include <glm/vec3.hpp>

namespace zx {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class Physics {
public:
    static constexpr int kAllLayers = -1;

    /// Colliders whose shape overlaps the sphere (touching counts, near misses
    /// do not), in creation order.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                int layerMask = kAllLayers);
    /// The nearest collider hit by the ray within `maxDistance`; false when none.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        int layerMask = kAllLayers, RaycastHit* hit = nullptr);
    /// World gravity, (0, -9.81, 0) by default.
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
};

}  // namespace zx
