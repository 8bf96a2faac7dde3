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
    interpolator.start();
    loopCount = 0;
    if (initialState == STATE_FADE_OUT) {
        ApplyColor(fadedInColor);
    } else if (initialState == STATE_FADE_IN) {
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
    interpolator.reset();
    interpolator.start();
    currentState = STATE_FADE_IN;
    if (!bypassLoopCountReset) {
        loopCount = 0;
    }
}

void MenuColorFader::FadeOut(bool bypassLoopCountReset) {
    interpolator.reset();
    interpolator.start();
    currentState = STATE_FADE_OUT;
    if (!bypassLoopCountReset) {
        loopCount = 0;
    }
}

void MenuColorFader::SetFadedIn() {
    ApplyColor(fadedInColor);
    previousState = STATE_FADE_IN;
}

void MenuColorFader::SetFadedOut() {
    ApplyColor(fadedOutColor);
    previousState = STATE_FADE_OUT;
}

void MenuColorFader::UpdateInterpolationTime(float t) {
    interpolationTime = t;
    interpolator.updateParameters(t, 0.0f, 0.0f);
}

void MenuColorFader::Update() {
    if (DEBUG_FADE_IN_REQUEST) {
        DEBUG_FADE_IN_REQUEST = false;
        FadeIn(false);
    }
    if (DEBUG_FADE_OUT_REQUEST) {
        DEBUG_FADE_OUT_REQUEST = false;
        FadeOut(false);
    }
    if (currentState == STATE_IDLE) {
        return;
    }
    const int32_t result = interpolator.process();
    const float v = interpolator.value();
    const bool in = currentState == STATE_FADE_IN;
    const glm::vec4& from = in ? fadedOutColor : fadedInColor;
    const glm::vec4& to = in ? fadedInColor : fadedOutColor;
    if (lerpRgb) {
        ApplyColor(Lerp(from, to, v));
    } else {
        glm::vec4 color = fadedInColor;
        color.a = from.a + (to.a - from.a) * v;
        ApplyColor(color);
    }
    if (result == Interpolator::DIR_CHANGED) {
        OnFadeFinished();
    }
}

void MenuColorFader::OnFadeFinished() {
    const STATE finished = currentState;
    const bool wasIn = finished == STATE_FADE_IN;
    previousState = finished;
    switch (style) {
        case STYLE_DEFAULT:
            currentState = STATE_IDLE;
            break;
        case STYLE_LOOP:
            wasIn ? FadeOut(false) : FadeIn(false);
            break;
        case STYLE_LOOP_ONCE:
            if (loopCount++ >= 1) {
                currentState = STATE_IDLE;
            } else {
                wasIn ? FadeOut(true) : FadeIn(true);
            }
            break;
    }
}
