#include "platform/Random.h"

#include <cmath>
#include <random>

namespace zx {
namespace {

struct Generator {
    std::mt19937 engine{12345u};
    uint32_t seed = 12345u;
    uint64_t draws = 0;
    uint64_t drawsAtSeed = 0;
};

Generator& Shared() {
    static Generator generator;
    return generator;
}

/// The engine as a distribution sees it, counting what it draws.
struct Counted {
    using result_type = std::mt19937::result_type;
    Generator& g;
    static constexpr result_type min() { return std::mt19937::min(); }
    static constexpr result_type max() { return std::mt19937::max(); }
    result_type operator()() {
        ++g.draws;
        return g.engine();
    }
};

}  // namespace

void Random::InitState(uint32_t seed) {
    Shared().engine.seed(seed);
    Shared().seed = seed;
    Shared().drawsAtSeed = Shared().draws;
}

uint32_t Random::Seed() {
    return Shared().seed;
}

uint64_t Random::Draws() {
    return Shared().draws;
}

uint64_t Random::DrawsSinceSeed() {
    return Shared().draws - Shared().drawsAtSeed;
}

uint32_t Random::NextSeed() {
    ++Shared().draws;
    return static_cast<uint32_t>(Shared().engine());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    Counted engine{Shared()};
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + UniformBelow(engine, span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // 24 random bits give every float in [0, 1) with a step of 2^-24.
    ++Shared().draws;
    return static_cast<float>(Shared().engine() >> 8) * (1.0f / 16777216.0f);
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        // One draw after the other: the order a constructor's arguments are worked
        // out in is the compiler's own (GCC and clang differ).
        glm::vec3 p;
        p.x = Range(-1.0f, 1.0f);
        p.y = Range(-1.0f, 1.0f);
        p.z = Range(-1.0f, 1.0f);
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) {
            return p;
        }
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Dividing by a length near zero would give a useless direction, so such points are drawn
        // again.
        if (length > 1e-4f) {
            return p / length;
        }
    }
}

}  // namespace zx
