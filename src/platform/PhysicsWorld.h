#pragma once
// The Bullet world behind RigidBody, the colliders and the Physics queries.
//
// It is created when the first collider or rigid body wakes and installs
// itself as the scene's physics system, so nothing needs setting up; a scene
// reset destroys every component, which takes every Bullet object out of the
// world, and the next scene gets a fresh world.
//
// Components register while they are enabled on an active object. Bullet is
// brought in line with the scene lazily (Sync): before every step and every
// query the world compares each registered transform's version with the one
// it last saw and moves, reshapes or rebinds only what changed.
//
// Broadphase filtering is Bullet's own (static and kinematic shapes never pair
// with each other), so parked ground objects cost nothing; layer masks are
// applied by the queries. Trigger contacts therefore need a dynamic body on
// one side, which the craft is.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Physics.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionShape;

namespace zx {

class Collider;
class RigidBody;
class SceneObject;

class PhysicsWorld final : public PhysicsSystem {
public:
    /// The world of the current scene, created and installed on first use.
    static PhysicsWorld& Get();
    /// The world of the current scene, or nullptr when nothing physical exists yet.
    static PhysicsWorld* Current();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt) override;
    void DispatchContacts() override;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    /// Brings Bullet in line with the scene's transforms and settings.
    void Sync();
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 int layerMask, RaycastHit* hit);
    void ApplyGravity();
    /// The body's Bullet object is remade before the next step or query.
    void MarkRebuild(RigidBody& body);
    /// The collider took a new serial (Collider::Renumber).
    void Renumbered(Collider& collider);

    /// Bullet objects in the world (tests check that inactive things leave it).
    int BulletObjectCount() const;
    /// Colliders whose role has been worked out so far (what adding and removing costs).
    uint64_t RoleChecks() const { return roleChecks_; }

    static glm::vec3 gravity;

private:
    void AssignRoles();
    bool RolesDirty() const { return !dirtyColliders_.empty() || !dirtyBodies_.empty(); }
    void MarkRole(Collider& c);
    void MarkRoles(SceneObject& object, bool subtree);
    void MarkBody(RigidBody& rb);
    RigidBody* OwnerOf(const Collider& c) const;
    Collider* ShapeOf(const RigidBody& rb) const;
    void Detach(Collider& c);
    void SyncCollider(Collider& c);
    void SyncBody(RigidBody& rb);
    void EnsureBody(RigidBody& rb);
    void WakeKinematic(RigidBody& rb);
    void SleepIdleKinematics();
    void RebuildBody(RigidBody& rb);
    void CollectTriggerContacts();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Collider*> colliders_;
    std::vector<RigidBody*> bodies_;
    std::vector<RigidBody*> lone_;            // bodies without a collider of their own
    std::vector<RigidBody*> queue_;           // bodies to remake
    std::vector<RigidBody*> awakeKinematic_;  // moved lately; put to sleep when idle
    std::vector<std::unique_ptr<btCollisionShape>> retired_;  // freed once Bullet let go
    // Whose roles (static, follower, a body's shape) are to be worked out again.
    std::vector<Collider*> dirtyColliders_;
    std::vector<RigidBody*> dirtyBodies_;
    uint64_t roleChecks_ = 0;

    using PairKey = std::pair<uint64_t, uint64_t>;  // serials of two touching colliders
    std::vector<PairKey> touching_;
    struct Contact {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    std::vector<Contact> pending_;
};

}  // namespace zx
