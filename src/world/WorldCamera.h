#pragma once
// Where the world's components read the main camera from: the registry's
// play camera when there is one, else the scene's main camera.

#include "platform/Transform.h"

namespace WorldCamera {
/// The main camera's transform, or nullptr when the scene has none.
zx::Transform* Get();
}  // namespace WorldCamera
