/*
 * Shifts the object from its remembered 3:4 height whenever the screen revision changes.
 */
#include "menus/ScreenAnchor.h"

#include "platform/Screen.h"
#include "platform/Transform.h"

void ScreenAnchor::Awake() {
    Place();
}

void ScreenAnchor::Update() {
    if (placedAt_ != zx::Screen::revision()) {
        Place();
    }
}

void ScreenAnchor::Place() {
    // Read only once: a later reading would already contain the shift and add it twice.
    if (!known_) {
        designPosition_ = transform().localPosition();
        known_ = true;
    }
    placedAt_ = zx::Screen::revision();
    glm::vec3 p = designPosition_;
    p.y = MenuView::PlaceY(p.y, edge, clearOfInsets);
    transform().SetLocalPosition(p);
}
