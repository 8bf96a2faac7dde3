/*
 * Drives the colour of one target, a sprite if there is one and otherwise a text, from an
 * interpolator stepped in Update. FadeIn and FadeOut restart the interpolator and set
 * currentState, which tells Update the two end colours. When the interpolator reports a direction
 * change, OnFadeFinished either rests or starts the opposite fade, depending on style. Awake must
 * run first, since it picks the target and builds the interpolator.
 */
#include "menus/MenuColorFader.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace {

glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void MenuColorFader::Awake() {
    currentState = previousState = initialState;
    if (!fadeSprite) {
        fadeSprite = gameObject().GetComponent<zx::SpriteRenderer>();
    }
    targetIsSprite = static_cast<bool>(fadeSprite);
    if (!targetIsSprite && !textObject) {
        textObject = gameObject().GetComponent<zx::TextMesh>();
    }
    if (!targetIsSprite && !textObject) {
        zx::Log::Line("ERROR: clMenuColorFader found no sprite or text to fade on " +
                      gameObject().name());
    }
    interpolator = Interpolator(interpolationTime, 0.0f, 0.0f, false);
    interpolator.Start();
    loopCount = 0;
    // Show the starting end of the initial fade at once, rather than whatever colour the object
    // was set up with. An initial StateIdle leaves the colour untouched.
    if (initialState == StateFadeOut) {
        ApplyColor(fadedInColor);
    } else if (initialState == StateFadeIn) {
        ApplyColor(fadedOutColor);
    }
}

void MenuColorFader::ApplyColor(const glm::vec4& color) {
    if (targetIsSprite) {
        if (zx::SpriteRenderer* sprite = fadeSprite.get()) {
            sprite->color = color;
        }
    } else if (zx::TextMesh* text = textObject.get()) {
        text->color = color;
    }
}

void MenuColorFader::FadeIn(bool bypassLoopCountReset) {
    interpolator.Reset();
    interpolator.Start();
    currentState = StateFadeIn;
    // The return leg of StyleLoopOnce passes true to keep its count; a fresh request passes false
    // to begin a new trip.
    if (!bypassLoopCountReset) {
        loopCount = 0;
    }
}

void MenuColorFader::FadeOut(bool bypassLoopCountReset) {
    interpolator.Reset();
    interpolator.Start();
    currentState = StateFadeOut;
    if (!bypassLoopCountReset) {
        loopCount = 0;
    }
}

void MenuColorFader::SetFadedIn() {
    ApplyColor(fadedInColor);
    previousState = StateFadeIn;
}

void MenuColorFader::SetFadedOut() {
    ApplyColor(fadedOutColor);
    previousState = StateFadeOut;
}

void MenuColorFader::UpdateInterpolationTime(float t) {
    interpolationTime = t;
    // FadeIn and FadeOut don't read interpolationTime, so the interpolator has to be given the new
    // duration here.
    interpolator.UpdateParameters(t, 0.0f, 0.0f);
}

void MenuColorFader::Update() {
    if (debugFADE_IN_REQUEST) {
        debugFADE_IN_REQUEST = false;
        FadeIn(false);
    }
    if (debugFADE_OUT_REQUEST) {
        debugFADE_OUT_REQUEST = false;
        FadeOut(false);
    }
    if (currentState == StateIdle) {
        return;
    }
    const int32_t result = interpolator.Process();
    const float v = interpolator.value();
    const bool in = currentState == StateFadeIn;
    const glm::vec4& from = in ? fadedOutColor : fadedInColor;
    const glm::vec4& to = in ? fadedInColor : fadedOutColor;
    if (lerpRgb) {
        ApplyColor(Lerp(from, to, v));
    } else {
        // Red, green and blue come from fadedInColor in both directions. With end alphas 0 and 1,
        // a fade-out at v = 0.25 shows alpha 0.75.
        glm::vec4 color = fadedInColor;
        color.a = from.a + (to.a - from.a) * v;
        ApplyColor(color);
    }
    if (result == Interpolator::kDirChanged) {
        OnFadeFinished();
    }
}

void MenuColorFader::OnFadeFinished() {
    const State finished = currentState;
    const bool wasIn = finished == StateFadeIn;
    previousState = finished;
    switch (style) {
        case StyleDefault:
            currentState = StateIdle;
            break;
        case StyleLoop:
            wasIn ? FadeOut(false) : FadeIn(false);
            break;
        case StyleLoopOnce:
            // From 0, the first finish leaves loopCount at 1 and starts the return; the second
            // finds 1 and rests.
            if (loopCount++ >= 1) {
                currentState = StateIdle;
            } else {
                wasIn ? FadeOut(true) : FadeIn(true);
            }
            break;
    }
}
