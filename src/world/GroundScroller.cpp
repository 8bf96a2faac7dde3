/*
 * Sets the object's z each frame to a pattern step derived from the camera, keeping x and y.
 */
#include "world/GroundScroller.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "world/WorldCamera.h"

float GroundScroller::SnappedZ(float cameraZ, float patternLength) {
    if (patternLength <= 0.0f) {
        return cameraZ;
    }
    // Rounding down, not towards zero, keeps the steps even on both sides of the origin: with
    // length 80, 170 gives 160 and -10 gives -80.
    return std::floor(cameraZ / patternLength) * patternLength;
}

void GroundScroller::LateUpdate() {
    zx::Transform* camera = WorldCamera::Get();
    if (camera == nullptr) {
        return;
    }
    glm::vec3 p = transform().position();
    p.z = SnappedZ(camera->position().z, patternLength);
    transform().SetPosition(p);
}
