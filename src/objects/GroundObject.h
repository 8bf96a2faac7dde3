#pragma once
// The base of everything the dispenser puts on the ground: props and vehicles
// to abduct, hostile units, pickups and coins.
//
// Life of a pooled object: readied for the run (PrepareForRun) and parked off
// in the pool (kStateLimbo, free, its object switched off) -> taken by the
// dispenser (Init: switched on, a new GUID, the kind's waiting state) -> started
// on a ladder node (StartEnemy) -> killed (Kill: parked off and free at once) or
// abducted (AttachToPlayer, then ResetAndReturnToFactory, then ReenablePhysics
// two frames later: parked off and free again). Objects are never created or
// destroyed during a run; only their rigid body is, around an abduction. The
// same copy serves many runs: PrepareForRun makes it what a new copy would be.
//
// Mesh variants are child objects: exactly one of objectsToActivate is shown.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class PlayerCraft;
class ObjectDispenser;
class Ladder;
class ObjectFactory;
class Notification;
namespace zx {
class SceneObject;
class RigidBody;
class Collider;
class BoxCollider;
}  // namespace zx

class GroundObject : public zx::Component {
public:
    static constexpr int32_t kStateLimbo = -333;     ///< parked in the factory, free
    static constexpr int32_t kStateAttached = -444;  ///< fastened to the craft
    // abduction phases in hasAttached
    static constexpr int32_t kAttachFree = 0;
    static constexpr int32_t kAttachOnCraft = 3;
    static constexpr int32_t kAttachReturned = 5;  ///< parked, waiting for its physics
    static constexpr float kAttachedLandmarkScale = 0.2f;

    int32_t id = 0;     ///< index in the factory's pool
    int32_t kGuid = 0;  ///< serial number taken at each start
    bool isDoneWithPlayer = false;
    bool isAvailable = true;
    int32_t currentState = kStateLimbo;
    int32_t factoryType = 0;
    glm::vec3 defaultFactoryPosition{0.0f};
    zx::Ref<zx::SceneObject> factoryParent;
    int32_t enemyDifficultyLevel = 0;    ///< declared; unused
    zx::Ref<zx::SceneObject> particles;  ///< the object's own particle folder; may be empty
    zx::Ref<PlayerCraft> jumper;
    zx::Ref<ObjectDispenser> enemyDispenser;
    zx::Ref<Ladder> maestro;
    bool noCollision = false;  ///< no rigid body or colliders; cannot be abducted
    bool canBeHarvested = true;
    float maxEnergy = 1.0f;
    float energy = 1.0f;
    zx::Ref<zx::RigidBody> rb;
    zx::Ref<zx::Collider> theCollider;
    zx::Ref<zx::BoxCollider> customCollider;
    int32_t hasAttached = kAttachFree;
    bool usingCustomCollider = false;
    std::vector<zx::Ref<zx::SceneObject>> objectsToActivate;  ///< the mesh variants
    bool randomizeRotation = false;                           ///< declared; unused
    glm::vec3 rotationRange{0.0f, 360.0f, 0.0f};              ///< degrees per axis
    int32_t activeMeshIndex = -1;
    float activeMeshHeight = 0.0f;
    float swallowInterpolationValue = 0.0f;
    float backupMass = 0.0f;
    float backupDrag = 0.0f;
    float backupAngularDrag = 0.0f;
    bool backupUseGravity = false;
    int32_t reenablePhysicsFrameCount = 0;
    /// Ground objects are kinematic unless a behaviour makes them fall; the new
    /// body after an abduction must come back the same.
    bool backupKinematic = false;

    // --- virtual operations, in slot order ----------------------------------
    /// Fits the collider to the shown variant.
    virtual void UpdateCollider() = 0;
    /// Once, when the pooled copy is made: PrepareForRun, then parked off while free.
    void Start() override;
    /// At every run start, on each copy the factory takes: no look shown, the body
    /// and collider as the template made them, nothing attached, no particles, the
    /// run's references; kinds reset what they keep and park, calling this first.
    virtual void PrepareForRun();
    /// Run end. Kinds put themselves back under factoryParent first.
    virtual void Finish() {}
    /// Taken by the dispenser: the next GUID from the factory.
    virtual void Init();
    virtual void Process() {}
    virtual void GoUnder() {}
    /// Places and starts the object on ladder node `maestroNode`.
    virtual void StartEnemy(int32_t maestroNode, int32_t param1, int32_t param2) = 0;
    /// The kind's death presentation; it parks the object.
    virtual void KillFX() = 0;
    virtual void PauseAnimations() = 0;
    virtual void UnPauseAnimations() = 0;
    virtual void HandleAttachmentEvent() = 0;
    virtual void Clear() {}
    virtual void Lock() {}
    virtual void NotifyPlayerContact() {}
    virtual void NotifyTakeDamage(float /*damageVal*/) {}

    // --- non-virtual operations ---------------------------------------------
    /// Shows variant `theIndex`; an invalid index is logged and a random one shown.
    void SetMeshIndex(int32_t theIndex);
    void RandomizeMesh();
    /// Reports the death to the dispenser and the ladder, runs KillFX and frees the object.
    void Kill();
    bool IsAvailable() const { return isAvailable; }
    bool IsDoneWithThePlayer() const { return isDoneWithPlayer; }
    /// The craft's abduction check; true when the object is now fastened to the craft.
    bool AttachToPlayer();
    /// The craft has swallowed the object: park it; its physics come back two frames later.
    void ResetAndReturnToFactory();
    /// Free again: switched off (no frame hooks, out of the physics world), particles gone.
    void ParkOff();
    /// The frame in which the factory readied the copy for its run.
    int64_t runStartFrame = 0;

    void OnGlbPauseAnimations(const Notification& n);
    void OnGlbUnpauseAnimations(const Notification& n);
    const zx::MessageTable* GetMessageTable() const override;

protected:
    /// Spawns "Particles/PAR_" + name: in the particle folder when `aLocal`, else
    /// under the run engine's object at the world position.
    void FireParticle(std::string_view particle, const glm::vec3& position, bool local);
    void HandleDisableColider();
    void HandleEnableColider();
    /// The rigid body is back: the object is free again.
    void ReenablePhysics();
    /// The factory this object belongs to (its parent), for GUIDs.
    ObjectFactory* Factory() const;

    /// Main camera's z, or false when there is no camera (nothing is left behind then).
    static bool CameraZ(float& z);
    /// The node's world position on the ladder; the origin for a bad node.
    glm::vec3 NodePosition(int32_t node) const;
    /// The physics-return countdown after a swallow (kinds that support it).
    void PhysicsReturnStep();

private:
    void SwitchColliders(bool on);
    void ShowVariant(int32_t index);
    /// The body as the template made it: noted the first time, put back every later run.
    void RestoreBody();
    void ClearParticles();
    bool bodyNoted_ = false;  ///< what the template made is known (the first PrepareForRun)
    bool madeWithBody_ = false;
    float energyAsMade_ = 1.0f;
};
