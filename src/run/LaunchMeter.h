#pragma once
// The launch meter shown before every run: a panel slides in with a labelled
// tab and a needle sweeping along a gauge. A touch stops it, the panel slides
// out and only then is the craft launched. Where the needle stood does not
// matter: the launch is always the same. On a desktop, Space or Enter taps
// the panel.

#include <array>
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/Notification.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "util/Interpolator.h"

class MenuPosition;
class MenuTouch;
namespace zx {
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace zx

class LaunchMeter : public zx::Component {
public:
    static constexpr int32_t kStageStrength = 0;
    static constexpr int32_t kStageSpeed = 1;
    static constexpr int32_t kStageSkipping = 2;
    static constexpr int32_t kStageCount = 1;

    enum State : int32_t { Idle = 0, Locked = 1, Exit = 2, Enter = 3, Done = 333 };

    static constexpr NotificationName kNtfTouchDown = Ntf::NTF_BTN_PRECISION_TOUCH_DOWN;

    std::array<std::string, 3> kStageStrings{"STRENGTH", "SPEED", "SKIPPING"};
    zx::Ref<MenuPosition> pcPivot;
    zx::Ref<MenuTouch> tcInput;
    /// The rest of the launch screen that takes the tap, from the top edge down to the
    /// upgrade panel: a thumb anywhere there launches. Enabled with `tcInput`.
    zx::Ref<MenuTouch> tcTapArea;
    zx::Ref<zx::SpriteRenderer> srDescTab;
    zx::Ref<zx::TextMesh> txtDesc;
    std::array<glm::vec4, 3> colorStage{glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
    zx::Transform* trNeedle = nullptr;
    glm::vec3 needleMin{0.0f};
    glm::vec3 needleMax{0.0f};
    bool debugAutoFire = false;
    bool debugInstaFire = false;
    int32_t currentState = Enter;
    int32_t activeStage = 0;
    bool touchDownRequestFlag = false;
    Interpolator interpolator;
    bool tutorialInputLocked = false;

    virtual void Init();
    virtual void Finish();
    void OnBtnPrecisionTouchDown(const Notification& n);
    void IdleStateHide();
    void IdleStateShow();
    void TutorialSetInputEnabled(bool state);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const zx::MessageTable* GetMessageTable() const override;

private:
    void SetupStage();
    /// Space or Enter went down and a finger could reach the panel now: its touch
    /// area takes input and no menu or popup lies in front of it.
    bool KeyTapped() const;
    void SetInput(bool state);
    void Launch();
    bool observing_ = false;
};
