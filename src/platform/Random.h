#pragma once
// The shared random generator of the game. One generator for everything, so a
// headless run with the same seed repeats exactly.

#include <cmath>
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/PortableMath.h"

namespace zx {

/// A whole number in [0, n) from a 32-bit engine, without bias, drawn the same way
/// on every standard library (theirs each draw their own way): the high word of the
/// engine's number times n, drawn again in the rare case that would favour a value.
template <class Engine>
uint32_t UniformBelow(Engine& engine, uint32_t n) {
    static_assert(Engine::min() == 0 && Engine::max() == 0xFFFFFFFFu, "a 32-bit engine");
    if (n == 0) {
        return 0;
    }
    uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(engine())) * n;
    auto low = static_cast<uint32_t>(product);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            product = static_cast<uint64_t>(static_cast<uint32_t>(engine())) * n;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

/// A float in [lo, hi) from 24 bits of a 32-bit engine's number.
template <class Engine>
float UniformFloat(Engine& engine, float lo, float hi) {
    static_assert(Engine::min() == 0 && Engine::max() == 0xFFFFFFFFu, "a 32-bit engine");
    const float unit =
        static_cast<float>(static_cast<uint32_t>(engine()) >> 8) * (1.0f / 16777216.0f);
    return lo + (hi - lo) * unit;
}

/// A normally distributed float (Marsaglia's polar method, one of each pair kept).
template <class Engine>
float Normal(Engine& engine, float mean, float deviation) {
    double u = 0.0, v = 0.0, s = 0.0;
    do {
        u = 2.0 * UniformFloat(engine, 0.0f, 1.0f) - 1.0;
        v = 2.0 * UniformFloat(engine, 0.0f, 1.0f) - 1.0;
        s = u * u + v * v;
    } while (s >= 1.0 || s == 0.0);
    const double z = u * std::sqrt(-2.0 * Math::Log(s) / s);
    return mean + deviation * static_cast<float>(z);
}

class Random {
public:
    static void InitState(uint32_t seed);
    /// The seed given last to InitState.
    static uint32_t Seed();
    /// Numbers drawn from the engine since the process began (traces compare it).
    static uint64_t Draws();
    /// Numbers drawn since the last InitState (a replay's checks compare it: a run
    /// seeds the generator itself, whatever the boot before it drew).
    static uint64_t DrawsSinceSeed();
    /// A whole 32-bit number from the engine (a seed for what comes next).
    static uint32_t NextSeed();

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
