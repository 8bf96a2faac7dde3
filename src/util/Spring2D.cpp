/*
 * Moves p1 towards p0 + restDist in damped steps and goes idle on arrival. The setters start the
 * motion, Process does nothing while idle, and energy carries the speed from one step to the next.
 */
#include "util/Spring2D.h"

#include <algorithm>
#include <cmath>

#include "util/Interpolator.h"

void Spring2D::Process() {
    if (currentState == StateIdle) {
        return;
    }
    // The cap keeps one long frame from throwing the point far past the target.
    const float step = std::min(Interpolator::FrameStep(false), kMaxStep);
    glm::vec2 c = (target - p1) * springForce;
    // With the default factors and a target 1 away: c = 2, d = 1.6, energy becomes 1.28, and a
    // step of 0.1 moves the point 0.36.
    glm::vec2 d = energy + c * dampFactor;
    energy = d * dampFactor;
    p1 = p1 + (c + d) * step;
    glm::vec2 delta = p1 - target;
    float dist = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    isNearRadius = dist < nearRadius;
    // Rest needs closeness and low energy on both axes; a point swinging fast through the target
    // keeps moving.
    if (dist <= tolerance && std::fabs(energy.x) < tolerance && std::fabs(energy.y) < tolerance) {
        p1 = target;
        energy = glm::vec2(0.0f);
        currentState = StateIdle;
    }
}

void Spring2D::SetParams(glm::vec2 p0_, glm::vec2 p1_, glm::vec2 restDist_, float dampFactor_,
                         float springForce_, float tolerance_) {
    p0 = p0_;
    p1 = p1_;
    restDist = restDist_;
    dampFactor = dampFactor_;
    springForce = springForce_;
    tolerance = tolerance_;
    target = p0 + restDist;
    energy = glm::vec2(0.0f);
    currentState = StateMoving;
}

void Spring2D::SetP0(glm::vec2 p0_) {
    p0 = p0_;
    target = p0 + restDist;
    energy = glm::vec2(0.0f);
    currentState = StateMoving;
}

void Spring2D::SetP1(glm::vec2 p1_) {
    p1 = p1_;
    energy = glm::vec2(0.0f);
    currentState = StateMoving;
}
