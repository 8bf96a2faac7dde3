#pragma once
// The point query of menu space. The menu camera looks along +z from a
// negative z, so where colliders overlap the one with the smallest world z is
// in front and wins (a popup at z -7 covers buttons at -6). Among colliders at
// the same depth the one enabled last wins, as it was put on top last.

#include <vector>

#include <glm/vec2.hpp>

namespace zx {

class Collider2D;

class Physics2D {
public:
    static constexpr int kAllLayers = -1;

    /// The enabled collider containing the point that is nearest the camera, or nullptr.
    static Collider2D* OverlapPoint(const glm::vec2& worldPoint, int layerMask = kAllLayers);
    /// Every enabled collider containing the point, nearest first.
    static std::vector<Collider2D*> OverlapPointAll(const glm::vec2& worldPoint,
                                                    int layerMask = kAllLayers);

private:
    friend class Collider2D;
    static void Register(Collider2D& collider);
    static void Unregister(Collider2D& collider);
};

}  // namespace zx
