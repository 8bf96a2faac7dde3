/*
 * Animates the local scale of one object between scaledOutScale and scaledInScale, with an
 * interpolator stepped in Update. ScaleIn and ScaleOut start a phase and set currentState; Update
 * picks the phase's two ends from currentState, style and loopCount, and OnPhaseFinished rests or
 * starts the opposite phase. Awake must run first to choose the target, which is the own object if
 * scaleSprite is unset.
 */
#include "menus/MenuScaler.h"

#include "platform/Transform.h"

void MenuScaler::Awake() {
    currentState = initialState;
    if (!scaleSprite) {
        scaleSprite = &gameObject();
    }
    interpolator = Interpolator(interpolationTime, 0.0f, interpolationLoopDelay, false);
    interpolator.Start();
    loopCount = 0;
    // Start from the opposite end of the initial move; an initial StateIdle leaves the scale as it
    // is.
    if (initialState == StateScaleOut) {
        ApplyScale(scaledInScale);
    } else if (initialState == StateScaleIn) {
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
    // The parameters are set again each time because ScaleOut may have left a shortened or
    // lengthened duration behind.
    interpolator.UpdateParameters(interpolationTime, 0.0f, interpolationLoopDelay);
    interpolator.Start();
    currentState = StateScaleIn;
}

void MenuScaler::ScaleOut(bool bypassLoopCountReset) {
    if (!bypassLoopCountReset) {
        loopCount = 0;
    }
    float duration = interpolationTime;
    float delay = interpolationLoopDelay;
    if (style == StyleOvershot && proportionalOvershotTime) {
        // Here overshot serves as a time factor: 0.2 with an interpolationTime of 0.5 gives 0.1
        // seconds.
        duration = overshot * interpolationTime;
        delay = overshot * interpolationLoopDelay;
    }
    interpolator.UpdateParameters(duration, 0.0f, delay);
    interpolator.Start();
    currentState = StateScaleOut;
}

void MenuScaler::SetScaledIn() {
    ApplyScale(scaledInScale);
    // Going idle stops a running animation, which would otherwise overwrite this scale in the next
    // Update.
    currentState = StateIdle;
}

void MenuScaler::SetScaledOut() {
    ApplyScale(scaledOutScale);
    currentState = StateIdle;
}

void MenuScaler::Update() {
    if (debugSCALE_IN_REQUEST) {
        debugSCALE_IN_REQUEST = false;
        ScaleIn(false);
    }
    if (debugSCALE_OUT_REQUEST) {
        debugSCALE_OUT_REQUEST = false;
        ScaleOut(false);
    }
    if (currentState != StateScaleIn && currentState != StateScaleOut) {
        return;
    }
    const int32_t result = interpolator.Process();
    const float v = interpolator.value();
    const glm::vec3& in = scaledInScale;
    const glm::vec3& out = scaledOutScale;
    // The overshoot is added to each axis, not multiplied: a scale of 1 with overshot 0.2 peaks at
    // 1.2.
    const glm::vec3 peak = in + glm::vec3(overshot);
    const bool over = style == StyleOvershot;
    const bool firstPhase = loopCount == 0;
    glm::vec3 from;
    glm::vec3 to;
    // In StyleOvershot the second phase runs under the opposite state. A ScaleIn request goes from
    // out to peak as StateScaleIn, then from peak to in as StateScaleOut; a ScaleOut request goes
    // from in to peak, then from peak to out as StateScaleIn.
    if (currentState == StateScaleIn) {
        from = !over ? out : (firstPhase ? out : peak);
        to = !over ? in : (firstPhase ? peak : out);
    } else {
        from = !over ? in : (firstPhase ? in : peak);
        to = !over ? out : (firstPhase ? peak : in);
    }
    ApplyScale(Interpolator::LerpEx(from, to, v));
    if (result == Interpolator::kDirChanged) {
        OnPhaseFinished();
    }
}

void MenuScaler::OnPhaseFinished() {
    const bool wasIn = currentState == StateScaleIn;
    switch (style) {
        case StyleDefault:
            currentState = StateIdle;
            break;
        case StyleLoop:
            wasIn ? ScaleOut(false) : ScaleIn(false);
            break;
        case StyleLoopOnce:
            if (loopCount++ == 0) {
                wasIn ? ScaleOut(true) : ScaleIn(true);
            } else {
                currentState = StateIdle;
            }
            break;
        case StyleOvershot:
            if (loopCount == 0) {
                // Update reads this count to choose the second pair of ends, so the next call
                // passes true to keep it from being reset.
                loopCount = 1;
                wasIn ? ScaleOut(true) : ScaleIn(true);
            } else {
                currentState = StateIdle;
            }
            break;
    }
}
