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
    enum STATE : int32_t {
        STATE_SCALE_IN = 0,      ///< towards scaledInScale (or through the overshoot)
        STATE_IDLE = 1,          ///< resting
        STATE_SCALE_OUT = 2,     ///< towards scaledOutScale (or through the overshoot)
        STATE_OVERSHOT_IN = 3,   ///< reserved, never entered
        STATE_OVERSHOT_OUT = 4,  ///< reserved, never entered
    };
    enum STYLE : int32_t {
        STYLE_DEFAULT = 0,    ///< one phase, then rest
        STYLE_LOOP = 1,       ///< ping-pong forever; never idle
        STYLE_LOOP_ONCE = 2,  ///< one phase and its return, then rest
        STYLE_OVERSHOT = 3,   ///< past the in-scale by `overshot`, then back
    };

    STATE initialState = STATE_IDLE;
    STYLE style = STYLE_DEFAULT;
    STATE currentState = STATE_IDLE;
    zx::Ref<zx::SceneObject> scaleSprite;  ///< unset: the own object
    glm::vec3 scaledOutScale{0.0f};
    glm::vec3 scaledInScale{1.0f};
    float overshot = 0.0f;
    bool proportionalOvershotTime = false;
    float interpolationTime = 1.0f;
    float interpolationLoopDelay = 0.0f;  ///< seconds of wait before each phase
    Interpolator interpolator;
    int32_t loopCount = 0;
    bool DEBUG_SCALE_OUT_REQUEST = false;
    bool DEBUG_SCALE_IN_REQUEST = false;

    void ScaleIn(bool bypassLoopCountReset);
    void ScaleOut(bool bypassLoopCountReset);
    void SetScaledIn();
    void SetScaledOut();
    bool IsIdle() const { return style != STYLE_LOOP && currentState == STATE_IDLE; }

    void Awake() override;
    void Update() override;

private:
    void ApplyScale(const glm::vec3& scale);
    void OnPhaseFinished();
};
