/*
 * Moves a chain of points after the object and hands them to a line renderer. Start sizes both
 * point arrays and lays the points out in a straight row; Update then pins point 0 to the object
 * and eases the others in index order. Velocities persist between frames, so Start must run first.
 */
#include "util/ManualTrail.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

glm::vec3 ManualTrail::Direction() const {
    switch (localDirectionToUse) {
        case XAxis:
            return transform().right();
        case YAxis:
            return transform().up();
        case ZAxis:
            return transform().forward();
    }
    zx::Log::Line(
        "The variable 'localDirectionToUse' on the 'ManualTrail' script, located on object " +
        gameObject().name() + ", was somehow invalid. Please investigate!");
    return glm::vec3(0.0f);
}

glm::vec3 ManualTrail::SmoothDamp(const glm::vec3& current, const glm::vec3& target,
                                  glm::vec3& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    return target + (change + temp) * exp;
}

void ManualTrail::Start() {
    if (!lineRenderer) {
        lineRenderer = gameObject().GetComponent<zx::LineRenderer>();
    }
    // A negative resolution becomes zero points, which Update skips. The count is fixed here, so
    // later changes to trailResolution have no effect until Start runs again.
    const int32_t count = std::max(trailResolution, 0);
    if (zx::LineRenderer* line = lineRenderer.get()) {
        line->SetPositionCount(count);
    }
    lineSegmentPositions.assign(static_cast<size_t>(count), glm::vec3(0.0f));
    lineSegmentVelocities.assign(static_cast<size_t>(count), glm::vec3(0.0f));
    facingDirection = Direction();
    const glm::vec3 origin = transform().position();
    for (int32_t i = 0; i < count; ++i) {
        lineSegmentPositions[static_cast<size_t>(i)] =
            origin + facingDirection * offset * static_cast<float>(i);
    }
}

void ManualTrail::Update() {
    if (lineSegmentPositions.empty()) {
        return;
    }
    facingDirection = Direction();
    const float dt = zx::Time::deltaTime;
    lineSegmentPositions[0] = transform().position();
    for (size_t i = 1; i < lineSegmentPositions.size(); ++i) {
        // Point i - 1 already holds this frame's position, so movement reaches the whole chain
        // within one frame, weaker at each step.
        lineSegmentPositions[i] = SmoothDamp(lineSegmentPositions[i],
                                             lineSegmentPositions[i - 1] + facingDirection * offset,
                                             lineSegmentVelocities[i], lagTime, dt);
    }
    if (zx::LineRenderer* line = lineRenderer.get()) {
        for (size_t i = 0; i < lineSegmentPositions.size(); ++i) {
            line->SetPosition(static_cast<int>(i), lineSegmentPositions[i]);
        }
    }
}
