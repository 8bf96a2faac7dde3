#pragma once
// Stretches a flat collider (and its object) between two heights of the 3:4 layout,
// each kept to an edge of a taller screen, so a touch area covers the same stretch of
// the screen on every phone: the launch screen's tap area reaches from the very top
// down to the upgrade panel, wherever the two lie. It follows the screen when it
// changes shape.

#include <cstdint>

#include "menus/MenuView.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace zx {
class BoxCollider2D;
}

class ScreenSpan : public zx::Component {
public:
    float top = 0.0f;  ///< the 3:4 layout's heights, in the object's parent's units
    float bottom = 0.0f;
    MenuView::Edge topEdge = MenuView::Edge::Top;
    MenuView::Edge bottomEdge = MenuView::Edge::Bottom;
    bool topClearOfInsets = false;  ///< a touch area may reach under the notch
    bool bottomClearOfInsets = true;
    zx::Ref<zx::BoxCollider2D> area;

    void Place();

    void Awake() override;
    void Update() override;

private:
    uint32_t placedAt_ = 0;
};
