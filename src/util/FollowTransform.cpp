/*
 * Places its object at the target's position plus the offset, or at fixed values on frozen axes.
 * Start only prepares currentPosition; the object itself moves in Process, which LateUpdate calls
 * unless useLateUpdate is off.
 */
#include "util/FollowTransform.h"

void FollowTransform::Start() {
    if (zx::SceneObject* target = targetTransform.get()) {
        currentPosition = target->transform().position() + offset;
    }
}

void FollowTransform::Process() {
    zx::SceneObject* target = targetTransform.get();
    // Without a target the object stays where it was last placed.
    if (target == nullptr) {
        return;
    }
    const glm::vec3 follow = target->transform().position() + offset;
    // A frozen axis ignores the offset too: with freezeY and freezeVector.y at 2, y stays 2
    // however the target moves.
    currentPosition = {freezeX ? freezeVector.x : follow.x, freezeY ? freezeVector.y : follow.y,
                       freezeZ ? freezeVector.z : follow.z};
    transform().SetPosition(currentPosition);
}

void FollowTransform::LateUpdate() {
    if (useLateUpdate) {
        Process();
    }
}
