#pragma once
// A camera: perspective (the play camera) or orthographic (the menu camera).
//
// A camera looks along its object's +z with +y up and +x right, the world's
// own axes. Screen points are virtual-screen pixels (768 wide and as tall as the
// screen, origin at the bottom left, y up); their z is the distance in front of the
// camera along its forward axis. Cameras draw in order of `depth` (smaller first),
// each only the layers in its culling mask. A camera takes the screen's shape
// whenever it changes (`followsScreen`).

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Aabb.h"
#include "platform/Component.h"
#include "platform/Screen.h"

namespace zx {

class Camera : public Component {
public:
    size_t renderSlot = 0;  ///< its place in RenderList<Camera>, kept by the list
    enum class ClearFlags {
        SolidColor,  ///< colour and depth cleared
        DepthOnly,   ///< draws over what earlier cameras drew
        Nothing,
    };
    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
        glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
    };

    Camera();
    ~Camera() override;

    bool orthographic = false;
    float fieldOfView = 60.0f;      ///< vertical, degrees (at 3:4 when `keepsWidth`)
    float orthographicSize = 5.0f;  ///< half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float aspect = Screen::aspect();  ///< width / height
    /// Takes the screen's aspect whenever the screen changes shape.
    bool followsScreen = true;
    /// A perspective camera that keeps its horizontal field of view: `fieldOfView` is
    /// the vertical one of a 3:4 screen, and a taller screen sees more above and below
    /// rather than less at the sides.
    bool keepsWidth = false;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.043f, 0.063f, 0.149f, 1.0f};
    float depth = 0.0f;
    int cullingMask = ~0;  ///< bit i draws layer i

    static int pixelWidth() { return Screen::width(); }
    static int pixelHeight() { return Screen::height(); }
    /// The vertical field of view in use, in degrees (`fieldOfView` unless `keepsWidth`).
    float verticalFieldOfView() const;

    /// World to OpenGL eye space (z mirrored so the camera looks down -z there).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// `screen.z` is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    /// Distance of a world point in front of the camera along its forward axis.
    float DepthOf(const glm::vec3& world) const;

    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0;
    }

    /// The first active camera whose object is tagged "MainCamera", else the first active one.
    static Camera* main();
};

/// The six planes of a view-projection matrix, for cheap culling by bounds.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& viewProjection);
    bool Intersects(const Aabb& box) const;
};

}  // namespace zx
