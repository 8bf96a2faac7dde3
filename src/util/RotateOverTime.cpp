/*
 * Writes the rotation outright each frame as start angles plus rate times scene time, so a turn
 * given to the object by other code is overwritten.
 */
#include "util/RotateOverTime.h"

#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void RotateOverTime::Start() {
    initialRotation = transform().eulerAngles();
    if (randomDirection) {
        rotationDirection = zx::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    }
}

void RotateOverTime::Update() {
    // At 90 degrees per second and a time of 2 s the offset is 180 degrees.
    const float t = static_cast<float>(zx::Time::time);
    if (randomDirection) {
        transform().SetEulerAngles(initialRotation + rotationVector * t * rotationDirection);
    } else if (local) {
        transform().SetLocalEulerAngles(initialRotation + rotationVector * t);
    } else {
        transform().SetEulerAngles(initialRotation + rotationVector * t);
    }
}
