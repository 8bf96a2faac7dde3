/*
 * Runs a state machine from the frame update: the first active update initialises the parts, the
 * second passes without stepping them, and from the third on the run is played. Requests to freeze
 * are only noted when they arrive and take effect after the parts have stepped, so no part misses
 * a frame that the others had. A game over finishes the parts once and moves to the dead state,
 * which still steps some of them. The slow-motion dip advances only in the playing and dead
 * states, so a freeze suspends it and it resumes where it stopped.
 */
#include "run/RunEngine.h"

#include "core/GameFlow.h"
#include "core/GameRegistry.h"
#include "core/GameState.h"
#include "core/NotificationBus.h"
#include "economy/Economy.h"
#include "economy/UpgradePanel.h"
#include "menus/MenuManager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "run/LaunchMeter.h"
#include "run/PlayerCraft.h"
#include "spawn/Ladder.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"

float RunEngine::scrollFactor = RunEngine::kDefaultScrollFactor;

namespace {

// The parts come from the run template; a template without one is logged by
// its builder, and the engine then simply steps the parts it has.
template <class T, class Method>
void Call(const zx::Ref<T>& part, Method method) {
    if (T* p = part.get()) {
        (p->*method)();
    }
}

}  // namespace

void RunEngine::Awake() {
    currentState = kStateInit;
}

void RunEngine::Start() {
    requestStateManageFlag = false;
    switchedOn = true;
    lauchManageStateAction = kManageActionNone;
    // The factor is static and outlives the engine, so without this reset a value left by an
    // earlier run would carry over.
    scrollFactor = kDefaultScrollFactor;
    slowMotionState = -1;
}

// The debug override is applied before the early return, so it holds even while the engine is
// switched off or paused.
void RunEngine::Update() {
    if (allowScrollFactorManipulator) {
        scrollFactor = scrollFactorManipulator;
    }
    if (!switchedOn || GameState::game.paused) {
        return;
    }
    const float dt = zx::Time::deltaTime;
    switch (currentState) {
        case kStateInit:
            Call(enemyFactory, &ObjectFactory::Init);
            Call(jumper, &PlayerCraft::Init);
            Call(precision, &LaunchMeter::Init);
            Call(enemyDispenser, &ObjectDispenser::Init);
            Call(maestro, &Ladder::Init);
            Call(theInterface, &UpgradePanel::Init);
            Call(maestro, &Ladder::Process);
            Call(enemyDispenser, &ObjectDispenser::StartPatternMode);
            currentState = kStateStartGame;
            break;

        case kStateStartGame:
            currentState = kStateIdle;
            break;

        case kStateIdle: {
            Call(jumper, &PlayerCraft::Process);
            Call(enemyFactory, &ObjectFactory::Process);
            Call(enemyDispenser, &ObjectDispenser::Process);
            Call(maestro, &Ladder::Process);
            SlowMotionStep(dt);
            Economy* idle = Economy::GetInstance();
            // Tested before the freeze request: when both fall in one frame the run ends and no
            // menu is opened. Leaving kStateIdle also keeps this block from running again on the
            // next frame.
            if (idle != nullptr && idle->triggerGameOver) {
                if (dumData) {
                    zx::Log::Line("ENGINE: GAME OVER!");
                }
                FinishObjects();
                currentState = kStateDead;
                if (zx::SceneObject* hud = GameRegistry::hud.object.get()) {
                    hud->SetActive(false);
                }
                if (GameFlow* flow = GameRegistry::gameManager.get()) {
                    flow->EventPlayerGameOver();
                }
                break;
            }
            if (requestStateManageFlag) {
                EnterManageState();
            }
            break;
        }

        case kStateDead:
            // The ladder is left out here, so it takes no further steps once the run is over.
            Call(jumper, &PlayerCraft::Process);
            Call(enemyFactory, &ObjectFactory::Process);
            Call(enemyDispenser, &ObjectDispenser::Process);
            SlowMotionStep(dt);
            break;

        case kStateManage:
        default:
            break;
    }
}

// Outside kStateIdle the request is dropped, not queued. A second request before the freeze
// replaces the action of the first.
void RunEngine::RequestManageState(int32_t requestedAction) {
    if (currentState != kStateIdle) {
        return;
    }
    requestStateManageFlag = true;
    lauchManageStateAction = requestedAction;
}

void RunEngine::EnterManageState() {
    // Cleared on entry, or the run would freeze again in the first frame after the return. The
    // action stays set because ReturnFromManageState reads it to choose what to close.
    requestStateManageFlag = false;
    NotificationBus::PostNotification(this, Ntf::NTF_GLB_PAUSE_ANIMATIONS);
    if (lauchManageStateAction == kManageActionEvent) {
        if (dumData) {
            zx::Log::Line("ENGINE: entered MANAGE_ACTION_EVENT");
        }
    } else if (lauchManageStateAction == kManageActionMenu) {
        if (MenuManager* menus = MenuManager::GetInstance()) {
            menus->RequestMenuIndex(MenuManager::kSubIdxPause);
        }
    }
    currentState = kStateManage;
}

// Call this only from kStateManage: it sets kStateIdle whatever the current state is.
void RunEngine::ReturnFromManageState() {
    if (lauchManageStateAction == kManageActionEvent) {
        if (dumData) {
            zx::Log::Line("ENGINE: exited MANAGE_ACTION_EVENT");
        }
    } else if (lauchManageStateAction == kManageActionMenu) {
        if (MenuManager* menus = MenuManager::GetInstance()) {
            menus->RequestClearMenu();
        }
    }
    NotificationBus::PostNotification(this, Ntf::NTF_GLB_UNPAUSE_ANIMATIONS);
    currentState = kStateIdle;
}

void RunEngine::FinishObjects() {
    Call(jumper, &PlayerCraft::Finish);
    Call(enemyDispenser, &ObjectDispenser::Finish);
    Call(enemyFactory, &ObjectFactory::Finish);
    Call(maestro, &Ladder::Finish);
    Call(precision, &LaunchMeter::Finish);
    Call(theInterface, &UpgradePanel::Finish);
}

void RunEngine::DoSlowMotion() {
    scrollFactorBackup = scrollFactor;
    // Zero lies below the 0.2 floor, so the next SlowMotionStep lifts it to exactly 0.2 whatever
    // the frame time.
    scrollFactor = 0.0f;
    slowMotionState = 0;
    slowMotionElapsedTime = 0.0f;
}

void RunEngine::SlowMotionStep(float dt) {
    switch (slowMotionState) {
        case 0:  // dipping: the factor drops to 0.2 at once and holds there for 0.4 s
            scrollFactor += dt * -100.0f;
            if (scrollFactor < 0.2f) {
                scrollFactor = 0.2f;
            }
            slowMotionElapsedTime += dt;
            if (slowMotionElapsedTime >= 0.4f) {
                slowMotionState = 1;
            }
            break;
        case 1:  // recovering at 5 per second
            // From 0.2 back to a saved factor of 1.0 takes 0.8 / 5 = 0.16 s; the clamp below
            // removes any overshoot from a long frame.
            scrollFactor += dt * 5.0f;
            if (scrollFactor >= scrollFactorBackup) {
                scrollFactor = scrollFactorBackup;
                slowMotionState = -1;
            }
            break;
        default:
            break;
    }
}
