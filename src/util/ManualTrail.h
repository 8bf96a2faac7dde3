#pragma once
// A line that trails behind its object: point 0 sits on the object and every
// later point eases (critically damped) towards the point before it, spaced
// `offset` apart along one of the object's axes.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/LineRenderer.h"
#include "platform/Ref.h"

class ManualTrail : public zx::Component {
public:
    enum LocalDirections : int32_t { XAxis = 0, YAxis = 1, ZAxis = 2 };

    int32_t trailResolution = 10;  ///< number of points
    zx::Ref<zx::LineRenderer> lineRenderer;
    std::vector<glm::vec3> lineSegmentPositions;
    std::vector<glm::vec3> lineSegmentVelocities;
    float offset = 0.1f;  ///< spacing between points
    glm::vec3 facingDirection{0.0f};
    LocalDirections localDirectionToUse = XAxis;
    float lagTime = 0.1f;  ///< smoothing time, seconds

    void Start() override;
    void Update() override;

    /// Critically damped approach of `current` to `target` (velocity carried between calls).
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target,
                                glm::vec3& velocity, float smoothTime, float dt);

private:
    glm::vec3 Direction() const;
};
