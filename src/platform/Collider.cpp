/*
 * Ties a collider to the physics world: enabling adds it, disabling or destruction removes it
 * while world_ is set, and the setters only mark the shape stale for a later rebuild.
 */
#include "platform/Collider.h"

#include <atomic>

#include <btBulletCollisionCommon.h>

#include "platform/PhysicsWorld.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"

namespace zx {
namespace {

uint64_t NextSerial() {
    // Atomic, so colliders constructed on different threads still get distinct serials; the first
    // is 1.
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Collider::Collider() : serial_(NextSerial()) {}

void Collider::Renumber() {
    serial_ = NextSerial();
    if (world_ != nullptr) {
        world_->Renumbered(*this);
    }
}

Collider::~Collider() {
    // world_ is null when no world holds this collider.
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

RigidBody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<RigidBody>();
}

int Collider::layer() const {
    return gameObject().layer;
}

void Collider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

}  // namespace zx
