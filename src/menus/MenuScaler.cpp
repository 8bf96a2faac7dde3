#include "menus/MenuScaler.h"

#include "platform/Transform.h"

void MenuScaler::Awake() {
    currentState = initialState;
    if (!scaleSprite) {
        scaleSprite = &gameObject();
    }
    interpolator = Interpolator(interpolationTime, 0.0f, interpolationLoopDelay, false);
    interpolator.start();
    loopCount = 0;
    if (initialState == STATE_SCALE_OUT) {
        ApplyScale(scaledInScale);
    } else if (initialState == STATE_SCALE_IN) {
        ApplyScale(scaledOutScale);
    }
}

void MenuScaler::ApplyScale(const glm::vec3& scale) {
    if (zx::SceneObject* target = scaleSprite.get()) {
        target->transform().SetLocalScale(scale);
    }
}

void MenuScaler::ScaleIn(bool bypassLoopCountReset) {
    if (!bypassLoopCountReset) {
        loopCount = 0;
    }
    interpolator.updateParameters(interpolationTime, 0.0f, interpolationLoopDelay);
    interpolator.start();
    currentState = STATE_SCALE_IN;
}

void MenuScaler::ScaleOut(bool bypassLoopCountReset) {
    if (!bypassLoopCountReset) {
        loopCount = 0;
    }
    float duration = interpolationTime;
    float delay = interpolationLoopDelay;
    if (style == STYLE_OVERSHOT && proportionalOvershotTime) {
        duration = overshot * interpolationTime;
        delay = overshot * interpolationLoopDelay;
    }
    interpolator.updateParameters(duration, 0.0f, delay);
    interpolator.start();
    currentState = STATE_SCALE_OUT;
}

void MenuScaler::SetScaledIn() {
    ApplyScale(scaledInScale);
    currentState = STATE_IDLE;
}

void MenuScaler::SetScaledOut() {
    ApplyScale(scaledOutScale);
    currentState = STATE_IDLE;
}

void MenuScaler::Update() {
    if (DEBUG_SCALE_IN_REQUEST) {
        DEBUG_SCALE_IN_REQUEST = false;
        ScaleIn(false);
    }
    if (DEBUG_SCALE_OUT_REQUEST) {
        DEBUG_SCALE_OUT_REQUEST = false;
        ScaleOut(false);
    }
    if (currentState != STATE_SCALE_IN && currentState != STATE_SCALE_OUT) {
        return;
    }
    const int32_t result = interpolator.process();
    const float v = interpolator.value();
    const glm::vec3& in = scaledInScale;
    const glm::vec3& out = scaledOutScale;
    const glm::vec3 peak = in + glm::vec3(overshot);
    const bool over = style == STYLE_OVERSHOT;
    const bool firstPhase = loopCount == 0;
    glm::vec3 from;
    glm::vec3 to;
    if (currentState == STATE_SCALE_IN) {
        from = !over ? out : (firstPhase ? out : peak);
        to = !over ? in : (firstPhase ? peak : out);
    } else {
        from = !over ? in : (firstPhase ? in : peak);
        to = !over ? out : (firstPhase ? peak : in);
    }
    ApplyScale(Interpolator::LerpEx(from, to, v));
    if (result == Interpolator::DIR_CHANGED) {
        OnPhaseFinished();
    }
}

void MenuScaler::OnPhaseFinished() {
    const bool wasIn = currentState == STATE_SCALE_IN;
    switch (style) {
        case STYLE_DEFAULT:
            currentState = STATE_IDLE;
            break;
        case STYLE_LOOP:
            wasIn ? ScaleOut(false) : ScaleIn(false);
            break;
        case STYLE_LOOP_ONCE:
            if (loopCount++ == 0) {
                wasIn ? ScaleOut(true) : ScaleIn(true);
            } else {
                currentState = STATE_IDLE;
            }
            break;
        case STYLE_OVERSHOT:
            if (loopCount == 0) {
                loopCount = 1;
                wasIn ? ScaleOut(true) : ScaleIn(true);
            } else {
                currentState = STATE_IDLE;
            }
            break;
    }
}
