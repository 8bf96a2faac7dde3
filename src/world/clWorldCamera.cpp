/*
 * Prefers the object held in clGameRefs to the platform's main camera; with neither, callers get
 * null and must skip their work.
 */
#include "world/clWorldCamera.h"

#include "core/clGameRefs.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"

namespace clWorldCamera {

zx::Transform* Get() {
    if (zx::SceneObject* registered = clGameRefs::pMainCamera.pObject.get()) {
        return &registered->transform();
    }
    zx::Camera* camera = zx::Camera::main();
    return camera ? &camera->transform() : nullptr;
}

}  // namespace clWorldCamera
