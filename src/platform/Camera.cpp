/*
 * Turns world points into virtual-screen pixels and back, builds the drawing matrices and tests
 * boxes against a view's planes. Drawing and point conversion both take their angle from
 * verticalFieldOfView and their pose from CameraToWorld, so a change to either reaches both.
 * Construction and destruction keep up the RenderList that main() searches.
 */
#include "platform/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/PortableMath.h"
#include "platform/RenderList.h"
#include "platform/SceneObject.h"

namespace zx {
namespace {

// Half the view's width and height at one unit in front, for perspective cameras.
glm::vec2 HalfExtentAtUnitDistance(const Camera& c) {
    float t = zx::Math::Tan(glm::radians(c.verticalFieldOfView()) * 0.5f);
    return {t * c.aspect, t};
}

/// The aspect a camera that keeps its width was set up for.
constexpr float kDesignAspect =
    static_cast<float>(Screen::kWidth) / static_cast<float>(Screen::kDesignHeight);

// Rotation and position only: the object's scale stays out, so it cannot stretch the view.
glm::mat4 CameraToWorld(const Camera& c) {
    const Transform& t = c.transform();
    glm::mat4 m = glm::mat4_cast(t.rotation());
    m[3] = glm::vec4(t.position(), 1.0f);
    return m;
}

}  // namespace

Camera::Camera() {
    RenderList<Camera>::Add(this);
}

Camera::~Camera() {
    RenderList<Camera>::Remove(this);
}

float Camera::verticalFieldOfView() const {
    if (!keepsWidth || aspect <= 0.0f) {
        return fieldOfView;
    }
    // Keeps t * aspect, the horizontal half extent, constant. At 60 degrees and a 3:4 design, an
    // aspect of 0.5 gives 0.577 * 0.75 / 0.5 = 0.866, about 81.8 degrees.
    const float t = zx::Math::Tan(glm::radians(fieldOfView) * 0.5f) * kDesignAspect / aspect;
    return glm::degrees(2.0f * zx::Math::Atan(t));
}

glm::mat4 Camera::ViewMatrix() const {
    glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // The flip comes after the inverse: a point 5 in front has local z 5 and must reach the
    // projection as -5.
    return mirrorZ * glm::inverse(CameraToWorld(*this));
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize;
        float w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return zx::Math::Perspective(glm::radians(verticalFieldOfView()), aspect, nearClipPlane,
                                 farClipPlane);
}

float Camera::DepthOf(const glm::vec3& world) const {
    return glm::dot(world - transform().position(), transform().forward());
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 local = glm::vec3(glm::inverse(CameraToWorld(*this)) * glm::vec4(world, 1.0f));
    glm::vec2 ndc;
    if (orthographic) {
        ndc = {local.x / (orthographicSize * aspect), local.y / orthographicSize};
    } else {
        glm::vec2 half = HalfExtentAtUnitDistance(*this);
        // A point in the camera's own plane would divide by zero. Points behind keep a negative z,
        // which mirrors their x and y, so only the returned z tells them apart.
        float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
        ndc = {local.x / (z * half.x), local.y / (z * half.y)};
    }
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(pixelWidth()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(pixelHeight()), local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 ndc{screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f,
                  screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f};
    glm::vec3 local;
    if (orthographic) {
        local = {ndc.x * orthographicSize * aspect, ndc.y * orthographicSize, screen.z};
    } else {
        glm::vec2 half = HalfExtentAtUnitDistance(*this);
        local = {ndc.x * half.x * screen.z, ndc.y * half.y * screen.z, screen.z};
    }
    return glm::vec3(CameraToWorld(*this) * glm::vec4(local, 1.0f));
}

Camera::Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // Two depths of one pixel give the ray for both projections; it starts on the near plane, so
    // distances along it count from there.
    glm::vec3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane});
    glm::vec3 farPoint = ScreenToWorldPoint({screen, farClipPlane});
    Ray ray;
    ray.origin = nearPoint;
    glm::vec3 d = farPoint - nearPoint;
    float len = glm::length(d);
    ray.direction = len > 0.0f ? d / len : transform().forward();
    return ray;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : RenderList<Camera>::Items()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (c->gameObject().tag == "MainCamera") {
            return c;
        }
        if (first == nullptr) {
            first = c;
        }
    }
    return first;
}

Frustum::Frustum(const glm::mat4& m) {
    glm::vec4 row[4];
    for (int i = 0; i < 4; ++i) {
        // glm stores columns, so a row is gathered across them. Clip space keeps -w <= x <= w, so
        // row 3 plus row 0 is non-negative inside the left plane.
        row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    }
    planes[0] = row[3] + row[0];
    planes[1] = row[3] - row[0];
    planes[2] = row[3] + row[1];
    planes[3] = row[3] - row[1];
    planes[4] = row[3] + row[2];
    planes[5] = row[3] - row[2];
}

bool Frustum::Intersects(const Aabb& box) const {
    if (!box.IsValid()) {
        return false;
    }
    for (const glm::vec4& p : planes) {
        // The corner furthest along the plane's normal decides.
        glm::vec3 corner{p.x >= 0.0f ? box.max.x : box.min.x, p.y >= 0.0f ? box.max.y : box.min.y,
                         p.z >= 0.0f ? box.max.z : box.min.z};
        // One plane with the whole box behind it rejects. A box near a corner can lie outside yet
        // pass, so true means possibly visible.
        if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace zx
