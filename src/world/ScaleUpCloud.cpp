/*
 * Scales a cloud every frame by its distance ahead of the camera along z.
 */
#include "world/ScaleUpCloud.h"

#include "platform/SceneObject.h"
#include "world/WorldCamera.h"

float ScaleUpCloud::FactorForDistance(float distance) {
    if (distance > kFar) {
        return 0.0f;
    }
    // Covers negative distances too, so a cloud behind the camera keeps its full scale.
    if (distance < kNear) {
        return 1.0f;
    }
    // x runs from 0 at kFar to 1 at kNear: 200 units away x is 0.25 and the factor about 0.16; at
    // 150 both are 0.5.
    const float x = (kFar - distance) / (kFar - kNear);
    return x * x * (3.0f - 2.0f * x);
}

void ScaleUpCloud::OnEnable() {
    // Starting from zero keeps a re-enabled cloud from showing its former scale before the next
    // Update.
    scaleFactor = 0.0f;
    transform().SetLocalScale(glm::vec3(0.0f));
}

void ScaleUpCloud::Update() {
    zx::Transform* camera = WorldCamera::Get();
    if (camera == nullptr) {
        return;
    }
    scaleFactor = FactorForDistance(transform().position().z - camera->position().z);
    transform().SetLocalScale(defaultScale * scaleFactor);
}
