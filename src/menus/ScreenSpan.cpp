/*
 * Recomputes the object's centre and its collider's height from two fixed layout heights, so
 * repeated placing does not drift.
 */
#include "menus/ScreenSpan.h"

#include <algorithm>

#include "platform/BoxCollider2D.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

void ScreenSpan::Awake() {
    Place();
}

void ScreenSpan::Update() {
    if (placedAt_ != zx::Screen::revision()) {
        Place();
    }
}

void ScreenSpan::Place() {
    placedAt_ = zx::Screen::revision();
    const float high = MenuView::PlaceY(top, topEdge, topClearOfInsets);
    const float low = MenuView::PlaceY(bottom, bottomEdge, bottomClearOfInsets);
    glm::vec3 p = transform().localPosition();
    // With edges at 4 and -2 the centre is 1 and the box 6 high; crossed edges give height 0.
    p.y = (high + low) * 0.5f;
    transform().SetLocalPosition(p);
    if (zx::BoxCollider2D* box = area.get()) {
        box->size.y = std::max(high - low, 0.0f);
    }
}
