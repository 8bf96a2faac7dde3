/*
 * Update places the model under the physics craft and runs three timers: the idle pose cycle, a
 * repeat of the run parameters, and the laser's lifetime. Run ends the idle cycle by setting
 * runStarted, so the two do not compete for the same animator parameter. ShootLaser stores a world
 * target that LateUpdate converts again while the laser is active.
 */
#include "run/CraftModel.h"

#include <algorithm>

#include "core/GameDefs.h"
#include "platform/Animator.h"
#include "platform/LineRenderer.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "run/PlayerCraft.h"
#include "run/RunSound.h"

void CraftModel::SetActive(const zx::Ref<zx::SceneObject>& o, bool on) {
    if (zx::SceneObject* obj = o.get()) {
        obj->SetActive(on);
    }
}

void CraftModel::Awake() {
    if (zx::LineRenderer* line = laser.get()) {
        line->gameObject().SetActive(false);
        if (line->positionCount() < 2) {
            line->SetPositionCount(2);
        }
        line->SetPosition(0, glm::vec3(0.0f));
        glm::vec3 origin(0.0f);
        if (zx::SceneObject* from = laserTransform.get()) {
            // This end point is provisional: ShootLaser aims the line again before showing it.
            origin = transform().InverseTransformPoint(from->transform().position());
        }
        line->SetPosition(1, origin);
    }
    HideAbductionBeam();
    HideExitLight();
    idleElapsedTime = 0.0f;
    idleAnimSet = false;
    runStarted = false;
}

void CraftModel::Run() {
    runStarted = true;
    runElapsedTime_ = 0.0f;
    if (zx::Animator* a = animator.get()) {
        a->SetFloat(kSpeed, 10.0f);
        a->SetInteger(kAnim, 1);
    }
    idleElapsedTime = 0.0f;
}

void CraftModel::SetTilt(float v) {
    if (zx::Animator* a = animator.get()) {
        // Input beyond 30 either way has no further effect: 20 gives 0.2, while 50 is held at 0.3.
        a->SetFloat(kBodyHorizontal, std::clamp(v * 0.01f, -0.3f, 0.3f));
    }
}

void CraftModel::ShootLaser(const glm::vec3& target) {
    laserTarget_ = target;
    if (zx::LineRenderer* line = laser.get()) {
        if (line->positionCount() < 2) {
            line->SetPositionCount(2);
        }
        line->SetPosition(0, glm::vec3(0.0f));
        // Aimed before the line is switched on, so it does not appear with its previous end point.
        // A shot during an active laser takes the new target and restarts the timer.
        AimLaser();
        line->gameObject().SetActive(true);
    }
    laserActive = true;
    laserElapsedTime = 0.0f;
    runsound::Play(GameDefs::kSoundLaserBeam);
}

void CraftModel::AimLaser() {
    if (zx::LineRenderer* line = laser.get()) {
        // The local result is valid only for the origin's current pose, so it must be recomputed
        // whenever the origin moves.
        zx::Transform& origin = laserTransform ? laserTransform->transform() : line->transform();
        line->SetPosition(1, origin.InverseTransformPoint(laserTarget_));
    }
}

void CraftModel::LateUpdate() {
    if (laserActive) {
        AimLaser();
    }
}

void CraftModel::Update() {
    const float dt = zx::Time::deltaTime;
    if (PlayerCraft* craft = jumper.get()) {
        // A craft at its default height puts the model at y = 0.
        transform().SetPosition(craft->transform().position() -
                                glm::vec3(0.0f, craft->defaultPlayerYpos, 0.0f));
    }
    if (!runStarted) {
        idleElapsedTime += dt;
        // One idle cycle: a random pose is chosen once at the start, the parameter is left alone
        // from 2 to 3 seconds, then held at 0 until the cycle restarts after 5. The test for 5
        // must precede the test for 3, which would otherwise hide it.
        if (idleElapsedTime < 2.0f) {
            if (!idleAnimSet) {
                idleAnimSet = true;
                if (zx::Animator* a = animator.get()) {
                    a->SetInteger(kAnim, 2 + zx::Random::Range(0, 4));
                }
            }
        } else if (idleElapsedTime > 5.0f) {
            idleElapsedTime = 0.0f;
            idleAnimSet = false;
        } else if (idleElapsedTime > 3.0f) {
            if (zx::Animator* a = animator.get()) {
                a->SetInteger(kAnim, 0);
            }
        }
    } else if (!makeSureIsRunningAnim) {
        runElapsedTime_ += dt;
        if (runElapsedTime_ >= 1.0f) {
            // Set before the second Run, so the parameters are repeated once and not every second.
            makeSureIsRunningAnim = true;
            Run();
        }
    }
    if (laserActive) {
        laserElapsedTime += dt;
        // With frames of 0.04 seconds, the fourth update reaches 0.16 and hides the line. Clearing
        // laserActive here also stops LateUpdate from aiming the reset end point.
        if (laserElapsedTime > kLaserSeconds) {
            laserActive = false;
            if (zx::LineRenderer* line = laser.get()) {
                line->gameObject().SetActive(false);
                line->SetPosition(1, glm::vec3(0.0f));
            }
        }
    }
}
