#pragma once
// A body moved by the physics world (Bullet underneath).
//
// Dynamic bodies are stepped by the world and write their pose back to their
// transform after every fixed step. Kinematic bodies follow their transform
// and push dynamic bodies out of the way. Either kind follows its transform
// when game code moves it (the body is put where the transform says before
// the next step or query).
//
// The body's shape is the first collider on its own object; colliders of
// child objects move with it. A body with no collider is simulated as a point
// that touches nothing.
//
// While its object is inactive or the component is disabled the body is out
// of the world and costs nothing; its settings are kept. Velocities and
// forces are in world axes, units per second. Forces added with the Force and
// Acceleration modes act during the next fixed step; Impulse and
// VelocityChange act at once. Adding a force wakes a sleeping body.

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"

class btRigidBody;
class btCollisionShape;

namespace zx {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           ///< mass x units / s², over the step
    Acceleration,    ///< units / s², over the step, whatever the mass
    Impulse,         ///< mass x units / s, at once
    VelocityChange,  ///< units / s, at once, whatever the mass
};

/// Axes a body may not move or turn along (bit flags).
enum RigidbodyConstraints : int {
    kConstraintNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    // --- settings ---------------------------------------------------------
    float mass() const { return mass_; }
    void SetMass(float mass);
    /// Linear damping per second: the velocity loses drag x dt of itself each step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);

    // --- motion -----------------------------------------------------------
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    /// Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `position`: the force falls linearly from
    /// `force` at the centre to nothing at `radius`. Nothing beyond the radius.
    void AddExplosionForce(float force, const glm::vec3& position, float radius,
                           ForceMode mode = ForceMode::Force);
    /// Stops the body where it is until something wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // --- pose -------------------------------------------------------------
    glm::vec3 position() const;
    glm::quat rotation() const;
    /// Puts the body (and its transform) at `p` at once.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void ApplyMassProps();
    void ApplyFactors();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = kConstraintNone;
    glm::vec3 velocity_{0.0f};  // kept while out of the world
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingAcceleration_{0.0f};  // Force and Acceleration modes, for the next step
    glm::vec3 pendingAngularAcceleration_{0.0f};
    bool sleeping_ = false;

    PhysicsWorld* world_ = nullptr;
    const Transform* tf_ = nullptr;  // the owner's; cached because Sync polls it constantly
    size_t worldIndex_ = 0;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    Collider* primary_ = nullptr;
    uint64_t syncedVersion_ = 0;
    bool inWorld_ = false;
    bool rebuild_ = true;
    bool queued_ = false;
    bool awake_ = false;      // listed among the kinematic bodies that moved lately
    bool roleDirty_ = false;  // its shape and colliders are to be worked out again
    bool lone_ = false;       // listed among the bodies without a shape of their own
    int idleSteps_ = 0;
};

}  // namespace zx
