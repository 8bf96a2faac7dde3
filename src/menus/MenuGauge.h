#pragma once
// A bar whose sprite is scaled along one axis by a value 0..1.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

class MenuGauge : public zx::Component {
public:
    enum GaugeType : int32_t { Horizontal = 0, Vertical = 1 };

    zx::Ref<zx::SceneObject> target;  ///< whose sprite is scaled; unset means the own object
    GaugeType gaugeType = Horizontal;
    float value = 0.0f;
    float scaleFull = 1.0f;
    float scaleEmpty = 0.0f;
    zx::Ref<zx::SpriteRenderer> sprite;

    /// Clamps to 0..1 and shows the value at once.
    void SetValue(float val);
    void UpdateGauge();

    void Awake() override;
};
