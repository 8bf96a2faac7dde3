/*
 * Polls the tall-screen flag each frame until it turns true or the time limit passes.
 */
#include "services/BannerCover.h"

#include "platform/Time.h"
#include "platform/Transform.h"

void BannerCover::Update() {
    if (isTallScreen && isTallScreen()) {
        if (zx::SceneObject* cover = adsCover.get()) {
            glm::vec3 p = cover->transform().localPosition();
            p.y -= kTallScreenDrop;
            cover->transform().SetLocalPosition(p);
        }
        // Without this the cover would drop another 0.75 on the next frame.
        SetEnabled(false);
        return;
    }
    elapsedTime += zx::Time::deltaTime;
    if (elapsedTime > kGiveUpAfter) {
        SetEnabled(false);
    }
}
