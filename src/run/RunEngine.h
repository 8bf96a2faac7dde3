#pragma once
// Drives one run. Once a frame it steps, in this order, the craft, the object
// factory, the dispenser and the ladder; it watches the idle economy's
// game-over trigger and closes the run; it can freeze the run for a menu or an
// event (the manage state); and it owns the process-wide scroll factor that
// scales the scrolling world, with a short slow-motion dip.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

class ObjectFactory;
class Ladder;
class PlayerCraft;
class ObjectDispenser;
class LaunchMeter;
class UpgradePanel;

class RunEngine : public zx::Component {
public:
    // Engine states.
    static constexpr int32_t kStateDead = -1;      ///< the run is over; the world keeps moving
    static constexpr int32_t kStateInit = 0;       ///< initialise the run's parts next frame
    static constexpr int32_t kStateStartGame = 1;  ///< one frame of grace
    static constexpr int32_t kStateIdle = 2;       ///< the run is playing
    static constexpr int32_t kStateManage = 3;     ///< frozen for a menu or an event

    // Manage actions.
    static constexpr int32_t kManageActionNone = -1;
    static constexpr int32_t kManageActionMenu = 0;
    static constexpr int32_t kManageActionEvent = 1;

    bool switchedOn = false;
    zx::Ref<ObjectFactory> enemyFactory;  ///< set in the run template
    zx::Ref<Ladder> maestro;
    zx::Ref<PlayerCraft> jumper;
    zx::Ref<ObjectDispenser> enemyDispenser;
    zx::Ref<LaunchMeter> precision;
    zx::Ref<UpgradePanel> theInterface;
    int32_t currentState = kStateInit;
    static constexpr float kDefaultScrollFactor = 1.0f;
    /// Scales the frame time of the ladder's steps, the road and the interpolators that follow it.
    static float scrollFactor;
    float scrollFactorBackup = 1.0f;
    int32_t slowMotionState = -1;  ///< -1 idle, 0 dipping, 1 recovering
    float slowMotionElapsedTime = 0.0f;
    bool allowScrollFactorManipulator = false;  ///< debug: force the scroll factor every frame
    float scrollFactorManipulator = 1.0f;
    bool requestStateManageFlag = false;
    int32_t lauchManageStateAction = kManageActionNone;
    bool dumData = false;  ///< debug: write the "ENGINE: " lines

    void Enabled(bool enabled) { switchedOn = enabled; }
    /// Only in STATE_IDLE: the run freezes at the end of this frame's step.
    void RequestManageState(int32_t requestedAction);
    void EnterManageState();
    /// Called by whoever closes the menu or event.
    void ReturnFromManageState();
    void FinishObjects();
    void DoSlowMotion();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SlowMotionStep(float dt);
};
