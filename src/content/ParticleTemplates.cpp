// The particle effects the game fires by name ("Particles/PAR_" + name): one
// burst each, removed by ParticleAutoDestruct once it has played.
// Colours follow the palette: money amber, beam green, danger red, shield cyan.

#include "content/ParticleTemplates.h"

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "util/ParticleAutoDestruct.h"

namespace content {
namespace {

struct Effect {
    const char* name;
    int burst;             ///< particles at once
    float lifetime;        ///< seconds
    float speed;           ///< world units a second
    float size;            ///< world units at birth
    float sizeEnd;         ///< size multiplier at death
    glm::vec4 startColor;  ///< fades towards endColor
    glm::vec4 endColor;
    float gravity;  ///< downwards, units per second squared
    bool additive;
};

constexpr glm::vec4 kAmber{1.0f, 0.69f, 0.13f, 1.0f};
constexpr glm::vec4 kGreen{0.22f, 1.0f, 0.53f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.30f, 0.35f, 1.0f};
constexpr glm::vec4 kCyan{0.23f, 0.84f, 1.0f, 1.0f};
constexpr glm::vec4 kFire{1.0f, 0.55f, 0.15f, 1.0f};
constexpr glm::vec4 kSmoke{0.25f, 0.25f, 0.28f, 0.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr glm::vec4 kAmberClear{1.0f, 0.69f, 0.13f, 0.0f};
constexpr glm::vec4 kGreenClear{0.22f, 1.0f, 0.53f, 0.0f};
constexpr glm::vec4 kRedClear{1.0f, 0.30f, 0.35f, 0.0f};
constexpr glm::vec4 kCyanClear{0.23f, 0.84f, 1.0f, 0.0f};

constexpr Effect kEffects[] = {
    // name              burst life speed size  end  start   end     grav  glow
    {"Splash", 24, 0.6f, 6.0f, 0.6f, 0.3f, kWhite, kClear, 9.0f, false},
    {"SplashFinal", 40, 0.8f, 9.0f, 0.8f, 0.3f, kWhite, kClear, 9.0f, false},
    {"CollectMoney", 30, 0.9f, 5.0f, 0.5f, 0.2f, kAmber, kAmberClear, -2.0f, true},
    {"SkipTap", 12, 0.4f, 4.0f, 0.4f, 0.2f, kGreen, kClear, 0.0f, true},
    {"SkipBurst", 24, 0.6f, 7.0f, 0.5f, 0.2f, kGreen, kClear, 0.0f, true},
    {"PerfectSpeedBurst", 36, 0.8f, 12.0f, 0.7f, 0.2f, kCyan, kClear, 0.0f, true},
    {"FireExplosion", 28, 0.7f, 8.0f, 1.6f, 2.2f, kFire, kSmoke, -3.0f, false},
    {"FireExplosionXL", 60, 1.2f, 12.0f, 2.8f, 2.5f, kFire, kSmoke, -3.0f, false},
    {"ShieldHit", 24, 0.45f, 6.0f, 1.6f, 0.4f, kCyan, kCyanClear, 0.0f, true},
    {"TankFire", 16, 0.45f, 14.0f, 1.0f, 1.8f, kFire, kSmoke, 0.0f, false},
    {"PistolFire", 6, 0.15f, 6.0f, 0.3f, 0.5f, kFire, kClear, 0.0f, true},
    {"LightSpeedExit", 80, 1.0f, 40.0f, 1.2f, 0.1f, kWhite, kGreenClear, 0.0f, true},
    {"ShieldLow", 30, 0.8f, 5.0f, 0.8f, 0.2f, kRed, kRedClear, 0.0f, true},
};

zx::SceneObject* Build(const Effect& e) {
    zx::SceneObject* root = zx::Scene::Get().CreateObject(std::string("PAR_") + e.name);
    auto* ps = root->AddComponent<zx::ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.1f;
    ps->startLifetime = e.lifetime;
    ps->startSpeed = e.speed;
    ps->startSize = e.size;
    ps->sizeOverLifeEnd = e.sizeEnd;
    ps->randomness = 0.35f;
    ps->startColor = e.startColor;
    ps->endColor = e.endColor;
    ps->emissionRate = 0.0f;
    ps->bursts = {{0.0f, e.burst}};
    ps->shape = zx::ParticleSystem::Shape::Sphere;
    ps->shapeRadius = 0.5f;
    ps->gravity = glm::vec3(0.0f, -e.gravity, 0.0f);
    ps->additive = e.additive;
    auto* remover = root->AddComponent<ParticleAutoDestruct>();
    ParticleNames data;
    data.particleSystem = ps;
    data.autoDestruct = true;
    remover->particles.push_back(data);
    return root;
}

}  // namespace

void RegisterParticleTemplates() {
    for (const Effect& e : kEffects) {
        zx::Templates::Register(std::string("Particles/PAR_") + e.name, [&e] { return Build(e); });
    }
}

}  // namespace content
