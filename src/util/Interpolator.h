#pragma once
// A value that runs from 0 to 1 over a set time, optionally after a start
// delay, and then back and forth like a wave, holding at each end. Owners call
// process() once a frame. Also the shared easing curves and lerps.
//
// The step is the frame time, or a fixed 0.016 s while the time scale is 0 so
// menus keep moving during a pause; an interpolator that follows the engine's
// scroll factor multiplies the frame time (not the fixed pause step) by it.

#include <cstdint>

#include <glm/vec3.hpp>

class Interpolator {
public:
    static constexpr int32_t kInterpolating = 0;
    static constexpr int32_t kDirChanged = 1;  ///< reached 1 in this call
    static constexpr int32_t kCompleted = 2;   ///< reached 0 in this call
    static constexpr int32_t kStatePaused = 0;
    static constexpr int32_t kStateRunning = 1;

    float interpolationTime = 1.0f;
    float internalInterpolationCurrentValue = 0.0f;
    float waveDelay = 0.0f;
    float waveStartDelay = 0.0f;
    int32_t waveState = 0;  ///< 0 waiting for the start delay, 1 moving, 2 holding at an end
    float waveElapsedTime = 0.0f;
    int32_t currentState = kStateRunning;
    float currentIntepolationValue = 0.0f;
    float waveDirection = 1.0f;
    bool usingEngineScrollFactor = false;

    Interpolator() = default;
    Interpolator(float interpolationTime_, float waveDelay_, float waveStartDelay_,
                 bool useEngineScrollFactor);

    /// Advances one frame; returns INTERPOLATING, kDirChanged or COMPLETED.
    int32_t Process();
    void Start() { currentState = kStateRunning; }
    void Pause() { currentState = kStatePaused; }
    void Reset();
    void UpdateParameters(float interpolationTime_, float waveDelay_, float waveStartDelay_);
    void SetWaveDirection(float newDir) { waveDirection = newDir; }
    void SetElapsedTime(float elapsed) { waveElapsedTime = elapsed; }
    float elapsedTime() const { return waveElapsedTime; }
    void SetInterpolationValue(float v) { internalInterpolationCurrentValue = v; }
    float value() const { return currentIntepolationValue; }

    // --- curves (3.14 is used as written) -------------------------------
    static float LinearToSquareInterpolation(float linearValue);
    static float LinearToSquareInvertedInterpolation(float linearValue);
    static float LinearToCosDoubleCycleInterpolation(float linearValue);
    static float LinearToCosInterpolation(float linearValue);
    static float LinearToCosInvertedInterpolation(float linearValue);
    static glm::vec3 LerpEx(const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec3 Lerp2DEx(const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec3 LerpParabola(const glm::vec3& a, const glm::vec3& b, float t);
    static float GetInterpolationParameterForValue(float min, float max, float value);

    /// The step both motion primitives use this frame (see the file comment).
    static float FrameStep(bool useEngineScrollFactor);
};
