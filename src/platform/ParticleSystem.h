#pragma once
// CPU particles drawn as camera-facing billboards. A system plays for
// `duration` seconds after `startDelay` (again and again with `loop`),
// emitting `emissionRate` particles a second plus its bursts; each particle
// flies from the emitter shape at `startSpeed`, falls by `gravity`, and grows
// and changes colour from start to end over its `startLifetime`.
//
// Particles are stepped in Update with the scaled frame time, so a paused game
// freezes them. They simulate in headless runs too (IsAlive stays meaningful);
// only the drawing is skipped there.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Texture.h"

namespace zx {

class ParticleSystem : public Component {
public:
    size_t renderSlot = 0;  ///< its place in RenderList<ParticleSystem>, kept by the list
    enum class Shape {
        Sphere,  ///< outwards in every direction from inside a ball of `shapeRadius`
        Cone,    ///< along the object's +z, spread up to `coneAngle` degrees, from a disc
    };
    struct Burst {
        float time = 0.0f;  ///< seconds into each cycle
        int count = 0;
    };
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    // --- settings (templates set them) ---------------------------------
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    /// Random variation of lifetime, speed and size: each is scaled by 1 +- this.
    float randomness = 0.0f;
    float sizeOverLifeStart = 1.0f;  ///< size multiplier at birth
    float sizeOverLifeEnd = 1.0f;    ///< and at death
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    float emissionRate = 10.0f;  ///< particles a second; 0 switches the steady emission off
    std::vector<Burst> bursts;
    Shape shape = Shape::Cone;
    float shapeRadius = 0.1f;
    float coneAngle = 25.0f;
    glm::vec3 gravity{0.0f};  ///< acceleration in world units per second squared
    bool worldSpace = true;   ///< particles stay where they were born when the object moves
    int maxParticles = 1000;
    bool additive = false;             ///< glow (adds light) instead of covering
    std::shared_ptr<Texture> texture;  ///< none uses a soft dot

    // --- control ---------------------------------------------------------
    void Play();
    /// Stops emitting; the particles alive finish their lives.
    void Stop();
    /// Removes every particle at once.
    void Clear();
    void Emit(int count);
    /// Emitting, or particles still alive.
    bool IsAlive() const;
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds since Play (the delay included).
    float time() const { return time_; }

    /// Advances by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);

    /// Colour and size of a particle now.
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void Awake() override;
    void Update() override;

private:
    glm::vec3 EmitPoint(glm::vec3& direction);
    float Vary(float value);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::minstd_rand rng_;
    /// A float in [0, 1) from the effect's own generator.
    float Unit();
};

}  // namespace zx
