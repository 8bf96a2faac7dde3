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
    enum State : int32_t {
        StateFadeIn = 0,   ///< moving towards fadedInColor
        StateIdle = 1,     ///< resting on the last colour shown
        StateFadeOut = 2,  ///< moving towards fadedOutColor
    };
    enum Style : int32_t {
        StyleDefault = 0,   ///< one fade, then rest
        StyleLoop = 1,      ///< ping-pong forever; never idle
        StyleLoopOnce = 2,  ///< one fade and its return, then rest
    };

    State initialState = StateIdle;
    Style style = StyleDefault;
    State currentState = StateIdle;
    State previousState = StateIdle;         ///< the last fade direction completed or set
    zx::Ref<zx::SpriteRenderer> fadeSprite;  ///< unset: the object's own sprite
    zx::Ref<zx::TextMesh> textObject;        ///< used without a sprite; unset: the own text
    glm::vec4 fadedOutColor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec4 fadedInColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool lerpRgb = false;  ///< blend all four channels, not alpha alone
    float interpolationTime = 1.0f;
    Interpolator interpolator;
    int32_t loopCount = 0;
    bool targetIsSprite = false;
    bool debugFADE_OUT_REQUEST = false;
    bool debugFADE_IN_REQUEST = false;

    void FadeIn(bool bypassLoopCountReset);
    void FadeOut(bool bypassLoopCountReset);
    /// Shows the end colour at once; the running state is left alone.
    void SetFadedIn();
    void SetFadedOut();
    bool IsIdle() const { return style != StyleLoop && currentState == StateIdle; }
    /// New fade duration in seconds; the fade starts over.
    void UpdateInterpolationTime(float t);

    void Awake() override;
    void Update() override;

private:
    void ApplyColor(const glm::vec4& color);
    void OnFadeFinished();
};
