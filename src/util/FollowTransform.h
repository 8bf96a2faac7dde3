#pragma once
// Keeps its object at another object's position plus an offset, with any axis
// frozen to a fixed value. Runs after all updates unless the owner drives it
// (the cameras call Process themselves).

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

class FollowTransform : public zx::Component {
public:
    zx::Ref<zx::SceneObject> targetTransform;
    glm::vec3 offset{0.0f};
    glm::vec3 currentPosition{0.0f};
    bool freezeX = false;
    bool freezeY = false;
    bool freezeZ = false;
    glm::vec3 freezeVector{0.0f};  ///< the values of the frozen axes
    bool useLateUpdate = true;

    void Process();

    void Start() override;
    void LateUpdate() override;
};
