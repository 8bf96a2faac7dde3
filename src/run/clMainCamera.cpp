/*
 * Places the camera at an offset from the craft, pitches it and tints the sky by the craft's
 * height. Awake stores the ground sky colour, Start recomputes the offset and resets the pose, and
 * LateUpdate then handles ground, offset, camera and sky in that order. One 0 to 1 share of the
 * height drives both the sky colour and the star alpha, so the two stay in step.
 */
#include "run/clMainCamera.h"

#include <algorithm>

#include <glm/common.hpp>

#include "core/clGameRefs.h"
#include "platform/MeshRenderer.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "run/clEngine.h"
#include "run/clFakePlayer.h"
#include "run/clJumper.h"

void clMainCamera::Awake() {
    pTransform = &transform();
    clGameRefs::pMainCamera.mAssign(&gameObject());
    if (!pCamera) {
        pCamera = gameObject().GetComponent<zx::Camera>();
    }
    if (zx::Camera* cam = pCamera.get()) {
        // Must be read before ResetForNewRound, because ApplySky overwrites backgroundColor and a
        // later read could take a tinted sky for the ground colour.
        groundSkyColor = cam->backgroundColor;
    }
    ResetForNewRound();
}

void clMainCamera::OnDestroy() {
    // Cleared only while the reference still points here, so a camera that registered itself later
    // keeps its place.
    if (clGameRefs::pMainCamera.script() == this) {
        clGameRefs::pMainCamera.mAssign(nullptr);
    }
}

void clMainCamera::Start() {
    UpdatePlayerOffsetToIdleManager();
    ResetForNewRound();
    if (zx::Camera* cam = pCamera.get()) {
        pViewSize.mSetCurrent(cam->orthographicSize, cam->aspect);
    }
    pAperture.pFront = pAperture.pBack = pViewSize.pWidth;
    pAperture.pTop = pAperture.pBottom = pViewSize.pHeight;
    pEnabled = true;
}

void clMainCamera::StarsFollow() {
    if (zx::SceneObject* s = stars.get()) {
        s->transform().SetPosition(transform().position());
    }
}

void clMainCamera::ResetForNewRound() {
    transform().SetPosition(cDEFAULT_POSITION + playerOffset);
    transform().SetLocalEulerAngles(glm::vec3(angleOnGround, 0.0f, 0.0f));
    StarsFollow();
    ApplySky(0.0f);
}

float clMainCamera::SpaceShare(float height) {
    return std::clamp(
        (height - cGROUND_SKY_HEIGHT) / (clJumper::cSPACE_HEIGHT - cGROUND_SKY_HEIGHT), 0.0f, 1.0f);
}

glm::vec4 clMainCamera::SkyForHeight(float height) const {
    // Eased so the blue holds near the ground and deepens quickly higher up.
    const float t = SpaceShare(height);
    // A share of 0.5 becomes 0.5 * 1.5 = 0.75, so three quarters of the space colour is mixed in
    // halfway up.
    return glm::mix(groundSkyColor, cSPACE_SKY_COLOR, t * (2.0f - t));
}

float clMainCamera::StarsAlphaForHeight(float height) {
    const float t =
        std::clamp((SpaceShare(height) - cSTARS_FROM) / (cSTARS_FULL - cSTARS_FROM), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void clMainCamera::ApplySky(float height) {
    if (zx::Camera* cam = pCamera.get()) {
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

void clMainCamera::UpdatePlayerOffsetToIdleManager() {
    const glm::vec3& b = playerBaseOffset;
    // The 0.1 blend adds 3 to y and takes 4 from z: a base of (0, 10, -20) gives (0, 13, -24).
    playerOffset =
        glm::vec3(b.x, glm::mix(b.y, b.y + 30.0f, 0.1f), glm::mix(b.z, b.z - 40.0f, 0.1f));
}

float clMainCamera::PitchForHeight(float height) const {
    const float t = std::clamp(height, 0.0f, cFULL_PITCH_HEIGHT) / cFULL_PITCH_HEIGHT;
    return glm::mix(angleOnGround, angleOnAir, t);
}

void clMainCamera::LateUpdate() {
    if (zx::RigidBody* g = ground.get()) {
        // Uses the camera's z from before this frame's move; x and y stay pinned at 0.
        g->MovePosition(glm::vec3(0.0f, 0.0f, transform().position().z));
    }
    UpdatePlayerOffsetToIdleManager();
    clEngine* engine = clGameRefs::pEngine.script();
    clJumper* craft = engine ? engine->jumper.get() : nullptr;
    if (craft == nullptr) {
        return;
    }
    const glm::vec3 craftAt = craft->transform().position();
    float skyHeight = craftAt.y;
    switch (craft->currentState) {
        case clJumper::IDLE:
        case clJumper::FLYING: {
            const glm::vec3 target = craftAt + playerOffset;
            const float t = lerpWithDeltaTime ? zx::Time::deltaTime : 1.0f;
            // Covers a share of the remaining distance: a lerpValue of 5 with a deltaTime of 0.02
            // moves a tenth of the way. The clamp keeps a long frame from overshooting the target.
            transform().SetPosition(
                glm::mix(transform().position(), target, std::clamp(lerpValue * t, 0.0f, 1.0f)));
            transform().SetEulerAngles(glm::vec3(PitchForHeight(craftAt.y), 0.0f, 0.0f));
            StarsFollow();
            break;
        }
        case clJumper::GO_SPACE: {
            // The camera holds its position here and only turns, towards the ship model if there
            // is one and otherwise towards the craft.
            glm::vec3 look = craftAt;
            if (clFakePlayer* model = craft->fakePlayer.get()) {
                if (zx::SceneObject* ship = model->shipTransform.get()) {
                    look = ship->transform().position();
                }
            }
            transform().LookAt(look);
            skyHeight = std::max(skyHeight, look.y);
            StarsFollow();
            break;
        }
        // The remaining states leave the camera still, while the sky below keeps following the
        // craft's height.
        default:
            break;
    }
    ApplySky(skyHeight);
}
