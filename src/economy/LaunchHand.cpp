/*
 * Animates a hand through a throw and then moves it out of the scene. ThrowStone only starts the
 * root animation; the craft is released later, when the animation event handler
 * ANIM_EVENT_THROW_STONE runs, and that handler also sets the flag that lets Update carry the arm
 * away. Angle changes are a separate blend that Update advances alongside, on the same arm
 * transform.
 */
#include "economy/LaunchHand.h"

#include <algorithm>

#include "core/GameRegistry.h"
#include "core/Notification.h"
#include "economy/Economy.h"
#include "menus/MenuPosition.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

namespace {
constexpr float kLeaveWait = 0.5f;
constexpr float kLeaveBelowZ = -10.0f;
const glm::vec3 kLeaveVelocity{-12.0f, 0.0f, -10.0f};
}  // namespace

LaunchHand::LaunchHand()
    : GrabStickFront(zx::Animator::StringToHash("GrabStickFront")),
      Point(zx::Animator::StringToHash("Point")) {}

void LaunchHand::Start() {
    if (zx::Animator* sub = subAnimator.get()) {
        sub->SetTrigger(GrabStickFront);
    }
    if (zx::Animator* root = rootAnimator.get()) {
        root->SetInteger(kAnimState, kRootAnimIdle);
    }
    throwed = false;
    adjustingAngle = false;
    leavingScene = false;
    throwElapsedTime = 0.0f;
}

void LaunchHand::ThrowStone() {
    const Economy* idle = Economy::GetInstance();
    const float level = idle != nullptr ? static_cast<float>(idle->speedLevel) : 0.0f;
    if (zx::Animator* root = rootAnimator.get()) {
        // Playback speed runs from half to full with the speed level: level 0 gives 0.5, level 25
        // about 0.75, and from level 50 on the cap holds it at 1.0. Without an economy the level
        // counts as 0.
        root->speed = std::min(level / 49.75f, 1.0f) * 0.5f + 0.5f;
        root->SetInteger(kAnimState, kRootAnimThrow);
    }
    throwed = true;
}

// The argument is an offset from the present x angle, not an absolute angle. A call during a turn
// restarts the blend from where the arm is now.
void LaunchHand::AdjustHandAngle(float targetAngle_) {
    currentAngle = handAndArm != nullptr ? handAndArm->localEulerAngles().x : 0.0f;
    targetAngle = currentAngle + targetAngle_;
    adjustAngleInterpolationValue = 0.0f;
    adjustingAngle = true;
}

void LaunchHand::HideHand() {
    if (MenuPosition* p = handPivot.get()) {
        p->SpringToHiddenPosition(0.0f);
    }
}

void LaunchHand::ShowHand() {
    if (MenuPosition* p = handPivot.get()) {
        p->SpringToShowingPosition(0.0f);
    }
}

void LaunchHand::ANIM_EVENT_THROW_STONE() {
    if (zx::Animator* root = rootAnimator.get()) {
        // Back to the idle value, so the throw state is not still requested once the stone has
        // left.
        root->SetInteger(kAnimState, kRootAnimIdle);
    }
    if (RunEngine* engine = GameRegistry::engine.script()) {
        if (PlayerCraft* craft = engine->jumper.get()) {
            craft->Fly();
        }
    }
    // Set even when no engine or craft was found, so the hand leaves in either case.
    leavingScene = true;
}

void LaunchHand::ANIM_EVENT_THROW_STONE_POINT() {
    if (zx::Animator* sub = subAnimator.get()) {
        sub->SetTrigger(Point);
    }
}

void LaunchHand::ANIM_EVENT_RESET_IDLE_SUB_ANIM() {
    if (zx::Animator* sub = subAnimator.get()) {
        sub->SetTrigger(GrabStickFront);
    }
}

void LaunchHand::Update() {
    const float dt = zx::Time::deltaTime;
    if (debugThrow) {
        // Cleared before the throw, so setting the flag once gives one throw.
        debugThrow = false;
        ThrowStone();
    }
    if (adjustingAngle && handAndArm != nullptr) {
        // Half a unit per second, so a turn takes two seconds whatever its size; the cap at 1
        // makes it end on the target and clears the flag below.
        adjustAngleInterpolationValue = std::min(adjustAngleInterpolationValue + dt * 0.5f, 1.0f);
        glm::vec3 e = handAndArm->localEulerAngles();
        e.x = currentAngle + (targetAngle - currentAngle) * adjustAngleInterpolationValue;
        handAndArm->SetLocalEulerAngles(e);
        adjustingAngle = adjustAngleInterpolationValue < 1.0f;
    }
    if (leavingScene && handAndArm != nullptr) {
        throwElapsedTime += dt;
        // The arm rests for half a second after the release, then moves in world space. Once its z
        // drops below -10 the whole object is switched off, which ends the motion.
        if (throwElapsedTime > kLeaveWait) {
            handAndArm->SetPosition(handAndArm->position() + kLeaveVelocity * dt);
            if (handAndArm->position().z < kLeaveBelowZ) {
                gameObject().SetActive(false);
            }
        }
    }
}

const zx::MessageTable* LaunchHand::GetMessageTable() const {
    // The keys are the names the events are sent by, so renaming a handler means keeping its
    // string in step with the sender.
    static const zx::MessageTable table = zx::MakeMessageTable<LaunchHand, Notification>(
        nullptr, {{"ANIM_EVENT_THROW_STONE", &LaunchHand::ANIM_EVENT_THROW_STONE},
                  {"ANIM_EVENT_THROW_STONE_POINT", &LaunchHand::ANIM_EVENT_THROW_STONE_POINT},
                  {"ANIM_EVENT_RESET_IDLE_SUB_ANIM", &LaunchHand::ANIM_EVENT_RESET_IDLE_SUB_ANIM}});
    return &table;
}
