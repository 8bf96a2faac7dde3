/*
 * Drives an object's position from an Interpolator running once from 0 to 1. A flight begins in
 * GoToTarget, or in Start when actOnStart is set; both fill in the start point, destination and
 * timing and switch to Travel. Update then re-reads the target's position each frame, so the path
 * bends after a moving target while the arrival time stays the same. On arrival it switches to
 * Done, posts the notification and parks the object if asked to.
 */
#include "util/FlyToTarget.h"

#include <algorithm>

#include "core/NotificationBus.h"

namespace {

// A zero travel time would divide by zero inside the interpolator.
constexpr float kShortestTravel = 0.0001f;

}  // namespace

void FlyToTarget::Awake() {
    // The scroll-factor choice is fixed here, because UpdateParameters later replaces only the
    // times; changing useEngineScrollFactor after Awake has no effect on the flight.
    interpolator = Interpolator(1.0f, 0.0f, startDelay, useEngineScrollFactor);
    interpolator.Start();
}

void FlyToTarget::Start() {
    if (actOnStart) {
        startPos = transform().position();
        if (zx::SceneObject* t = target.get()) {
            lastTargetPosition_ = t->transform().position();
        }
        interpolator.UpdateParameters(std::max(timeToTarget, kShortestTravel), 0.0f, startDelay);
        interpolator.Start();
        currentState = Travel;
    } else {
        // The state is set outright, so GoToTarget belongs after Start has run.
        currentState = Idle;
    }
}

void FlyToTarget::GoToTarget(const glm::vec3& aStartPos, zx::SceneObject* aTarget,
                             float aTimeToTarget, float aStartDelay,
                             NotificationName arrivalNotification, const std::string& aHashData) {
    SetAtPos(aStartPos);
    startPos = aStartPos;
    target = aTarget;
    // Without a target the destination is the start point: the object stays put, but the time
    // still runs and the arrival is still posted.
    lastTargetPosition_ = aTarget != nullptr ? aTarget->transform().position() : aStartPos;
    timeToTarget = aTimeToTarget;
    startDelay = aStartDelay;
    notification = arrivalNotification;
    hashData = aHashData;
    // The wave delay of 0 makes the interpolator turn round in the call that reaches 1, yet its
    // value still reads 1 in that call, so the object lands on the target.
    interpolator.UpdateParameters(std::max(aTimeToTarget, kShortestTravel), 0.0f, aStartDelay);
    interpolator.Start();
    currentState = Travel;
}

void FlyToTarget::SetAtPos(const glm::vec3& p) {
    transform().SetPosition(p);
}

void FlyToTarget::Update() {
    if (currentState != Travel) {
        return;
    }
    const int32_t result = interpolator.Process();
    // A target removed on the way keeps its last place as the destination.
    if (zx::SceneObject* t = target.get()) {
        lastTargetPosition_ = t->transform().position();
    }
    const float v = interpolator.value();
    // With a start at x 0 and a target at x 10, v 0.5 gives 5; if the target has moved to 20 by
    // then, the same v gives 10.
    transform().SetPosition(startPos + (lastTargetPosition_ - startPos) * v);
    if (result != Interpolator::kDirChanged) {
        return;
    }
    // Set before posting, so that a new flight begun in response to the notification is not
    // overwritten by Done.
    currentState = Done;
    if (!notification.Empty()) {
        if (hashData.empty()) {
            NotificationBus::PostNotification(this, notification);
        } else {
            NotificationBus::PostNotification(this, notification, Hashtable{{kHashKey, hashData}});
        }
    }
    if (hideWhenDone) {
        transform().SetPosition(kHiddenPosition);
    }
}
