/*
 * Swings the object's z tilt and height to either side of a rest pose. elapsedTime runs back and
 * forth between 0 and finalInterpTime, with dir as its direction, and the eased fraction t drives
 * both motions. With useCamRange set, being too far ahead of the camera raises getNewValues, and
 * the next frame in range draws new values and takes the rest pose again before moving.
 */
#include "world/Buoyancy.h"

#include <glm/common.hpp>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "util/Interpolator.h"
#include "world/WorldCamera.h"

void Buoyancy::DrawValues() {
    if (axisTiltZ) {
        finalTiltRangeZ = axisTiltRangeZ + zx::Random::Value() * axisTiltRandZ;
    }
    if (dip) {
        finalDipRange = dipRange + zx::Random::Value() * dipRangeRand;
    }
    finalInterpTime = interpTime + zx::Random::Value() * interpRandRange;
    // Also catches a negative sum, which would run the swing backwards for ever.
    if (finalInterpTime <= 0.0f) {
        zx::Log::Line("ERROR: interpolation time cannot be zero! overriding to 1.0f");
        finalInterpTime = 1.0f;
    }
}

void Buoyancy::TakeRestPose() {
    origRotZ = transform().localEulerAngles().z;
    origPosY = transform().localPosition().y;
    // Half way through a swing the cosine ease gives 0.5, where both offsets are zero, so the
    // motion begins at the rest pose without a jump.
    elapsedTime = finalInterpTime * 0.5f;
}

void Buoyancy::Start() {
    getNewValues = true;
    DrawValues();
    TakeRestPose();
    dir = 1.0f;
    t = 0.0f;
}

void Buoyancy::Update() {
    if (useCamRange) {
        if (zx::Transform* camera = WorldCamera::Get()) {
            const float d = transform().position().z - camera->position().z;
            if (d > camActivationRangeZ) {
                getNewValues = true;
                return;
            }
            // Behind the camera the motion merely freezes; getNewValues is not raised, so the same
            // swing would resume from where it stopped.
            if (d < 0.0f) {
                return;
            }
        }
        // Also reached when there is no camera, in which case the object rocks without a range
        // test.
        if (getNewValues) {
            getNewValues = false;
            DrawValues();
            TakeRestPose();
        }
    }

    elapsedTime += zx::Time::deltaTime * dir;
    // Clamping at both ends drops the overshoot of a long frame and keeps the fraction below
    // within 0 to 1.
    if (dir > 0.0f && elapsedTime >= finalInterpTime) {
        elapsedTime = finalInterpTime;
        dir = -1.0f;
    } else if (dir < 0.0f && elapsedTime <= 0.0f) {
        elapsedTime = 0.0f;
        dir = 1.0f;
    }
    t = Interpolator::LinearToCosInterpolation(elapsedTime / finalInterpTime);

    if (axisTiltZ) {
        glm::vec3 e = transform().localEulerAngles();
        // Maps t from 0..1 to the full swing: with a range of 2 degrees, t = 0.25 gives 1 degree
        // below the rest angle.
        e.z = origRotZ + glm::mix(-finalTiltRangeZ, finalTiltRangeZ, t);
        transform().SetLocalEulerAngles(e);
    }
    if (dip) {
        glm::vec3 p = transform().localPosition();
        p.y = origPosY + glm::mix(-finalDipRange, finalDipRange, t);
        transform().SetLocalPosition(p);
    }
}
