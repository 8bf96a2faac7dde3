#pragma once
// The base of the 3D colliders. A collider is a shape in the physics world on
// its object's layer; it belongs to the nearest rigid body on its object or
// an ancestor, and without one it is static and simply follows its transform.
//
// A change of shape settings or of the transform is seen by the next step or
// query. A collider takes part only while it is enabled and its object is
// active.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/Aabb.h"
#include "platform/Component.h"

class btCollisionShape;
class btCollisionObject;
class btCompoundShape;

namespace zx {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// A trigger reports touches (OnTriggerEnter) but pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    /// Offset of the shape from the object's origin, in the object's own axes.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& center);

    /// The shape's box in world space, where the transform puts it now.
    virtual Aabb bounds() const = 0;
    /// The rigid body this collider moves with, or nullptr when it is static.
    RigidBody* attachedRigidbody() const;
    int layer() const;
    /// Order of creation; queries list colliders in this order.
    uint64_t serial() const { return serial_; }
    /// Takes a new serial, at the end of that order, as a collider made now would:
    /// a pooled copy handed out for a new run is listed as a new copy would be.
    void Renumber();

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The shape changed: the world rebuilds it before its next use.
    void ShapeChanged() { syncedVersion_ = 0; }
    /// Size of the Bullet shape for the given world scale (radius or half extents).
    virtual glm::vec3 ShapeSize(const glm::vec3& scale) const = 0;
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& shapeSize) const = 0;

private:
    friend class PhysicsWorld;
    friend class RigidBody;

    enum class Role {
        kNone,      ///< registered, not yet placed in the world
        kStatic,    ///< its own object, moved with its transform
        kFollower,  ///< its own object, moving with a rigid body elsewhere on the tree
        kPrimary,   ///< the shape of its rigid body's Bullet body
    };

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    PhysicsWorld* world_ = nullptr;
    const Transform* tf_ = nullptr;  // the owner's; cached because Sync polls it constantly
    const Transform* parentSeen_ = nullptr;
    size_t worldIndex_ = 0;
    Role role_ = Role::kNone;
    RigidBody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> core_;
    std::unique_ptr<btCompoundShape> offsetShape_;  // only when the centre is off the origin
    std::unique_ptr<btCollisionObject> object_;     // static and follower roles
    glm::vec3 shapeSize_{-1.0f};
    glm::vec3 shapeOffset_{0.0f};
    glm::vec3 scale_{1.0f};
    uint64_t syncedVersion_ = 0;
    bool inWorld_ = false;
    bool trigger_ = false;
    bool roleDirty_ = false;  // its role is to be worked out again
    uint64_t serial_;
};

}  // namespace zx
