#pragma once
// A cloud that grows as the camera approaches it: nothing beyond 250 units
// ahead, its full scale nearer than 50, and a smoothstep in between (the
// growth starts gently far away and settles gently near full size).

#include <glm/vec3.hpp>

#include "platform/Component.h"

class ScaleUpCloud : public zx::Component {
public:
    static constexpr float kFar = 250.0f;
    static constexpr float kNear = 50.0f;

    glm::vec3 defaultScale{1.0f};
    float scaleFactor = 0.0f;

    /// The factor for a cloud `distance` units ahead of the camera (0 .. 1).
    static float FactorForDistance(float distance);

    void OnEnable() override;
    void Update() override;
};
