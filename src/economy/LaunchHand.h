#pragma once
// The hand that holds the craft on a stick before a launch. Its throw plays
// only when its debug flag asks for it; the launch itself belongs to the meter.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

class MenuPosition;
namespace zx {
class Animator;
class Transform;
}  // namespace zx

class LaunchHand : public zx::Component {
public:
    static constexpr const char* kAnimState = "pAnimState";
    static constexpr int32_t kRootAnimIdle = 0;
    static constexpr int32_t kRootAnimThrow = 1;

    int32_t GrabStickFront = 0;
    int32_t Point = 0;
    float targetAngle = 0.0f;
    float currentAngle = 0.0f;
    bool adjustingAngle = false;
    bool leavingScene = false;
    float throwElapsedTime = 0.0f;
    float adjustAngleInterpolationValue = 0.0f;
    zx::Ref<zx::Animator> rootAnimator;
    zx::Ref<zx::Animator> subAnimator;
    zx::Transform* handAndArm = nullptr;
    zx::Ref<MenuPosition> handPivot;
    bool debugThrow = false;
    bool throwed = false;

    LaunchHand();

    void ThrowStone();
    void AdjustHandAngle(float targetAngle_);
    void HideHand();
    void ShowHand();
    void ANIM_EVENT_THROW_STONE();
    void ANIM_EVENT_THROW_STONE_POINT();
    void ANIM_EVENT_RESET_IDLE_SUB_ANIM();
    const zx::MessageTable* GetMessageTable() const override;

    void Start() override;
    void Update() override;
};
