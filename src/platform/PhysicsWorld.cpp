#include "platform/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>

#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"

namespace zx {
namespace {

// Kept until the process ends: components still alive at exit unregister
// from it in their destructors, after every static object has gone.
PhysicsWorld* gWorld = nullptr;

btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

/// Bullet's pools start at 4,096 manifolds and collision algorithms (4.4 MB); a run
/// touches four manifolds at most, and past a pool Bullet allocates one by one.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 32;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

btTransform PoseOf(const Transform& t) {
    const glm::quat q = t.rotation();
    const glm::vec3 p = t.position();
    // One infinite or NaN term makes the whole sum non-finite, so a single test covers all seven
    // values.
    if (!std::isfinite(p.x + p.y + p.z + q.x + q.y + q.z + q.w)) {
        // Bullet's trees break on a NaN box: the shape waits far below the world.
        static bool told = false;
        if (!told) {
            told = true;
            Log::Line("WARNING: Physics: " + t.gameObject().name() +
                      " has a position or rotation that is not a number; its shape is parked.");
        }
        return btTransform(btQuaternion::getIdentity(), btVector3(0, -100000, 0));
    }
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(p));
}

bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
}

Collider* ColliderOf(const btCollisionObject* object) {
    return static_cast<Collider*>(object->getUserPointer());
}

void DeliverTrigger(SceneObject& object, Collider& other) {
    // Handlers may add or remove components, which would upset a loop over the live list, so
    // references are gathered first and each one is checked again just before its call.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components()) {
        targets.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        if (c != nullptr && !c->IsDestroyed()) {
            c->OnTriggerEnter(other);
        }
    }
}

}  // namespace

glm::vec3 PhysicsWorld::gravity{0.0f, -9.81f, 0.0f};

PhysicsWorld& PhysicsWorld::Get() {
    Scene& scene = Scene::Get();
    if (gWorld != nullptr && scene.physics() == gWorld) {
        return *gWorld;
    }
    // A world that the current scene does not hold is dropped here; its destructor clears the
    // pointers that components still have to it. With gWorld null the delete does nothing.
    delete gWorld;
    gWorld = new PhysicsWorld();
    if (scene.physics() == nullptr) {
        scene.SetPhysics(gWorld);
    }
    return *gWorld;
}

PhysicsWorld* PhysicsWorld::Current() {
    return (gWorld != nullptr && Scene::Get().physics() == gWorld) ? gWorld : nullptr;
}

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    world_->setGravity(ToBt(gravity));
    // Sleeping and static objects keep their boxes; moved ones are updated by Sync.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still registered belonged to a scene that is gone.
    for (Collider* c : colliders_) {
        // Colliders come off while the bodies still exist, because Detach reaches into the Bullet
        // body of a follower to undo their ignore pair.
        Detach(*c);
        c->world_ = nullptr;
        c->object_.reset();
    }
    for (RigidBody* rb : bodies_) {
        if (rb->inWorld_) {
            world_->removeRigidBody(rb->body_.get());
        }
        rb->inWorld_ = false;
        rb->body_.reset();
        rb->world_ = nullptr;
    }
}

// --- registration ------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    c.world_ = this;
    c.tf_ = &c.transform();
    c.parentSeen_ = c.tf_->parent();
    // Version 0 stands for not placed yet, so the next Sync places the collider; its role is
    // settled there too, in AssignRoles.
    c.syncedVersion_ = 0;
    c.worldIndex_ = colliders_.size();
    c.role_ = Collider::Role::kNone;
    colliders_.push_back(&c);
    MarkRole(c);
}

void PhysicsWorld::MarkRole(Collider& c) {
    if (!c.roleDirty_) {
        c.roleDirty_ = true;
        dirtyColliders_.push_back(&c);
    }
}

void PhysicsWorld::MarkRoles(SceneObject& object, bool subtree) {
    for (const auto& owned : object.components()) {
        if (auto* c = dynamic_cast<Collider*>(owned.get()); c != nullptr && c->world_ == this) {
            MarkRole(*c);
        }
    }
    if (subtree) {
        for (Transform* child : object.transform().children()) {
            MarkRoles(child->gameObject(), true);
        }
    }
}

void PhysicsWorld::Renumbered(Collider& c) {
    // The first-made collider of a body is its shape: the order among its own may change.
    if (c.body_ != nullptr) {
        MarkBody(*c.body_);
    }
    MarkRole(c);
}

void PhysicsWorld::Remove(Collider& c) {
    // Read before Detach, which clears both the role and the body.
    RigidBody* owner = c.role_ == Collider::Role::kPrimary ? c.body_ : nullptr;
    Detach(c);
    if (owner != nullptr && owner->world_ == this) {
        // The body still points at this collider's shape: let go of it now.
        RebuildBody(*owner);
        // Another collider of its object may take over as its shape (the body's
        // colliders are looked at again with it).
        MarkBody(*owner);
    }
    if (c.roleDirty_) {
        c.roleDirty_ = false;
        std::erase(dirtyColliders_, &c);
    }
    c.object_.reset();
    // The last collider fills the gap, so removal needs no shifting: taking index 1 out of five
    // moves index 4 to 1. The list order is therefore not creation order; code that needs that
    // compares serial numbers.
    size_t i = c.worldIndex_;
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
    c.world_ = nullptr;
}

void PhysicsWorld::MarkBody(RigidBody& rb) {
    if (!rb.roleDirty_) {
        rb.roleDirty_ = true;
        dirtyBodies_.push_back(&rb);
    }
}

void PhysicsWorld::Add(RigidBody& rb) {
    rb.world_ = this;
    rb.tf_ = &rb.transform();
    rb.worldIndex_ = bodies_.size();
    bodies_.push_back(&rb);
    MarkRebuild(rb);
    MarkBody(rb);
    // The colliders of its subtree may belong to it now.
    MarkRoles(rb.gameObject(), true);
}

void PhysicsWorld::Remove(RigidBody& rb) {
    // This loop must run while the Bullet body still exists, since followers undo their ignore
    // pair with it. The marked colliders find another owner, or become static, at the next
    // AssignRoles, as OwnerOf passes over a body whose world_ is null.
    for (Collider* c : colliders_) {
        if (c->body_ == &rb) {
            Detach(*c);
            MarkRole(*c);
        }
    }
    if (rb.roleDirty_) {
        rb.roleDirty_ = false;
        std::erase(dirtyBodies_, &rb);
    }
    rb.lone_ = false;
    if (rb.body_) {
        // The velocities are saved because the Bullet body is destroyed; EnsureBody gives them to
        // the next one if this component is added again.
        rb.velocity_ = ToGlm(rb.body_->getLinearVelocity());
        rb.angularVelocity_ = ToGlm(rb.body_->getAngularVelocity());
        if (rb.inWorld_) {
            world_->removeRigidBody(rb.body_.get());
        }
        rb.body_.reset();
    }
    rb.inWorld_ = false;
    rb.primary_ = nullptr;
    rb.queued_ = false;
    // Detaching the shape above may have queued the body again, so the queue is cleaned after that
    // loop.
    std::erase(queue_, &rb);
    if (rb.awake_) {
        rb.awake_ = false;
        std::erase(awakeKinematic_, &rb);
    }
    std::erase(lone_, &rb);
    size_t i = rb.worldIndex_;
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = i;
    bodies_.pop_back();
    rb.world_ = nullptr;
}

void PhysicsWorld::Detach(Collider& c) {
    switch (c.role_) {
        case Collider::Role::kNone:
            break;
        case Collider::Role::kStatic:
        case Collider::Role::kFollower:
            if (c.inWorld_) {
                world_->removeCollisionObject(c.object_.get());
            }
            if (c.role_ == Collider::Role::kFollower && c.body_ != nullptr && c.body_->body_) {
                // The ignore pair is held on both sides as raw pointers, so both must forget the
                // other before either is destroyed.
                c.body_->body_->setIgnoreCollisionCheck(c.object_.get(), false);
                c.object_->setIgnoreCollisionCheck(c.body_->body_.get(), false);
            }
            break;
        case Collider::Role::kPrimary:
            // During AssignRoles the successor may have been made primary already; the comparison
            // keeps the old shape's departure from wiping it out. The Bullet body keeps the old
            // shape until its rebuild.
            if (c.body_ != nullptr && c.body_->primary_ == &c) {
                c.body_->primary_ = nullptr;
                MarkRebuild(*c.body_);
            }
            break;
    }
    c.inWorld_ = false;
    c.role_ = Collider::Role::kNone;
    c.body_ = nullptr;
    // Forces the next Sync to place the collider afresh in its new role.
    c.syncedVersion_ = 0;
}

// --- bringing Bullet in line with the scene -----------------------------------

RigidBody* PhysicsWorld::OwnerOf(const Collider& c) const {
    // The nearest body on the collider's object or an ancestor; on one object, the first.
    for (const Transform* t = &c.transform(); t != nullptr; t = t->parent()) {
        for (const auto& owned : t->gameObject().components()) {
            auto* rb = dynamic_cast<RigidBody*>(owned.get());
            if (rb != nullptr && !rb->IsDestroyed() && rb->world_ == this) {
                return rb;
            }
        }
    }
    return nullptr;
}

Collider* PhysicsWorld::ShapeOf(const RigidBody& rb) const {
    // The first-made collider on the body's own object that belongs to it.
    Collider* shape = nullptr;
    for (const auto& owned : rb.gameObject().components()) {
        auto* c = dynamic_cast<Collider*>(owned.get());
        // The ownership test comes last because it walks up the hierarchy. It also matters on one
        // object with two bodies: only the first body found there owns the colliders.
        if (c != nullptr && c->world_ == this &&
            (shape == nullptr || c->serial_ < shape->serial_) && OwnerOf(*c) == &rb) {
            shape = c;
        }
    }
    return shape;
}

void PhysicsWorld::AssignRoles() {
    // Only what changed is worked out again: the colliders marked since the
    // last time, and every collider on the objects of the bodies they left or
    // joined (one of those may become, or stop being, its body's shape).
    std::vector<Collider*> colliders;
    // Swapping the lists out and clearing the flags lets a mark made later start a new list.
    colliders.swap(dirtyColliders_);
    std::vector<RigidBody*> bodies;
    bodies.swap(dirtyBodies_);
    for (Collider* c : colliders) {
        c->roleDirty_ = false;
    }
    for (RigidBody* rb : bodies) {
        rb->roleDirty_ = false;
    }
    auto touch = [&bodies](RigidBody* rb) {
        if (rb != nullptr && std::find(bodies.begin(), bodies.end(), rb) == bodies.end()) {
            bodies.push_back(rb);
        }
    };
    for (Collider* c : colliders) {
        // Both the body a collider leaves and the one it joins need another look. If the collider
        // with serial 3 stops being a body's shape, the one with serial 7 on the same object is
        // pulled in below and can become the shape instead.
        touch(c->body_);
        touch(OwnerOf(*c));
    }
    for (RigidBody* rb : bodies) {
        for (const auto& owned : rb->gameObject().components()) {
            auto* c = dynamic_cast<Collider*>(owned.get());
            if (c != nullptr && c->world_ == this &&
                std::find(colliders.begin(), colliders.end(), c) == colliders.end()) {
                colliders.push_back(c);
            }
        }
    }
    roleChecks_ += colliders.size();
    for (Collider* c : colliders) {
        RigidBody* rb = OwnerOf(*c);
        Collider::Role role = Collider::Role::kStatic;
        if (rb != nullptr) {
            role = ShapeOf(*rb) == c ? Collider::Role::kPrimary : Collider::Role::kFollower;
        }
        if (role == c->role_ && rb == c->body_) {
            continue;
        }
        Detach(*c);
        c->role_ = role;
        c->body_ = rb;
        if (role == Collider::Role::kPrimary) {
            rb->primary_ = c;
            MarkRebuild(*rb);
        }
    }
    for (RigidBody* rb : bodies) {
        if (rb->world_ != this) {
            continue;
        }
        EnsureBody(*rb);
        // A body without a shape has no collider whose movement would bring Sync to it, so it goes
        // on the list that Sync checks every time.
        const bool lone = rb->primary_ == nullptr;
        if (lone != rb->lone_) {
            rb->lone_ = lone;
            if (lone) {
                lone_.push_back(rb);
            } else {
                std::erase(lone_, rb);
            }
        }
    }
}

// Works in a fixed order: roles, colliders, bodies without a shape, then the rebuild queue.
// Rebuilds come after the collider loop because they take the shapes made there.
void PhysicsWorld::Sync() {
    if (RolesDirty()) {
        // Bodies exist before their colliders are placed (AssignRoles makes
        // them), so followers can be told to ignore their own body.
        AssignRoles();
    }
    // Most things stand still between two queries: one version compare each.
    // A body with a collider moves with that collider's transform, so it is
    // looked at only when the collider has moved (or it waits in the queue).
    for (Collider* c : colliders_) {
        if (c->tf_->version() == c->syncedVersion_) {
            continue;
        }
        SyncCollider(*c);
        if (c->role_ == Collider::Role::kPrimary) {
            SyncBody(*c->body_);
        }
    }
    for (RigidBody* rb : lone_) {
        SyncBody(*rb);
    }
    if (RolesDirty()) {
        // Ends after the extra round because SyncCollider has stored the new parent, so the same
        // change is not seen twice.
        Sync();  // a collider changed parents: place it with its new body now
        return;
    }
    std::vector<RigidBody*> queue;
    queue.swap(queue_);
    for (RigidBody* rb : queue) {
        rb->queued_ = false;
        SyncBody(*rb);
    }
    // Shapes that were replaced may be destroyed only now: until the queue is done a body may
    // still point at one of them.
    retired_.clear();
}

void PhysicsWorld::SyncCollider(Collider& c) {
    const Transform& t = *c.tf_;
    if (t.parent() != c.parentSeen_) {
        // Moved under another parent: it and what hangs below it may belong to another body now.
        c.parentSeen_ = t.parent();
        MarkRoles(c.gameObject(), true);
    }
    const bool moved = t.version() != c.syncedVersion_ || !c.core_;
    if (moved) {
        c.scale_ = t.lossyScale();
    }
    // A shape shrunk to nothing (or fed a NaN scale) still needs a size Bullet can handle.
    glm::vec3 size = c.ShapeSize(c.scale_);
    for (int i = 0; i < 3; ++i) {
        size[i] = std::isfinite(size[i]) ? std::clamp(size[i], 1.0e-4f, 1.0e6f) : 1.0e-4f;
    }
    glm::vec3 offset = c.center_ * c.scale_;
    if (!std::isfinite(offset.x + offset.y + offset.z)) {
        offset = glm::vec3(0.0f);
    }
    const bool reshape = !c.core_ || size != c.shapeSize_ || offset != c.shapeOffset_;
    const bool retrigger = c.isTrigger_ != c.trigger_;
    c.trigger_ = c.isTrigger_;

    const bool own = c.role_ == Collider::Role::kStatic || c.role_ == Collider::Role::kFollower;
    if (reshape && own && c.inWorld_) {
        // The Bullet object still points at the old shape, so it leaves the world before the swap
        // and is added again below with the new one.
        world_->removeCollisionObject(c.object_.get());
        c.inWorld_ = false;
    }
    if (reshape) {
        if (c.core_) {
            // Destroying the old shape here could leave a body pointing at freed memory until it
            // is rebuilt, so it is kept until the end of Sync. A compound does not own its child
            // either, so the two are retired together.
            retired_.push_back(std::move(c.core_));
        }
        if (c.offsetShape_) {
            retired_.push_back(std::move(c.offsetShape_));
        }
        c.core_ = c.MakeShape(size);
        if (offset != glm::vec3(0.0f)) {
            // A collision object has no offset of its own for its shape, so an off-centre one is
            // wrapped in a compound with a single child; without an offset the plain shape is used
            // directly.
            c.offsetShape_ = std::make_unique<btCompoundShape>(false, 1);
            c.offsetShape_->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(offset)),
                                          c.core_.get());
        }
        c.shapeSize_ = size;
        c.shapeOffset_ = offset;
    }
    btCollisionShape* shape =
        c.offsetShape_ ? static_cast<btCollisionShape*>(c.offsetShape_.get()) : c.core_.get();

    if (c.role_ == Collider::Role::kPrimary) {
        if (reshape || retrigger) {
            // A body's shape has no Bullet object of its own; a new shape or trigger setting
            // reaches the world through a rebuild of the body.
            MarkRebuild(*c.body_);
        }
    } else if (own) {
        if (!c.object_) {
            c.object_ = std::make_unique<btCollisionObject>();
            c.object_->setUserPointer(&c);
        }
        btCollisionObject* object = c.object_.get();
        int flags = c.role_ == Collider::Role::kStatic ? btCollisionObject::CF_STATIC_OBJECT
                                                       : btCollisionObject::CF_KINEMATIC_OBJECT;
        if (c.isTrigger_) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        object->setCollisionFlags(flags);
        if (moved || !c.inWorld_) {
            object->setWorldTransform(PoseOf(t));
        }
        if (!c.inWorld_) {
            object->setCollisionShape(shape);
            // With this group and mask, static and follower colliders do not pair with each other,
            // only with objects outside the static group.
            world_->addCollisionObject(
                object, btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            object->forceActivationState(ISLAND_SLEEPING);
            c.inWorld_ = true;
            if (c.role_ == Collider::Role::kFollower && c.body_->body_) {
                // Without this a collider on a child object would collide with the body it hangs
                // on.
                c.body_->body_->setIgnoreCollisionCheck(object, true);
                object->setIgnoreCollisionCheck(c.body_->body_.get(), true);
            }
        } else if (moved) {
            world_->updateSingleAabb(object);
        }
    }
    c.syncedVersion_ = t.version();
}

void PhysicsWorld::WakeKinematic(RigidBody& rb) {
    rb.body_->forceActivationState(ACTIVE_TAG);
    // The argument forces the wake: a plain activate() does nothing for a kinematic object.
    rb.body_->activate(true);
    rb.idleSteps_ = 0;
    if (!rb.awake_) {
        rb.awake_ = true;
        awakeKinematic_.push_back(&rb);
    }
}

void PhysicsWorld::SleepIdleKinematics() {
    // Bullet does not put static-flagged bodies to sleep itself.
    constexpr int kIdleStepsBeforeSleep = 25;
    for (size_t i = 0; i < awakeKinematic_.size();) {
        RigidBody* rb = awakeKinematic_[i];
        // A body stays awake for 25 steps after its last move and is put to sleep on the 26th.
        if (++rb->idleSteps_ <= kIdleStepsBeforeSleep) {
            ++i;
            continue;
        }
        if (rb->body_ && rb->isKinematic_) {
            rb->body_->forceActivationState(ISLAND_SLEEPING);
        }
        rb->awake_ = false;
        // The last entry takes the freed slot and `i` stays put, so that entry is looked at next.
        awakeKinematic_[i] = awakeKinematic_.back();
        awakeKinematic_.pop_back();
    }
}

void PhysicsWorld::MarkRebuild(RigidBody& rb) {
    rb.rebuild_ = true;
    if (!rb.queued_) {
        rb.queued_ = true;
        queue_.push_back(&rb);
    }
}

void PhysicsWorld::SyncBody(RigidBody& rb) {
    if (rb.rebuild_ || !rb.body_ || !rb.inWorld_) {
        RebuildBody(rb);
        return;
    }
    Transform& t = rb.transform();
    if (t.version() == rb.syncedVersion_) {
        return;
    }
    btRigidBody* body = rb.body_.get();
    btTransform pose = PoseOf(t);
    body->setWorldTransform(pose);
    if (rb.isKinematic_) {
        // Bullet derives the kinematic body's velocity from the move.
        WakeKinematic(rb);
    } else {
        // A dynamic body is teleported: matching the interpolation pose keeps the jump from
        // counting as motion.
        body->setInterpolationWorldTransform(pose);
        if (!rb.sleeping_) {
            body->activate(true);
        }
    }
    world_->updateSingleAabb(body);
    rb.syncedVersion_ = t.version();
}

void PhysicsWorld::EnsureBody(RigidBody& rb) {
    if (!rb.emptyShape_) {
        rb.emptyShape_ = std::make_unique<btEmptyShape>();
    }
    if (!rb.body_) {
        // Starts with the empty shape, so the body exists for followers to refer to before its
        // real shape is known; RebuildBody puts that one in later.
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, rb.emptyShape_.get());
        rb.body_ = std::make_unique<btRigidBody>(info);
        rb.body_->setLinearVelocity(ToBt(rb.velocity_));
        rb.body_->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
}

void PhysicsWorld::RebuildBody(RigidBody& rb) {
    Transform& t = rb.transform();
    EnsureBody(rb);
    btCollisionShape* shape = rb.emptyShape_.get();
    if (rb.primary_ != nullptr && rb.primary_->core_) {
        shape = rb.primary_->offsetShape_
                    ? static_cast<btCollisionShape*>(rb.primary_->offsetShape_.get())
                    : rb.primary_->core_.get();
    }
    btRigidBody* body = rb.body_.get();
    if (rb.inWorld_) {
        // Bullet sorts a body into groups and computes its box when it is added, so it is taken
        // out, changed and put back.
        world_->removeRigidBody(body);
        rb.inWorld_ = false;
    }
    body->setCollisionShape(shape);
    body->setUserPointer(shape == rb.emptyShape_.get() ? nullptr : rb.primary_);
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb.primary_ != nullptr && rb.primary_->isTrigger_) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    body->setCollisionFlags(flags);
    rb.ApplyMassProps();
    // Bullet's damping is off because Step applies drag itself.
    body->setDamping(0.0f, 0.0f);
    rb.ApplyFactors();
    // Without this flag addRigidBody would replace a dynamic body's gravity with the world's, and
    // one with useGravity_ off would fall.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(rb.useGravity_ && !rb.isKinematic_ ? ToBt(gravity) : btVector3(0, 0, 0));
    btTransform pose = PoseOf(t);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    if (shape == rb.emptyShape_.get()) {
        // A mask of 0 keeps a body without a shape from pairing with anything.
        world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, 0);
    } else {
        world_->addRigidBody(body);
    }
    if (rb.sleeping_) {
        body->forceActivationState(ISLAND_SLEEPING);
    } else if (rb.isKinematic_) {
        // A kinematic body that has not moved lately starts asleep: a new one,
        // or one handed out by a pool, costs the steps nothing until it moves
        // (a dynamic body touching it still meets it).
        if (rb.awake_) {
            WakeKinematic(rb);
        } else {
            body->forceActivationState(ISLAND_SLEEPING);
        }
    } else {
        body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    rb.inWorld_ = true;
    rb.rebuild_ = false;
    rb.syncedVersion_ = t.version();
}

void PhysicsWorld::ApplyGravity() {
    for (RigidBody* rb : bodies_) {
        if (rb->body_) {
            rb->body_->setGravity(rb->useGravity_ && !rb->isKinematic_ ? ToBt(gravity)
                                                                       : btVector3(0, 0, 0));
        }
    }
}

// --- stepping --------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    Sync();
    for (RigidBody* rb : bodies_) {
        if (!rb->inWorld_ || rb->isKinematic_) {
            continue;
        }
        btRigidBody* body = rb->body_.get();
        // Accelerations gathered since the last step become a change of speed here, then drag
        // scales it: speed 10 with drag 0.5 and a step of 0.02 leaves 9.9. The clamp at 0 stops
        // strong drag from reversing the motion, and the factors cancel locked axes.
        btVector3 v = body->getLinearVelocity() + ToBt(rb->pendingAcceleration_ * dt);
        btVector3 w = body->getAngularVelocity() + ToBt(rb->pendingAngularAcceleration_ * dt);
        v *= std::max(0.0f, 1.0f - rb->drag_ * dt);
        w *= std::max(0.0f, 1.0f - rb->angularDrag_ * dt);
        body->setLinearVelocity(v * body->getLinearFactor());
        body->setAngularVelocity(w * body->getAngularFactor());
        rb->pendingAcceleration_ = glm::vec3(0.0f);
        rb->pendingAngularAcceleration_ = glm::vec3(0.0f);
    }
    // With 0 substeps Bullet advances by exactly `dt` in one go, without splitting or
    // interpolating, so the poses read below are those of this step.
    world_->stepSimulation(dt, 0);
    SleepIdleKinematics();
    for (RigidBody* rb : bodies_) {
        if (!rb->inWorld_ || rb->isKinematic_ || !rb->body_->isActive()) {
            continue;
        }
        const btTransform& pose = rb->body_->getWorldTransform();
        btQuaternion q = pose.getRotation();
        Transform& t = rb->transform();
        // glm::quat takes w first, while Bullet's constructor takes it last.
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), glm::quat(q.w(), q.x(), q.y(), q.z()));
        (void)t.localToWorldMatrix();
        // Recording the version after the write makes SyncBody treat this pose as known; otherwise
        // each simulated move would come back as a teleport.
        rb->syncedVersion_ = t.version();
    }
    CollectTriggerContacts();
}

void PhysicsWorld::CollectTriggerContacts() {
    struct Touch {
        PairKey key;
        Collider* a;
        Collider* b;
    };
    std::vector<Touch> now;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        Collider* a = ColliderOf(m->getBody0());
        Collider* b = ColliderOf(m->getBody1());
        if (a == nullptr || b == nullptr || (!a->isTrigger_ && !b->isTrigger_)) {
            continue;
        }
        bool touching = false;
        for (int j = 0; j < m->getNumContacts() && !touching; ++j) {
            touching = m->getContactPoint(j).getDistance() <= 0.0f;
        }
        if (touching) {
            // The older collider first: which body Bullet's manifold names first
            // depends on the broadphase's history, and two manifolds of one pair
            // would tie in the sort below.
            if (b->serial_ < a->serial_) {
                std::swap(a, b);
            }
            now.push_back({{a->serial_, b->serial_}, a, b});
        }
    }
    std::sort(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    std::vector<PairKey> keys;
    for (const Touch& touch : now) {
        if (!keys.empty() && keys.back() == touch.key) {
            continue;
        }
        keys.push_back(touch.key);
        if (!std::binary_search(touching_.begin(), touching_.end(), touch.key)) {
            pending_.push_back({Ref<Collider>(touch.a), Ref<Collider>(touch.b)});
        }
    }
    touching_ = std::move(keys);
}

void PhysicsWorld::DispatchContacts() {
    std::vector<Contact> contacts;
    // Swapped out first, so touches queued while handlers run wait for the next call.
    contacts.swap(pending_);
    for (const Contact& contact : contacts) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? contact.a : contact.b).get();
            Collider* other = (side == 0 ? contact.b : contact.a).get();
            // Checked for each side, as the handlers of the first may have destroyed or removed
            // either collider.
            if (self == nullptr || other == nullptr || self->world_ == nullptr ||
                other->world_ == nullptr) {
                break;
            }
            DeliverTrigger(self->gameObject(), *other);
            RigidBody* rb = self->attachedRigidbody();
            // A body on a parent object hears about its child's contact too; on the same object it
            // has been served already.
            if (rb != nullptr && &rb->gameObject() != &self->gameObject()) {
                DeliverTrigger(rb->gameObject(), *other);
            }
        }
    }
}

// --- queries ---------------------------------------------------------------

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   int layerMask) {
    std::vector<Collider*> found;
    // Written as a negation so that NaN is refused as well; a radius of 0 is allowed.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        return found;
    }
    Sync();
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        int mask = 0;
        const btCollisionObject* probe = nullptr;
        std::vector<Collider*>* found = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            Collider* c = ColliderOf(object);
            // Replaces Bullet's own group test, so the layer mask alone decides, and bodies
            // without a shape drop out through their null pointer.
            return c != nullptr && InMask(c->layer(), mask);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Bullet also reports shapes that are merely close; only touching counts.
            if (cp.getDistance() <= 0.0f) {
                const btCollisionObject* other = w0->getCollisionObject() == probe
                                                     ? w1->getCollisionObject()
                                                     : w0->getCollisionObject();
                found->push_back(ColliderOf(other));
            }
            return 0;
        }
    } callback;
    callback.mask = layerMask;
    callback.probe = &probe;
    callback.found = &found;
    world_->contactTest(&probe, callback);
    // Sorting gives creation order and puts repeats side by side for unique to drop, since a
    // collider is added once per contact point.
    std::sort(found.begin(), found.end(),
              [](const Collider* x, const Collider* y) { return x->serial() < y->serial(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           int layerMask, RaycastHit* hit) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(length)) {
        return false;
    }
    const float distance = std::min(maxDistance, 1.0e6f);
    Sync();
    const btVector3 from = ToBt(origin);
    // The direction need not be a unit vector: (0, 0, 2) with a distance of 10 ends 10 units along
    // z.
    const btVector3 to = ToBt(origin + direction / length * distance);

    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        Callback(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
        int mask = 0;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            Collider* c = ColliderOf(object);
            return c != nullptr && InMask(c->layer(), mask);
        }
    } callback(from, to);
    callback.mask = layerMask;
    world_->rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return false;
    }
    if (hit != nullptr) {
        hit->collider = ColliderOf(callback.m_collisionObject);
        hit->point = ToGlm(callback.m_hitPointWorld);
        hit->normal = ToGlm(callback.m_hitNormalWorld);
        // The fraction is relative to the whole ray, so 0.25 of 10 units gives 2.5.
        hit->distance = callback.m_closestHitFraction * distance;
    }
    return true;
}

int PhysicsWorld::BulletObjectCount() const {
    return world_->getNumCollisionObjects();
}

}  // namespace zx
