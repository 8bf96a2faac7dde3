#pragma once
// The play scene's camera controller: follows the craft with a lagging
// position and a height-dependent pitch.

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class clMainCamera : public zx::Component {
public:
    zx::Ref<zx::Camera> pCamera;  ///< its far clip and aspect are read by other parts
};
