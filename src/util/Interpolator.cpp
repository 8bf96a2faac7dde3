/*
 * Advances a wave value by one time step per call and supplies stateless curves and lerps that
 * reshape a 0 to 1 parameter. Process takes its step from FrameStep and moves through start delay,
 * travel and hold, then flips the direction and travels again. Reset and UpdateParameters return
 * the wave to its start delay.
 */
#include "util/Interpolator.h"

#include <algorithm>
#include <cmath>

#include "platform/PortableMath.h"
#include "platform/Time.h"
#include "run/RunEngine.h"

Interpolator::Interpolator(float interpolationTime_, float waveDelay_, float waveStartDelay_,
                           bool useEngineScrollFactor)
    : interpolationTime(interpolationTime_),
      waveDelay(waveDelay_),
      waveStartDelay(waveStartDelay_),
      usingEngineScrollFactor(useEngineScrollFactor) {}

float Interpolator::FrameStep(bool useEngineScrollFactor) {
    if (zx::Time::timeScale == 0.0f) {
        return zx::Time::kPausedMenuStep;
    }
    float step = zx::Time::deltaTime;
    return useEngineScrollFactor ? step * RunEngine::scrollFactor : step;
}

// An end is reported once, in the call that reaches it; later holding calls return kInterpolating.
// The wave turns back by itself, so an owner wanting a single pass must pause or reset it on
// kDirChanged.
int32_t Interpolator::Process() {
    if (currentState == kStatePaused) {
        return kInterpolating;
    }
    const float step = FrameStep(usingEngineScrollFactor);
    int32_t result = kInterpolating;

    if (waveState == 0) {
        currentIntepolationValue = 0.0f;
        waveElapsedTime += step;
        if (waveElapsedTime < waveStartDelay) {
            return kInterpolating;
        }
        // No return here: the step that ends the delay also moves the value, so a zero delay
        // starts moving on the first call.
        waveState = 1;
        waveElapsedTime = 0.0f;
    }
    if (waveState == 1) {
        // With an interpolationTime of 0.5 and a step of 0.016, each call adds 0.032.
        internalInterpolationCurrentValue += step / interpolationTime * waveDirection;
        if (waveDirection == 1.0f && internalInterpolationCurrentValue >= 1.0f) {
            internalInterpolationCurrentValue = currentIntepolationValue = 1.0f;
            waveState = 2;
            result = kDirChanged;
        } else if (waveDirection == -1.0f && internalInterpolationCurrentValue <= 0.0f) {
            internalInterpolationCurrentValue = currentIntepolationValue = 0.0f;
            waveState = 2;
            result = kCompleted;
        } else {
            currentIntepolationValue = internalInterpolationCurrentValue;
            return kInterpolating;
        }
    }
    // Holding at an end (also in the call that reached it).
    currentIntepolationValue = waveDirection > 0.0f ? 1.0f : 0.0f;
    // The arriving step already counts towards the hold. With waveDelay 0 the direction flips in
    // that same call, yet value() still reads the end reached.
    waveElapsedTime += step;
    if (waveElapsedTime >= waveDelay) {
        waveState = 1;
        waveElapsedTime = 0.0f;
        waveDirection = -waveDirection;
    }
    return result;
}

// Leaves currentState alone, so a paused interpolator stays paused.
void Interpolator::Reset() {
    internalInterpolationCurrentValue = 0.0f;
    waveState = 0;
    waveElapsedTime = 0.0f;
    currentIntepolationValue = 0.0f;
    waveDirection = 1.0f;
}

void Interpolator::UpdateParameters(float interpolationTime_, float waveDelay_,
                                    float waveStartDelay_) {
    interpolationTime = interpolationTime_;
    waveDelay = waveDelay_;
    waveStartDelay = waveStartDelay_;
    Reset();
}

// Rises from 0 to 1 at x = 0.5 and falls back to 0 at x = 1.
float Interpolator::LinearToSquareInterpolation(float x) {
    float u = 2.0f * x - 1.0f;
    return 1.0f - u * u;
}

float Interpolator::LinearToSquareInvertedInterpolation(float x) {
    float u = 2.0f * x - 1.0f;
    return u * u;
}

float Interpolator::LinearToCosDoubleCycleInterpolation(float x) {
    return 0.5f - 0.5f * zx::Math::Cos(x * 3.14f * 2.0f);
}

float Interpolator::LinearToCosInterpolation(float x) {
    return 0.5f - 0.5f * zx::Math::Cos(x * 3.14f);
}

float Interpolator::LinearToCosInvertedInterpolation(float x) {
    return 0.5f + 0.5f * zx::Math::Cos(x * 3.14f);
}

// t is not clamped; values outside 0 to 1 extrapolate.
glm::vec3 Interpolator::LerpEx(const glm::vec3& a, const glm::vec3& b, float t) {
    return a * (1.0f - t) + b * t;
}

glm::vec3 Interpolator::Lerp2DEx(const glm::vec3& a, const glm::vec3& b, float t) {
    return glm::vec3(a.x * (1.0f - t) + b.x * t, a.y * (1.0f - t) + b.y * t, 0.0f);
}

glm::vec3 Interpolator::LerpParabola(const glm::vec3& a, const glm::vec3& b, float t) {
    // Goes out and back linearly: t = 0.25 and t = 0.75 both give u = 0.5, and t = 1 is back at a.
    float u = t <= 0.5f ? 2.0f * t : 2.0f - 2.0f * t;
    u = std::clamp(u, 0.0f, 1.0f);
    return a + (b - a) * u;
}

// Inverse of a lerp: 15 between 10 and 20 gives 0.5. Needs min and max to differ.
float Interpolator::GetInterpolationParameterForValue(float min, float max, float value) {
    return (value - min) / (max - min);
}
