/*
 * Moves an object after the camera along z in whole pattern lengths, so a repeating surface can
 * follow without seeming to slide.
 */
#include "world/clGroundScroller.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "world/clWorldCamera.h"

float clGroundScroller::SnappedZ(float cameraZ, float patternLength) {
    if (patternLength <= 0.0f) {
        return cameraZ;
    }
    // Floor rounds down below zero too: with a length of 10, 27 gives 20 and -3 gives -10.
    return std::floor(cameraZ / patternLength) * patternLength;
}

void clGroundScroller::LateUpdate() {
    zx::Transform* camera = clWorldCamera::Get();
    if (camera == nullptr) {
        return;
    }
    glm::vec3 p = transform().position();
    p.z = SnappedZ(camera->position().z, patternLength);
    transform().SetPosition(p);
}
