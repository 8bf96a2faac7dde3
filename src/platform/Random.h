#pragma once
// The shared random generator of the game. One generator for everything, so a
// headless run with the same seed repeats exactly.

#include <cstdint>

#include <glm/vec3.hpp>

namespace zx {

class Random {
public:
    static void InitState(uint32_t seed);
    /// The seed given last to InitState.
    static uint32_t Seed();

    /// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1).
    static float Value();
    /// A point inside the unit sphere.
    static glm::vec3 InsideUnitSphere();
    /// A point on the unit sphere.
    static glm::vec3 OnUnitSphere();
};

}  // namespace zx
