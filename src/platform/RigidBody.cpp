/*
 * Holds the settings and motion of one simulated body and passes them to its Bullet body when
 * there is one. Setters store the value in a member first, so it can be set with no Bullet body
 * and survives one being rebuilt. Instant pushes go through the velocity setters, while lasting
 * ones gather in the pending accelerations. Enabling hands the body to the physics world and
 * disabling takes it back, with world_ null whenever it belongs to none.
 */
#include "platform/RigidBody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "platform/PhysicsWorld.h"
#include "platform/SceneObject.h"

namespace zx {
namespace {

btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

}  // namespace

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    // A scene that is torn down frees its objects without OnDisable, so leaving the world has to
    // happen here too.
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

void RigidBody::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void RigidBody::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

// --- settings ----------------------------------------------------------------

void RigidBody::SetMass(float mass) {
    // The floor keeps the divisions by mass_ in AddForce and AddTorque finite, and keeps a dynamic
    // body from reaching Bullet with mass zero, which Bullet treats as immovable. SetMass(0)
    // stores 0.0001.
    mass_ = std::max(mass, 1.0e-4f);
    if (body_) {
        ApplyMassProps();
    }
}

void RigidBody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
}

void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (body_) {
        body_->setGravity(useGravity_ && !isKinematic_ ? ToBt(PhysicsWorld::gravity)
                                                       : btVector3(0, 0, 0));
    }
}

void RigidBody::SetKinematic(bool kinematic) {
    // Without this return, setting the same value again would stop a moving body.
    if (isKinematic_ == kinematic) {
        return;
    }
    isKinematic_ = kinematic;
    // A kinematic body's velocity is what Bullet read from its moves: a body
    // let go starts from rest.
    SetVelocity(glm::vec3(0.0f));
    SetAngularVelocity(glm::vec3(0.0f));
    if (world_ != nullptr) {
        world_->MarkRebuild(*this);
    } else {
        // With no world to queue the rebuild, the flag records that it is still owed.
        rebuild_ = true;
    }
}

void RigidBody::SetConstraints(int constraints) {
    constraints_ = constraints;
    if (body_) {
        ApplyFactors();
    }
}

// Needs body_ to exist; SetMass checks that before calling.
void RigidBody::ApplyMassProps() {
    btRigidBody* body = body_.get();
    int flags = body->getCollisionFlags();
    if (isKinematic_) {
        // Mass zero makes Bullet set its static flag, so the flags read above are changed and
        // written back only after this call.
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        // Not static: Bullet then lets an unmoved kinematic body fall asleep.
        flags =
            (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        btCollisionShape* shape = body->getCollisionShape();
        // The empty shape has no inertia of its own to calculate, hence the stand-by formula. A
        // mass of 2 gives 0.2 about each axis, the same figure AddTorque divides by when it has no
        // Bullet body.
        if (shape != nullptr && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) {
            shape->calculateLocalInertia(mass_, inertia);
        } else {
            // A point mass still turns as a small ball would.
            inertia = btVector3(1, 1, 1) * (0.1f * mass_);
        }
        body->setMassProps(mass_, inertia);
        flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    body->setCollisionFlags(flags);
    body->updateInertiaTensor();
}

void RigidBody::ApplyFactors() {
    // A factor of 0 locks an axis and 1 leaves it free: kFreezePositionX alone gives the linear
    // factor (0, 1, 1).
    auto axis = [this](int flag) { return (constraints_ & flag) != 0 ? 0.0f : 1.0f; };
    body_->setLinearFactor(
        btVector3(axis(kFreezePositionX), axis(kFreezePositionY), axis(kFreezePositionZ)));
    body_->setAngularFactor(
        btVector3(axis(kFreezeRotationX), axis(kFreezeRotationY), axis(kFreezeRotationZ)));
}

// --- motion ------------------------------------------------------------------

glm::vec3 RigidBody::velocity() const {
    // Bullet changes the velocity while stepping, so its value wins over the stored one whenever a
    // body exists.
    return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& v) {
    velocity_ = v;
    if (body_) {
        body_->setLinearVelocity(ToBt(v));
    }
    // Zero does not wake the body, so stopping a sleeping body leaves it asleep.
    if (v != glm::vec3(0.0f)) {
        WakeUp();
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (body_) {
        body_->setAngularVelocity(ToBt(w));
    }
    if (w != glm::vec3(0.0f)) {
        WakeUp();
    }
}

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic_) {
        return;
    }
    // With mass 2 and a force of 10, Force adds 5 to the pending acceleration, while Impulse adds
    // 5 to the velocity at once.
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            SetVelocity(velocity() + force / mass_);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + force);
            break;
    }
    WakeUp();
}

void RigidBody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic_) {
        return;
    }
    // Turns a torque into an angular change using the world-space inverse inertia, which depends
    // on how the body is turned. Without a usable one it falls back to the small ball: mass 2 and
    // torque 1 give 1 / 0.2 = 5.
    auto perInertia = [this](const glm::vec3& t) {
        if (body_ && body_->getInvMass() > 0.0f) {
            return ToGlm(body_->getInvInertiaTensorWorld() * ToBt(t));
        }
        return t / (0.1f * mass_);
    };
    switch (mode) {
        case ForceMode::Force:
            pendingAngularAcceleration_ += perInertia(torque);
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            SetAngularVelocity(angularVelocity() + perInertia(torque));
            break;
        case ForceMode::VelocityChange:
            SetAngularVelocity(angularVelocity() + torque);
            break;
    }
    WakeUp();
}

void RigidBody::AddExplosionForce(float force, const glm::vec3& position, float radius,
                                  ForceMode mode) {
    const glm::vec3 away = this->position() - position;
    const float distance = glm::length(away);
    float strength = force;
    // A radius of zero or less skips the falloff and applies the full force at any distance.
    // Otherwise force 100, radius 10 and distance 4 give 100 x (1 - 0.4) = 60.
    if (radius > 0.0f) {
        if (distance > radius) {
            return;
        }
        strength *= 1.0f - distance / radius;
    }
    // At the very centre there is no direction to normalise, so the push goes straight up instead
    // of dividing by zero.
    const glm::vec3 direction = distance > 1.0e-6f ? away / distance : glm::vec3(0, 1, 0);
    AddForce(direction * strength, mode);
}

void RigidBody::Sleep() {
    sleeping_ = true;
    velocity_ = glm::vec3(0.0f);
    angularVelocity_ = glm::vec3(0.0f);
    // Pushes still waiting are dropped, or they would move the body after a later wake-up.
    pendingAcceleration_ = glm::vec3(0.0f);
    pendingAngularAcceleration_ = glm::vec3(0.0f);
    if (body_) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->forceActivationState(ISLAND_SLEEPING);
    }
}

void RigidBody::WakeUp() {
    sleeping_ = false;
    if (body_) {
        // Bullet ignores impulses on a sleeping body until it is activated.
        body_->forceActivationState(ACTIVE_TAG);
        // Also restarts Bullet's deactivation timer; passing true makes it count for kinematic
        // bodies too.
        body_->activate(true);
    }
}

bool RigidBody::IsSleeping() const {
    // Bullet can put a body to sleep by itself, so the stored flag counts only while the body is
    // out of the world.
    return body_ && inWorld_ ? !body_->isActive() : sleeping_;
}

// --- pose --------------------------------------------------------------------

glm::vec3 RigidBody::position() const {
    return transform().position();
}

glm::quat RigidBody::rotation() const {
    return transform().rotation();
}

void RigidBody::MovePosition(const glm::vec3& p) {
    transform().SetPosition(p);
}

void RigidBody::MoveRotation(const glm::quat& q) {
    transform().SetRotation(q);
}

}  // namespace zx
