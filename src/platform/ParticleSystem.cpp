#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/PortableMath.h"
#include "platform/RenderList.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace zx {
namespace {

// Effects draw from their own generator: how many sparks fly must never shift
// the game's shared sequence, which seeded runs rely on.
uint32_t NextSeed() {
    static uint32_t seed = 12345;
    seed = seed * 1103515245u + 12345u;
    return seed | 1u;
}

}  // namespace

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {
    RenderList<ParticleSystem>::Add(this);
}

ParticleSystem::~ParticleSystem() {
    RenderList<ParticleSystem>::Remove(this);
}

void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

void ParticleSystem::Play() {
    if (!playing_) {
        time_ = 0.0f;
        emitDebt_ = 0.0f;
    }
    playing_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

bool ParticleSystem::isEmitting() const {
    if (!playing_) {
        return false;
    }
    return loop || time_ < startDelay + duration;
}

bool ParticleSystem::IsAlive() const {
    return isEmitting() || !particles_.empty();
}

float ParticleSystem::Vary(float value) {
    if (randomness <= 0.0f) {
        return value;
    }
    return value * (1.0f - randomness + 2.0f * randomness * Unit());
}

float ParticleSystem::Unit() {
    // 24 of the generator's 31 bits, as the game's own floats are drawn (the standard
    // library's distributions draw their own way in each library).
    const auto bits = static_cast<uint32_t>(rng_() - std::minstd_rand::min()) >> 7;
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

glm::vec3 ParticleSystem::EmitPoint(glm::vec3& direction) {
    glm::vec3 local;
    glm::vec3 dir;
    if (shape == Shape::Sphere) {
        float z = Unit() * 2.0f - 1.0f;
        float a = Unit() * glm::two_pi<float>();
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {r * zx::Math::Cos(a), r * zx::Math::Sin(a), z};
        local = dir * shapeRadius * zx::Math::Cbrt(Unit());
    } else {
        float a = Unit() * glm::two_pi<float>();
        float spread = glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)) * std::sqrt(Unit());
        dir = {zx::Math::Sin(spread) * zx::Math::Cos(a), zx::Math::Sin(spread) * zx::Math::Sin(a),
               zx::Math::Cos(spread)};
        float r = shapeRadius * std::sqrt(Unit());
        local = {r * zx::Math::Cos(a), r * zx::Math::Sin(a), 0.0f};
    }
    if (worldSpace) {
        direction = transform().TransformDirection(dir);
        return transform().TransformPoint(local);
    }
    direction = dir;
    return local;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        glm::vec3 dir;
        p.position = EmitPoint(dir);
        p.velocity = dir * Vary(startSpeed);
        p.lifetime = std::max(Vary(startLifetime), 1e-3f);
        p.size = Vary(startSize);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) {
        return;
    }
    float before = time_ - startDelay;
    time_ += dt;
    float after = time_ - startDelay;
    if (after <= 0.0f) {
        return;
    }
    before = std::max(before, 0.0f);
    const float cycle = std::max(duration, 1e-3f);
    if (!loop) {
        after = std::min(after, cycle);
    }
    if (after <= before) {
        return;
    }
    // Bursts whose time falls in (before, after], counting every cycle crossed.
    for (const Burst& b : bursts) {
        // Starts at the last cycle that could hold the burst at or before `before`. With cycle 5,
        // burst time 1 and a step from 5.9 to 6.1, k starts at 0: t = 1 is too early, t = 6 emits,
        // t = 11 ends the loop.
        for (float k = std::max(std::floor((before - b.time) / cycle), 0.0f);; k += 1.0f) {
            float t = b.time + k * cycle;
            if (t > after || (!loop && k > 0.0f)) {
                break;
            }
            // The interval is open at its start so no burst fires twice; a burst at time 0 needs
            // the extra case.
            if (t > before || (t == 0.0f && before == 0.0f)) {
                Emit(b.count);
            }
        }
    }
    if (emissionRate > 0.0f) {
        // The fraction is carried over: 10 a second at steps of 0.04 gives 0.4, 0.8, then 1.2,
        // which emits one and keeps 0.2.
        emitDebt_ += emissionRate * (after - before);
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startColor + (endColor - startColor) * t;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (sizeOverLifeStart + (sizeOverLifeEnd - sizeOverLifeStart) * t);
}

}  // namespace zx
