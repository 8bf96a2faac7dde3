#pragma once
// A base for gameplay components with a particle folder: firing and winding
// down named particle effects, and the boot warm-up switch.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class EffectsComponent : public zx::Component {
public:
    enum class Behavior : int32_t { Null = 0, A = 1, B = 2, C = 3, D = 4, E = 5, F = 6 };
    enum class Direction : int32_t { Null = 0, Left = 1, Right = 2 };
    struct Settings {
        float distActive = 0.0f;
        float targetPosY = 0.0f;
    };
    struct Active {
        bool enabled = false;
        float distance = 0.0f;
    };

    /// Where non-local effects go when the playfield has no particle folder.
    static constexpr const char* kPlayfieldParticles = "Particles";

    bool switchedOn = false;
    bool warmUp = false;
    zx::Transform* ownTransform = nullptr;
    glm::vec3 position{0.0f};
    float deltaTime = 0.0f;
    int32_t layerMask = 0;
    Active active;
    int32_t id = 0;
    int32_t type = 0;
    /// Set by the boot loader once its particle warm-up is over.
    static bool warmUpDone;
    zx::Ref<zx::SceneObject> particles;  ///< this object's particle folder
    Behavior behavior = Behavior::Null;
    Direction direction = Direction::Null;
    Settings settings;

    void Enabled(bool b) { switchedOn = b; }
    virtual void Defaults() {}
    virtual void Defaults(const Settings& /*aSettings*/) {}
    virtual void Reset() {}
    /// Switches the object off for the warm-up unless it or the game has warmed up already.
    void WarmUp();
    /// Spawns "Particles/PAR_" + aParticle named aParticle: with aLocal into this object's
    /// particle folder at local aPosition (not placed without a folder), else into the
    /// playfield's particle folder at world aPosition.
    zx::SceneObject* FireParticle(const std::string& particle, const glm::vec3& position,
                                  bool local);
    /// Ends every effect of that exact name in the particle folder: at once, or by letting
    /// it run out when it removes itself.
    void KillParticle(const std::string& particle, bool immediately);

    void Awake() override;
};
