/*
 * Turns a clamped value into the local scale of a sprite along one axis, leaving the other axes
 * alone. Awake finds the sprite but doesn't apply value, so the bar keeps its scale until SetValue
 * or UpdateGauge runs.
 */
#include "menus/MenuGauge.h"

#include <algorithm>

#include "platform/Log.h"

void MenuGauge::Awake() {
    zx::SceneObject* object = target ? target.get() : &gameObject();
    sprite = object->GetComponent<zx::SpriteRenderer>();
    if (!sprite) {
        zx::Log::Line("ERROR: clMenuGauge found no sprite renderer on " + object->name());
    }
}

void MenuGauge::SetValue(float val) {
    value = std::clamp(val, 0.0f, 1.0f);
    UpdateGauge();
}

void MenuGauge::UpdateGauge() {
    zx::SpriteRenderer* renderer = sprite.get();
    if (renderer == nullptr) {
        return;
    }
    glm::vec3 scale = renderer->transform().localScale();
    // With scaleEmpty 0.2 and scaleFull 1.0, a value of 0.5 gives 0.6.
    const float s = scaleEmpty + (scaleFull - scaleEmpty) * value;
    if (gaugeType == Horizontal) {
        scale.x = s;
    } else {
        scale.y = s;
    }
    renderer->transform().SetLocalScale(scale);
}
