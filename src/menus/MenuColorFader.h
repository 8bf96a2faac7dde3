#pragma once
// Fades a sprite's or a text's colour between two colours with an
// interpolator: once, back and forth forever, or one return trip.

#include <cstdint>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "util/Interpolator.h"

class MenuColorFader : public zx::Component {
public:
    enum STATE : int32_t {
        STATE_FADE_IN = 0,   ///< moving towards fadedInColor
        STATE_IDLE = 1,      ///< resting on the last colour shown
        STATE_FADE_OUT = 2,  ///< moving towards fadedOutColor
    };
    enum STYLE : int32_t {
        STYLE_DEFAULT = 0,    ///< one fade, then rest
        STYLE_LOOP = 1,       ///< ping-pong forever; never idle
        STYLE_LOOP_ONCE = 2,  ///< one fade and its return, then rest
    };

    STATE initialState = STATE_IDLE;
    STYLE style = STYLE_DEFAULT;
    STATE currentState = STATE_IDLE;
    STATE previousState = STATE_IDLE;        ///< the last fade direction completed or set
    zx::Ref<zx::SpriteRenderer> fadeSprite;  ///< unset: the object's own sprite
    zx::Ref<zx::TextMesh> textObject;        ///< used without a sprite; unset: the own text
    glm::vec4 fadedOutColor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec4 fadedInColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool lerpRgb = false;  ///< blend all four channels, not alpha alone
    float interpolationTime = 1.0f;
    Interpolator interpolator;
    int32_t loopCount = 0;
    bool targetIsSprite = false;
    bool DEBUG_FADE_OUT_REQUEST = false;
    bool DEBUG_FADE_IN_REQUEST = false;

    void FadeIn(bool bypassLoopCountReset);
    void FadeOut(bool bypassLoopCountReset);
    /// Shows the end colour at once; the running state is left alone.
    void SetFadedIn();
    void SetFadedOut();
    bool IsIdle() const { return style != STYLE_LOOP && currentState == STATE_IDLE; }
    /// New fade duration in seconds; the fade starts over.
    void UpdateInterpolationTime(float t);

    void Awake() override;
    void Update() override;

private:
    void ApplyColor(const glm::vec4& color);
    void OnFadeFinished();
};
