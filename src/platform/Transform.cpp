/*
 * Keeps each transform's local pose and parent link, and derives world poses from them. The
 * setters, world-space ones included, end up storing local values and calling MarkDirty, which
 * pushes two flags down the subtree: dirty (something was set since the last read) and stale (the
 * cached matrix is wrong). Reading localToWorldMatrix on a dirty transform runs RefreshWorld,
 * which walks up through the parents and clears both flags. World rotation and scale bypass that
 * cache and are multiplied up the parent chain on each call.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/PortableMath.h"
#include "platform/SceneObject.h"

namespace zx {
namespace {

// fmod keeps the sign of its input, so -450 becomes -90 and then 270.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // Values that round to 360 read as 0, as the angles of a fresh rotation do.
    return d >= 359.9999f ? 0.0f : d;
}

/// The same bits: a value set again as it was (-0 and +0 differ) changes nothing.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// The arguments go in as y, x, z to match the YXZ order of the composition, not the order of the
// vector's fields.
glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::quat_cast(zx::Math::EulerAngleYXZ(r.y, r.x, r.z));
}

// Normalizes first because the angles are read out of a rotation matrix, and a quaternion of
// another length would not give one.
glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    float y = 0, x = 0, z = 0;
    zx::Math::ExtractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return glm::vec3(WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
                     WrapDegrees(glm::degrees(z)));
}

// Builds the rotation from three perpendicular axes. With forward (0, 0, 1) and up (0, 1, 0) the
// right axis comes out as (1, 0, 0) and the result is the identity.
glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    // A direction too short to normalize gives the identity rather than a division by nearly zero.
    if (len < 1e-6f) {
        return glm::quat(1, 0, 0, 0);
    }
    glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight up or down: any right axis perpendicular to f will do.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        // Reached when both `up` and f lie along z, so that neither cross product gives an axis.
        if (glm::length(r) < 1e-6f) {
            r = glm::vec3(1, 0, 0);
        }
    }
    r = glm::normalize(r);
    // f and r are perpendicular unit vectors, so u needs no normalizing; this order of the product
    // keeps the matrix a rotation and not a mirror image, which quat_cast could not express.
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: the rotated x, y and z axes
    return glm::normalize(glm::quat_cast(m));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) {
        return;
    }
    // The walks up the parent chain and down the children end only because the hierarchy has no
    // loops.
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        return;  // would make a cycle
    }
    glm::vec3 worldPos{0.0f};
    glm::quat worldRot{1, 0, 0, 0};
    glm::vec3 worldScale{1.0f};
    // The world pose has to be read while the old parent is still linked.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        glm::quat parentRot = parent_ ? parent_->rotation() : glm::quat(1, 0, 0, 0);
        // Dividing by the absolute scale and restoring the sign lets a zero parent scale give a
        // finite result: the tiny offset makes sign() return 1 instead of 0. With world scale 4
        // under parent scale -2, the local scale is 4 / 2 * -1 = -2.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) *
                      glm::sign(parentScale + glm::vec3(1e-12f));
        localRotation_ = glm::normalize(glm::inverse(parentRot) * worldRot);
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    }
    // Counts as moved even when the local pose is kept, since the parent matrix is another one. It
    // also restores the rule that a dirty or stale parent has children in the same state.
    MarkDirty(true);
    owner_->OnParentChanged();
}

// A transform counts as its own child here, so IsChildOf(this) is true.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::FindChild(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == name) {
            return c;
        }
    }
    return nullptr;
}

// Many components set their pose every frame whether it moved or not. A pose set
// as it was still counts as a change for the version (what readers compare), but
// keeps the cached world matrices of the object and its subtree.
void Transform::SetLocalPosition(const glm::vec3& p) {
    const bool moved = !SameBits(p, localPosition_);
    localPosition_ = p;
    MarkDirty(moved);
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalized before the comparison, because the stored value is the normalized one.
    const glm::quat normalized = glm::normalize(q);
    const bool moved = !SameBits(normalized, localRotation_);
    localRotation_ = normalized;
    MarkDirty(moved);
}

void Transform::SetLocalScale(const glm::vec3& s) {
    const bool moved = !SameBits(s, localScale_);
    localScale_ = s;
    MarkDirty(moved);
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// Multiplies parents in from the left, ending with the root. Scale never enters, so a stretched
// parent does not skew the result.
glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        q = t->localRotation_ * q;
    }
    return q;
}

void Transform::SetRotation(const glm::quat& q) {
    glm::quat parentRot = parent_ ? parent_->rotation() : glm::quat(1, 0, 0, 0);
    SetLocalRotation(glm::inverse(parentRot) * q);
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

// A product per axis that ignores rotation, so under a rotated parent with uneven scale it only
// approximates the real stretch.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        s *= t->localScale_;
    }
    return s;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

const glm::mat4& Transform::RefreshWorld() const {
    if (stale_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
        // Reading the parent through localToWorldMatrix refreshes it first if it is dirty, and so
        // on up to the root.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    } else if (parent_ != nullptr) {
        (void)parent_->localToWorldMatrix();  // a read cleans the ancestors, moved or not
    }
    dirty_ = false;
    stale_ = false;
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Applies rotation only, so a direction keeps its length whatever the scales are.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const glm::vec3& delta, bool inLocalAxes) {
    SetPosition(position() + (inLocalAxes ? rotation() * delta : delta));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    SetRotation(LookRotation(target - position(), worldUp));
}

// The version moves only on the step from clean to dirty. Two sets in a row raise it from 5 to 6
// once; a reader that caches by version must also read the world matrix, or later changes will not
// show.
void Transform::MarkDirty(bool moved) {
    // A dirty transform has dirty descendants (reading a child cleans its parents
    // first), and a stale one stale descendants; only what changes is pushed down.
    const bool newlyDirty = !dirty_;
    // Setting an equal pose and then a different one before any read lands here: already dirty,
    // but newly stale, so the flag still has to go down the subtree.
    const bool newlyStale = moved && !stale_;
    if (!newlyDirty && !newlyStale) {
        return;
    }
    if (newlyDirty) {
        dirty_ = true;
        ++version_;
    }
    stale_ = stale_ || moved;
    for (Transform* c : children_) {
        c->MarkDirty(newlyStale);
    }
}

}  // namespace zx
