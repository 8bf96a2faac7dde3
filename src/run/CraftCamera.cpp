/*
 * Each LateUpdate reads the craft's position and state through the registered engine, moves or
 * turns the camera, and finishes by deriving the sky colour and star opacity from one height.
 * Awake records the camera's background before the first sky is applied, because later blends
 * start from that colour. The height functions clamp their input, so heights beyond either end
 * give the end values.
 */
#include "run/CraftCamera.h"

#include <algorithm>

#include <glm/common.hpp>

#include "core/GameRegistry.h"
#include "platform/MeshRenderer.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "run/CraftModel.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

void CraftCamera::Awake() {
    ownTransform = &transform();
    GameRegistry::mainCamera.Assign(&gameObject());
    if (!camera) {
        camera = gameObject().GetComponent<zx::Camera>();
    }
    if (zx::Camera* cam = camera.get()) {
        groundSkyColor = cam->backgroundColor;
    }
    ResetForNewRound();
}

void CraftCamera::OnDestroy() {
    // Clears the registry only while it still points here, so destroying this camera does not wipe
    // one registered later.
    if (GameRegistry::mainCamera.script() == this) {
        GameRegistry::mainCamera.Assign(nullptr);
    }
}

void CraftCamera::Start() {
    // Awake reset the view before this offset was computed; the second reset needs it to start at
    // the follow distance.
    UpdatePlayerOffsetToIdleManager();
    ResetForNewRound();
    if (zx::Camera* cam = camera.get()) {
        viewSize.SetCurrent(cam->orthographicSize, cam->aspect);
    }
    aperture.front = aperture.back = viewSize.width;
    aperture.top = aperture.bottom = viewSize.height;
    switchedOn = true;
}

void CraftCamera::StarsFollow() {
    if (zx::SceneObject* s = stars.get()) {
        s->transform().SetPosition(transform().position());
    }
}

void CraftCamera::ResetForNewRound() {
    transform().SetPosition(kDefaultPosition + playerOffset);
    transform().SetLocalEulerAngles(glm::vec3(angleOnGround, 0.0f, 0.0f));
    StarsFollow();
    ApplySky(0.0f);
}

float CraftCamera::SpaceShare(float height) {
    return std::clamp((height - kGroundSkyHeight) / (PlayerCraft::kSpaceHeight - kGroundSkyHeight),
                      0.0f, 1.0f);
}

glm::vec4 CraftCamera::SkyForHeight(float height) const {
    // Eased so the blue holds near the ground and deepens quickly higher up.
    const float t = SpaceShare(height);
    return glm::mix(groundSkyColor, kSpaceSkyColor, t * (2.0f - t));
}

float CraftCamera::StarsAlphaForHeight(float height) {
    const float t =
        std::clamp((SpaceShare(height) - kStarsFrom) / (kStarsFull - kStarsFrom), 0.0f, 1.0f);
    // Smoothstep: a space share of 0.4 gives t = 0.25 and an alpha of about 0.16, and a share of
    // 0.55 gives 0.5 for both.
    return t * t * (3.0f - 2.0f * t);
}

void CraftCamera::ApplySky(float height) {
    if (zx::Camera* cam = camera.get()) {
        cam->backgroundColor = SkyForHeight(height);
    }
    zx::SceneObject* s = stars.get();
    if (s == nullptr) {
        return;
    }
    const float alpha = StarsAlphaForHeight(height);
    // Off while unseen, so the field costs nothing near the ground.
    if (s->activeSelf() != (alpha > 0.0f)) {
        s->SetActive(alpha > 0.0f);
    }
    if (auto* field = s->GetComponent<zx::MeshRenderer>()) {
        field->color.a = alpha;
    }
}

void CraftCamera::UpdatePlayerOffsetToIdleManager() {
    const glm::vec3& b = playerBaseOffset;
    // Goes a tenth of the way towards 30 higher and 40 further back: the default base (0, 20, -30)
    // becomes (0, 23, -34).
    playerOffset =
        glm::vec3(b.x, glm::mix(b.y, b.y + 30.0f, 0.1f), glm::mix(b.z, b.z - 40.0f, 0.1f));
}

float CraftCamera::PitchForHeight(float height) const {
    // With the default angles, a craft at height 25 gives t = 0.5 and a pitch of 60 degrees.
    const float t = std::clamp(height, 0.0f, kFullPitchHeight) / kFullPitchHeight;
    return glm::mix(angleOnGround, angleOnAir, t);
}

void CraftCamera::LateUpdate() {
    // Done before the follow step, so the ground takes the camera's z from before this frame's
    // move, and done even when there is no craft.
    if (zx::RigidBody* g = ground.get()) {
        g->MovePosition(glm::vec3(0.0f, 0.0f, transform().position().z));
    }
    UpdatePlayerOffsetToIdleManager();
    RunEngine* engine = GameRegistry::engine.script();
    PlayerCraft* craft = engine ? engine->jumper.get() : nullptr;
    if (craft == nullptr) {
        return;
    }
    const glm::vec3 craftAt = craft->transform().position();
    float skyHeight = craftAt.y;
    switch (craft->currentState) {
        case PlayerCraft::Idle:
        case PlayerCraft::Flying: {
            const glm::vec3 target = craftAt + playerOffset;
            // Without delta time, the default lerpValue of 1 puts the camera on its target at
            // once; the clamp below prevents overshoot in a long frame.
            const float t = lerpWithDeltaTime ? zx::Time::deltaTime : 1.0f;
            transform().SetPosition(
                glm::mix(transform().position(), target, std::clamp(lerpValue * t, 0.0f, 1.0f)));
            transform().SetEulerAngles(glm::vec3(PitchForHeight(craftAt.y), 0.0f, 0.0f));
            StarsFollow();
            break;
        }
        // The camera keeps its position here and only turns; the sky uses the higher of craft and
        // ship.
        case PlayerCraft::GoSpace: {
            glm::vec3 look = craftAt;
            if (CraftModel* model = craft->fakePlayer.get()) {
                if (zx::SceneObject* ship = model->shipTransform.get()) {
                    look = ship->transform().position();
                }
            }
            transform().LookAt(look);
            skyHeight = std::max(skyHeight, look.y);
            StarsFollow();
            break;
        }
        default:
            break;
    }
    ApplySky(skyHeight);
}
