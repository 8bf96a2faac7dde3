#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
//
// Axes are those of the game's world: +x right, +y up, +z forward (the flight
// direction). Euler angles are in degrees and compose as yaw (y), then pitch
// (x), then roll (z): rotation = Ry * Rx * Rz. The renderer mirrors z when it
// hands the view to OpenGL.
//
// The world matrix is cached and recomputed on read after a change of this
// transform or of any ancestor (a dirty flag pushed down to the children); a
// pose set to the value it already had keeps the cached matrix.

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace zx {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *owner_; }

    // --- hierarchy -----------------------------------------------------
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    /// Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* ancestor) const;
    /// First direct child with that name, or nullptr.
    Transform* FindChild(std::string_view name) const;

    // --- local pose ----------------------------------------------------
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // --- world pose ----------------------------------------------------
    glm::vec3 position() const { return glm::vec3(localToWorldMatrix()[3]); }
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    /// Read far more often than it changes: the cached matrix, inlined where it is read.
    const glm::mat4& localToWorldMatrix() const { return dirty_ ? RefreshWorld() : world_; }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    /// Moves by `delta`, in world axes or in the transform's own axes.
    void Translate(const glm::vec3& delta, bool inLocalAxes = false);
    /// Turns so that forward points at `target` with `worldUp` as up.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    /// Changes whenever the world matrix may have changed (renderers cache by it).
    uint64_t version() const { return version_; }

    // --- helpers shared with the physics and renderers ----------------
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);
    /// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static glm::quat LookRotation(const glm::vec3& forward,
                                  const glm::vec3& up = glm::vec3(0, 1, 0));

private:
    friend class Scene;
    /// Something was set: the version moves on (once until the next read); `moved`
    /// when a value differs from before, so the world matrices must be computed again.
    void MarkDirty(bool moved);
    const glm::mat4& RefreshWorld() const;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;  ///< set since the last read of the world matrix
    mutable bool stale_ = true;  ///< world_ no longer matches the poses it was made from
    uint64_t version_ = 1;
};

}  // namespace zx
