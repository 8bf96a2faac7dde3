/*
 * Places the object at a target's position plus an offset, with each axis optionally pinned to a
 * fixed value. LateUpdate does this when useLateUpdate is set; otherwise a caller has to run
 * Process.
 */
#include "util/clFollowTransform.h"

void clFollowTransform::Start() {
    if (zx::SceneObject* target = targetTransform.get()) {
        // Seeds currentPosition without the freeze flags; the object itself is first moved by
        // Process.
        currentPosition = target->transform().position() + offset;
    }
}

void clFollowTransform::Process() {
    zx::SceneObject* target = targetTransform.get();
    if (target == nullptr) {
        return;
    }
    const glm::vec3 follow = target->transform().position() + offset;
    currentPosition = {freezeX ? freezeVector.x : follow.x, freezeY ? freezeVector.y : follow.y,
                       freezeZ ? freezeVector.z : follow.z};
    transform().SetPosition(currentPosition);
}

void clFollowTransform::LateUpdate() {
    if (useLateUpdate) {
        Process();
    }
}
