#pragma once
// One node of a ladder step: a fixed point at which one ground object is laid.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class Ladder;
class PlayerCraft;

class LadderNode : public zx::Component {
public:
    static constexpr int32_t kStateIdle = 0;

    int32_t localId = 0;  ///< position on its step, 0..30
    int32_t worldId = 0;  ///< step id * 31 + localId, 0..619
    int32_t currentState = kStateIdle;
    /// Shared by every node; filled by the first node that starts.
    static zx::Ref<Ladder> maestro;
    static zx::Ref<PlayerCraft> jumper;
    glm::vec3 defaultLocalPosition{0.0f};

    void Start() override;
};
