/*
 * Owns the frame order of a run and is where clJumper finds its fellow parts. One Update performs
 * one state's work, going from STATE_INIT through an empty STATE_START_GAME frame to STATE_IDLE,
 * where the parts are stepped. From there the run either moves to STATE_DEAD on the idle manager's
 * trigger, or freezes in STATE_MANAGE until ReturnFromManageState is called. The scroll factor is
 * static and outlives one engine, so Start puts it back to the default for a new run.
 */
#include "run/clEngine.h"

#include "core/clGameData.h"
#include "core/clGameManager.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "economy/clIdleManager.h"
#include "economy/clInterface.h"
#include "menus/clMenuManager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "profile/clProfileManager.h"
#include "run/clJumper.h"
#include "run/clPrecision.h"
#include "spawn/clEnemyDispenser.h"
#include "spawn/clEnemyFactory.h"
#include "spawn/clMaestro.h"

float clEngine::scrollFactor = clEngine::DEFAULT_SCROLL_FACTOR;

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

void clEngine::Awake() {
    currentState = STATE_INIT;
}

void clEngine::Start() {
    requestStateManageFlag = false;
    pEnabled = true;
    lauchManageStateAction = MANAGE_ACTION_NONE;
    scrollFactor = DEFAULT_SCROLL_FACTOR;
    slowMotionState = -1;
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
        bestScore = static_cast<float>(profile->mGetScoreBest());
    }
}

void clEngine::Update() {
    // The debug value is written ahead of the pause test; a slow-motion step later in the same
    // Update can still change it until the next frame.
    if (allowScrollFactorManipulator) {
        scrollFactor = scrollFactorManipulator;
    }
    if (!pEnabled || clGameData::pGame.pPaused) {
        return;
    }
    const float dt = zx::Time::deltaTime;
    switch (currentState) {
        case STATE_INIT:
            Call(enemyFactory, &clEnemyFactory::Init);
            // clJumper::Init copies the enemyFactory and precision refs from this engine, so both
            // must be set before this frame. It does not need those parts to be initialised.
            Call(jumper, &clJumper::Init);
            Call(precision, &clPrecision::Init);
            Call(enemyDispenser, &clEnemyDispenser::Init);
            Call(maestro, &clMaestro::Init);
            Call(theInterface, &clInterface::Init);
            Call(maestro, &clMaestro::Process);
            Call(enemyDispenser, &clEnemyDispenser::StartPatternMode);
            currentState = STATE_START_GAME;
            break;

        case STATE_START_GAME:
            currentState = STATE_IDLE;
            break;

        case STATE_IDLE: {
            Call(jumper, &clJumper::Process);
            Call(enemyFactory, &clEnemyFactory::Process);
            Call(enemyDispenser, &clEnemyDispenser::Process);
            Call(maestro, &clMaestro::Process);
            SlowMotionStep(dt);
            clIdleManager* idle = clIdleManager::GetInstance();
            if (idle != nullptr && idle->triggerGameOver) {
                if (dumData) {
                    zx::Log::Line("ENGINE: GAME OVER!");
                }
                // Finish comes before the flow is told, so the parts have closed by the time the
                // game-over event runs. The break below skips the freeze request, which STATE_DEAD
                // does not look at.
                FinishObjects();
                currentState = STATE_DEAD;
                if (zx::SceneObject* hud = clGameRefs::pHUD.pObject.get()) {
                    hud->SetActive(false);
                }
                if (clGameManager* flow = clGameRefs::pGameManager.get()) {
                    flow->mEventPlayerGameOver();
                }
                break;
            }
            if (requestStateManageFlag) {
                EnterManageState();
            }
            break;
        }

        case STATE_DEAD:
            // clJumper can go on here because its steps fetch the idle manager afresh instead of
            // using the refs its Finish clears.
            Call(jumper, &clJumper::Process);
            Call(enemyFactory, &clEnemyFactory::Process);
            Call(enemyDispenser, &clEnemyDispenser::Process);
            SlowMotionStep(dt);
            break;

        // Nothing is stepped and the slow-motion timer stands still, so a dip resumes where it
        // stopped.
        case STATE_MANAGE:
        default:
            break;
    }
}

void clEngine::RequestManageState(int32_t requestedAction) {
    if (currentState != STATE_IDLE) {
        return;
    }
    requestStateManageFlag = true;
    // Kept until the next accepted request, since ReturnFromManageState needs it to undo the right
    // action.
    lauchManageStateAction = requestedAction;
}

// The pause is posted before the menu is asked for, and on return the unpause comes after the menu
// is cleared, so the two methods mirror each other.
void clEngine::EnterManageState() {
    requestStateManageFlag = false;
    clNotificationCenter::PostNotification(this, Ntf::NTF_GLB_PAUSE_ANIMATIONS);
    if (lauchManageStateAction == MANAGE_ACTION_EVENT) {
        if (dumData) {
            zx::Log::Line("ENGINE: entered MANAGE_ACTION_EVENT");
        }
    } else if (lauchManageStateAction == MANAGE_ACTION_MENU) {
        if (clMenuManager* menus = clMenuManager::GetInstance()) {
            menus->RequestMenuIndex(clMenuManager::SUB_IDX_PAUSE);
        }
    }
    currentState = STATE_MANAGE;
}

void clEngine::ReturnFromManageState() {
    if (lauchManageStateAction == MANAGE_ACTION_EVENT) {
        if (dumData) {
            zx::Log::Line("ENGINE: exited MANAGE_ACTION_EVENT");
        }
    } else if (lauchManageStateAction == MANAGE_ACTION_MENU) {
        if (clMenuManager* menus = clMenuManager::GetInstance()) {
            menus->RequestClearMenu();
        }
    }
    clNotificationCenter::PostNotification(this, Ntf::NTF_GLB_UNPAUSE_ANIMATIONS);
    currentState = STATE_IDLE;
}

void clEngine::FinishObjects() {
    Call(jumper, &clJumper::Finish);
    Call(enemyDispenser, &clEnemyDispenser::Finish);
    Call(enemyFactory, &clEnemyFactory::Finish);
    Call(maestro, &clMaestro::Finish);
    Call(precision, &clPrecision::Finish);
    Call(theInterface, &clInterface::Finish);
}

void clEngine::DoSlowMotion() {
    scrollFactorBackup = scrollFactor;
    scrollFactor = 0.0f;
    slowMotionState = 0;
    slowMotionElapsedTime = 0.0f;
}

void clEngine::SlowMotionStep(float dt) {
    switch (slowMotionState) {
        // With dt = 0.016 the factor goes from 0 to -1.6 and is raised to 0.2. The hold is counted
        // in frame time that the scroll factor does not scale, so the dip does not stretch itself.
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
