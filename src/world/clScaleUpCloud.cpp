/*
 * Grows a cloud from nothing to its default scale as its z distance from the camera shrinks from
 * cFAR to cNEAR.
 */
#include "world/clScaleUpCloud.h"

#include "platform/SceneObject.h"
#include "world/clWorldCamera.h"

float clScaleUpCloud::FactorForDistance(float distance) {
    if (distance > cFAR) {
        return 0.0f;
    }
    if (distance < cNEAR) {
        return 1.0f;
    }
    const float x = (cFAR - distance) / (cFAR - cNEAR);
    // Smoothstep, flat at both ends: a quarter of the way in, x = 0.25 gives 0.0625 * 2.5 =
    // 0.15625.
    return x * x * (3.0f - 2.0f * x);
}

void clScaleUpCloud::OnEnable() {
    scaleFactor = 0.0f;
    transform().SetLocalScale(glm::vec3(0.0f));
}

void clScaleUpCloud::Update() {
    zx::Transform* camera = clWorldCamera::Get();
    if (camera == nullptr) {
        return;
    }
    scaleFactor = FactorForDistance(transform().position().z - camera->position().z);
    transform().SetLocalScale(defaultScale * scaleFactor);
}
