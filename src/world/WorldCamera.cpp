/*
 * Looks the camera up afresh on every call and keeps nothing, so the result can be null once and
 * valid later.
 */
#include "world/WorldCamera.h"

#include "core/GameRegistry.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"

namespace WorldCamera {

zx::Transform* Get() {
    if (zx::SceneObject* registered = GameRegistry::mainCamera.object.get()) {
        return &registered->transform();
    }
    zx::Camera* camera = zx::Camera::main();
    return camera ? &camera->transform() : nullptr;
}

}  // namespace WorldCamera
