#pragma once
// Keeps a menu object to an edge of the screen: its place in the 3:4 layout moves
// up or down with the top or bottom edge of a taller screen, clear of the safe area,
// and again whenever the screen changes shape. Pivots (MenuPosition) keep to their
// edge themselves; this is for the things they carry and for objects without one.

#include <cstdint>

#include <glm/vec3.hpp>

#include "menus/MenuView.h"
#include "platform/Component.h"

class ScreenAnchor : public zx::Component {
public:
    MenuView::Edge edge = MenuView::Edge::Middle;
    /// Keeps clear of the notch and the home bar (a cover strip meant to reach the
    /// very edge does not).
    bool clearOfInsets = true;

    /// Places the object at once (and remembers its 3:4 place the first time).
    void Place();

    void Awake() override;
    void Update() override;

private:
    glm::vec3 designPosition_{0.0f};
    bool known_ = false;
    uint32_t placedAt_ = 0;
};
