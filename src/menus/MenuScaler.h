#pragma once
// Scales an object between two scales with an interpolator: once, back and
// forth forever, one return trip, or with an overshoot that settles back.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "util/Interpolator.h"

class MenuScaler : public zx::Component {
public:
    enum State : int32_t {
        StateScaleIn = 0,      ///< towards scaledInScale (or through the overshoot)
        StateIdle = 1,         ///< resting
        StateScaleOut = 2,     ///< towards scaledOutScale (or through the overshoot)
        StateOvershotIn = 3,   ///< reserved, never entered
        StateOvershotOut = 4,  ///< reserved, never entered
    };
    enum Style : int32_t {
        StyleDefault = 0,   ///< one phase, then rest
        StyleLoop = 1,      ///< ping-pong forever; never idle
        StyleLoopOnce = 2,  ///< one phase and its return, then rest
        StyleOvershot = 3,  ///< past the in-scale by `overshot`, then back
    };

    State initialState = StateIdle;
    Style style = StyleDefault;
    State currentState = StateIdle;
    zx::Ref<zx::SceneObject> scaleSprite;  ///< unset: the own object
    glm::vec3 scaledOutScale{0.0f};
    glm::vec3 scaledInScale{1.0f};
    float overshot = 0.0f;
    bool proportionalOvershotTime = false;
    float interpolationTime = 1.0f;
    float interpolationLoopDelay = 0.0f;  ///< seconds of wait before each phase
    Interpolator interpolator;
    int32_t loopCount = 0;
    bool debugSCALE_OUT_REQUEST = false;
    bool debugSCALE_IN_REQUEST = false;

    void ScaleIn(bool bypassLoopCountReset);
    void ScaleOut(bool bypassLoopCountReset);
    void SetScaledIn();
    void SetScaledOut();
    bool IsIdle() const { return style != StyleLoop && currentState == StateIdle; }

    void Awake() override;
    void Update() override;

private:
    void ApplyScale(const glm::vec3& scale);
    void OnPhaseFinished();
};
