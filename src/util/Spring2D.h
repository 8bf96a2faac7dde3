#pragma once
// Pulls a moving point (p1) towards a target with a damped spring and reports
// when it has come to rest. Owners call Process() once a frame. Every setter
// clears the carried energy, so a point sent to a new target mid-flight starts
// again from where it is.

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/Component.h"

class Spring2D : public zx::Component {
public:
    enum SpringState : int32_t { StateIdle = 0, StateMoving = 1 };

    SpringState currentState = StateIdle;
    glm::vec2 p0{0.0f};  ///< anchor
    glm::vec2 p1{0.0f};  ///< moving point (the output)
    float dampFactor = 0.8f;
    float springForce = 2.0f;
    float nearRadius = 0.2f;
    glm::vec2 restDist{0.0f};
    glm::vec2 target{0.0f};
    glm::vec2 energy{0.0f};
    float tolerance = 0.01f;
    bool isNearRadius = false;

    /// The longest step the spring takes, seconds.
    static constexpr float kMaxStep = 0.1f;

    void Process();
    void SetParams(glm::vec2 p0_, glm::vec2 p1_, glm::vec2 restDist_, float dampFactor_,
                   float springForce_, float tolerance_);
    void SetP0(glm::vec2 p0_);
    void SetP1(glm::vec2 p1_);
    bool IsIdle() const { return currentState == StateIdle; }
    bool IsInsideNearRadius() const { return isNearRadius; }
};
