#pragma once
// One profit label of the pool: parked out of sight until it is given a text.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace zx {
class TextMesh;
}

class clProfitInformerElement : public zx::Component {
public:
    static constexpr int32_t STATE_IDLE = 0;
    static constexpr int32_t STATE_SHOW = 1;
    static constexpr int32_t STATE_RISE = 2;
    static constexpr float cDEFAULT_Z = 0.0f;
    /// Where an idle label waits.
    static constexpr float cPARKED_X = 300.0f;

    zx::Ref<zx::TextMesh> txtInfo;
    int32_t currentState = STATE_IDLE;
    float elapsedTime = 0.0f;

    void Start() override;
    void Update() override;

private:
    void Park();
};
