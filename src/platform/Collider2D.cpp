/*
 * Enters the collider in Physics2D on enabling and takes it out on disabling, or in the destructor
 * if registered_ is still set then.
 */
#include "platform/Collider2D.h"

#include "platform/Physics2D.h"
#include "platform/SceneObject.h"

namespace zx {

Collider2D::~Collider2D() {
    if (registered_) {
        Physics2D::Unregister(*this);
    }
}

float Collider2D::depth() const {
    return transform().position().z;
}

int Collider2D::layer() const {
    return gameObject().layer;
}

void Collider2D::OnEnable() {
    Physics2D::Register(*this);
}

void Collider2D::OnDisable() {
    Physics2D::Unregister(*this);
}

}  // namespace zx
