/*
 * Draws all randomness from one process-wide Mersenne Twister, so a result depends on the seed and
 * on how many draws came before it. The float and sphere functions all build on Value; only the
 * integer range uses a standard distribution.
 */
#include "platform/Random.h"

#include <cmath>
#include <random>

namespace zx {
namespace {

struct Generator {
    std::mt19937 engine{12345u};
    uint32_t seed = 12345u;
};

Generator& Shared() {
    static Generator generator;
    return generator;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Shared().engine.seed(seed);
    Shared().seed = seed;
}

uint32_t Random::Seed() {
    return Shared().seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2. An
    // empty range has returned above without advancing the generator.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Shared().engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // 24 random bits give every float in [0, 1) with a step of 2^-24.
    return static_cast<float>(Shared().engine() >> 8) * (1.0f / 16777216.0f);
}

// Draws points in the enclosing cube until one falls inside the sphere, which keeps the density
// even but makes the number of draws vary.
glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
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
