#pragma once
// The dimming overlay behind popups and sub-menus: it hangs itself under the
// menu manager, fades in by itself, and when asked fades out and removes
// itself 0.1 s later.

#include <cstdint>

#include "menus/MenuColorFader.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class FadeShadow : public zx::Component {
public:
    static constexpr int32_t kStateFadeIn = 0;
    static constexpr int32_t kStateIdle = 1;
    static constexpr int32_t kStateFadeOut = 2;
    static constexpr int32_t kStateWaitDie = 3;
    /// Menu seconds between the end of the fade-out and the removal.
    static constexpr float kDieDelay = 0.1f;

    zx::Ref<MenuColorFader> fader;  ///< unset: the own fader
    int32_t currentState = kStateFadeIn;
    bool fadeOutWasRequested = false;

    void RequestfadeOut() { fadeOutWasRequested = true; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float dieCountdown_ = kDieDelay;
};
