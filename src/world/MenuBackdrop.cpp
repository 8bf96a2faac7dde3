/*
 * Animates the scene behind the menus whenever the registry holds no run engine. Each LateUpdate
 * first shows or hides the saucer, then moves the camera and places the saucer from that new
 * camera position.
 */
#include "world/MenuBackdrop.h"

#include <cmath>

#include "core/GameRegistry.h"
#include "core/SkinPainter.h"
#include "platform/PortableMath.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "profile/ProfileManager.h"
#include "world/WorldCamera.h"

bool MenuBackdrop::RunUnderWay() {
    return !GameRegistry::engine.IsEmpty();
}

void MenuBackdrop::FollowSkin() {
    zx::SceneObject* craft = saucer.get();
    ProfileManager* profile = GameRegistry::profileManager.get();
    const int32_t skin = profile != nullptr ? profile->GetShopIndex() : 0;
    // shownSkin changes only after painting, so a saucer assigned later still gets its skin.
    if (craft != nullptr && skin != shownSkin) {
        SkinPainter::Apply(*craft, skin);
        shownSkin = skin;
    }
}

void MenuBackdrop::LateUpdate() {
    const bool run = RunUnderWay();
    // Comes before the early return so that a starting run hides the saucer.
    if (zx::SceneObject* craft = saucer.get()) {
        if (craft->activeSelf() == run) {
            craft->SetActive(!run);
        }
    }
    zx::Transform* camera = WorldCamera::Get();
    if (run || camera == nullptr) {
        return;
    }
    const float dt = zx::Time::deltaTime;
    elapsed += dt;
    // Drift continues from the camera's current x and z; only the height is forced.
    glm::vec3 at = camera->position();
    at.y = cameraHeight;
    at.z += driftSpeed * dt;
    camera->SetPosition(at);
    camera->SetEulerAngles({cameraPitch, 0.0f, 0.0f});
    if (zx::SceneObject* craft = saucer.get()) {
        const float bob = zx::Math::Sin(elapsed * bobSpeed) * bobHeight;
        craft->transform().SetPosition(at + saucerOffset + glm::vec3(0.0f, bob, 0.0f));
        craft->transform().SetEulerAngles({0.0f, elapsed * spinSpeed, 0.0f});
        FollowSkin();
    }
}
