#pragma once
// Turns its object at a constant rate. The angle is a function of the time
// since the scene started, not summed per frame, so it never drifts.

#include <glm/vec3.hpp>

#include "platform/Component.h"

class RotateOverTime : public zx::Component {
public:
    glm::vec3 rotationVector{0.0f};  ///< degrees per second per axis
    bool randomDirection = false;    ///< turn either way, chosen at start
    bool local = false;
    glm::vec3 initialRotation{0.0f};  ///< Euler angles at start
    float rotationDirection = 1.0f;   ///< +1 or -1

    void Start() override;
    void Update() override;
};
