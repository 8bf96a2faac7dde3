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

    /// The label; its template gives it a dark rim so it reads over any field.
    zx::Ref<zx::TextMesh> txtInfo;
    int32_t currentState = kStateIdle;
    float elapsedTime = 0.0f;
    /// The informer's stack slot this label holds while busy.
    int32_t slot = -1;

    void Start() override;
    void Update() override;

private:
    void Park();
};
