#pragma once
// While no run is under way (the main menu, the shop reached from the game
// over) the play camera glides slowly over the world with the horizon in
// view, and a saucer in the player's chosen skin hovers ahead of it, so the
// menus sit over a living scene. As soon as a run engine exists the camera
// belongs to the run again and the hovering saucer steps aside for the
// run's own craft.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace zx {
class SceneObject;
}

class MenuBackdrop : public zx::Component {
public:
    float driftSpeed = 6.0f;  ///< units per second along +z
    float cameraHeight = 18.0f;
    float cameraPitch = 12.0f;                   ///< degrees down from the horizon
    glm::vec3 saucerOffset{0.0f, -4.7f, 36.0f};  ///< from the camera, world axes
    float bobHeight = 0.8f;
    float bobSpeed = 1.7f;    ///< radians per second
    float spinSpeed = 25.0f;  ///< degrees per second about the vertical
    zx::Ref<zx::SceneObject> saucer;

    /// The skin the hovering saucer wears; -1 before the first frame.
    int32_t shownSkin = -1;
    float elapsed = 0.0f;

    /// True while the registry holds a run engine.
    static bool RunUnderWay();

    void LateUpdate() override;

private:
    void FollowSkin();
};
