#pragma once
// One profit label of the pool: parked out of sight until it is given a text.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace zx {
class TextMesh;
}

class ProfitTickerLine : public zx::Component {
public:
    static constexpr int32_t kStateIdle = 0;
    static constexpr int32_t kStateShow = 1;
    static constexpr int32_t kStateRise = 2;
    static constexpr float kDefaultZ = 0.0f;
    /// Where an idle label waits.
    static constexpr float kParkedX = 300.0f;
    static constexpr float kShadowAlpha = 0.8f;

    zx::Ref<zx::TextMesh> txtInfo;
    /// A dark copy just behind the label so it reads over bright ground; optional.
    zx::Ref<zx::TextMesh> txtShadow;
    int32_t currentState = kStateIdle;
    float elapsedTime = 0.0f;
    /// The informer's stack slot this label holds while busy.
    int32_t slot = -1;

    void Start() override;
    void Update() override;
    /// The shadow follows the label's text and fades with it.
    void LateUpdate() override;

private:
    void Park();
};
