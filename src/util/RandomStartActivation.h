#pragma once
// Switches a random choice of objects on at start (props, variations of a
// scenery piece), optionally turning each one randomly; then switches itself off.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class RandomStartActivation : public zx::Component {
public:
    enum ActivationMode : int32_t {
        AllRandom = 0,  ///< each on with probability 1/2
        JustOne = 1,    ///< exactly one on
        All = 2,        ///< all on
        AllButOne = 3,  ///< all on except one
    };

    ActivationMode mode = AllRandom;
    std::vector<zx::Ref<zx::SceneObject>> objectsToActivate;
    bool randomizeRotation = false;
    glm::vec3 rotationRange{0.0f, 360.0f, 0.0f};  ///< degrees per axis, [0, range)

    void Start() override;
};
