/*
 * Runs a tap-to-stop meter in stages and launches the craft after the last one. Update steps a
 * state machine: ENTER waits for the panel to arrive, IDLE sweeps the needle until a tap, LOCKED
 * hides the panel, and EXIT sets up the next stage or launches. Taps come in as a touch-down
 * notification that only raises touchDownRequestFlag, which IDLE consumes. Init has to register
 * the observer before any tap can count.
 */
#include "run/clPrecision.h"

#include "core/clGameDefs.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "economy/clInterface.h"
#include "economy/clTutorial.h"
#include "menus/clMenuManager.h"
#include "menus/clMenuPositionComponent.h"
#include "menus/clMenuTouchComponent.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "popups/clPopupManager.h"
#include "run/RunSound.h"
#include "run/clEngine.h"
#include "run/clJumper.h"

namespace {

clEngine* Engine() {
    return clGameRefs::pEngine.script();
}

clInterface* RunInterface() {
    clEngine* engine = Engine();
    return engine != nullptr ? engine->theInterface.get() : nullptr;
}

}  // namespace

void clPrecision::Init() {
    // The flag keeps a repeated Init from registering twice, and lets Finish run again from
    // OnDestroy without a second removal.
    if (!observing_) {
        clNotificationCenter::AddObserver(this, cNTF_TOUCH_DOWN);
        observing_ = true;
    }
}

void clPrecision::Finish() {
    if (observing_) {
        clNotificationCenter::RemoveObserver(this, cNTF_TOUCH_DOWN);
        observing_ = false;
    }
}

void clPrecision::OnDestroy() {
    Finish();
}

void clPrecision::NTF_BTN_PRECISION_TOUCH_DOWN(const clNotification& /*n*/) {
    if (tutorialInputLocked) {
        return;
    }
    // Input goes off at once so the panel takes no second touch; the state change itself waits for
    // Update.
    SetInput(false);
    touchDownRequestFlag = true;
}

void clPrecision::IdleStateHide() {
    // Hiding and showing apply only in IDLE, because ENTER and EXIT wait on the pivot's position
    // to move on.
    if (currentState != IDLE) {
        return;
    }
    if (clMenuPositionComponent* pivot = pcPivot.get()) {
        pivot->SpringToHiddenPosition(0.0f);
    }
    SetInput(false);
}

void clPrecision::IdleStateShow() {
    if (currentState != IDLE) {
        return;
    }
    if (clMenuPositionComponent* pivot = pcPivot.get()) {
        pivot->SpringToShowingPosition(0.0f);
    }
    SetInput(true);
}

void clPrecision::TutorialSetInputEnabled(bool state) {
    // The lock is kept apart from the input component, since SetInput(true) from ENTER or
    // IdleStateShow would otherwise undo it. The touch handler and KeyTapped both check it.
    tutorialInputLocked = !state;
    SetInput(state);
}

void clPrecision::SetInput(bool state) {
    if (clMenuTouchComponent* input = tcInput.get()) {
        input->SetInputEnabled(state);
    }
}

void clPrecision::Start() {
    activeStage = 0;
    interpolator = clInterpolator(1.0f, 0.0f, 0.0f, true);
    if (DEBUG_instaFire) {
        // With DONE set, Update does nothing more, so the stages are skipped entirely.
        currentState = DONE;
        Launch();
        return;
    }
    SetupStage();
    currentState = ENTER;
}

void clPrecision::SetupStage() {
    touchDownRequestFlag = false;
    SetInput(false);
    // The modulo wraps the text when there are more stages than strings: with 3 strings, stage 4
    // shows entry 1. colorStage shares this index, so it needs at least as many entries.
    const size_t stage = static_cast<size_t>(activeStage) % cSTAGE_STRINGS.size();
    if (zx::TextMesh* label = txtDesc.get()) {
        label->text = cSTAGE_STRINGS[stage];
    }
    if (zx::SpriteRenderer* tab = srDescTab.get()) {
        tab->color = colorStage[stage];
    }
    if (clMenuPositionComponent* pivot = pcPivot.get()) {
        pivot->SpringToShowingPosition(0.0f);
    }
    if (trNeedle != nullptr) {
        trNeedle->gameObject().SetActive(false);
        trNeedle->SetLocalPosition(needleMin);
    }
    interpolator.reset();
}

bool clPrecision::KeyTapped() const {
    if (!zx::Input::GetKeyDown(zx::Key::Space) && !zx::Input::GetKeyDown(zx::Key::Return)) {
        return false;
    }
    const clMenuTouchComponent* input = tcInput.get();
    // A key counts only where a finger would: the panel takes input, no submenu or popup is open
    // and the menu is idle. Without a menu manager, the menu checks are skipped.
    if (input == nullptr || !input->isInputEnabled || tutorialInputLocked) {
        return false;
    }
    if (const clMenuManager* menus = clMenuManager::GetInstance()) {
        if (menus->activeSubMenuIndex != clMenuManager::SUB_IDX_NONE || !menus->IsMenuIdle()) {
            return false;
        }
        if (const clPopupManager* popups = menus->pPopupManager.get()) {
            if (!popups->popupList.empty()) {
                return false;
            }
        }
    }
    return true;
}

void clPrecision::Launch() {
    clEngine* engine = Engine();
    if (engine != nullptr) {
        if (clJumper* craft = engine->jumper.get()) {
            craft->Fly();
        }
    }
    if (clInterface* ui = RunInterface()) {
        ui->HideIdleInterface();
        if (!DEBUG_instaFire) {
            ui->ShowProgressInterface();
        }
    }
}

void clPrecision::Update() {
    clMenuPositionComponent* pivot = pcPivot.get();
    switch (currentState) {
        case ENTER:
            // A missing pivot counts as arrived, so the stages still advance without a panel.
            if (pivot == nullptr || pivot->IsNearEnough()) {
                SetInput(true);
                interpolator.start();
                if (trNeedle != nullptr) {
                    trNeedle->gameObject().SetActive(true);
                }
                currentState = IDLE;
            }
            break;
        case IDLE: {
            if (!touchDownRequestFlag && observing_ && KeyTapped()) {
                // The same path as a finger on the panel: its touch-down notification.
                clNotificationCenter::PostNotification(this, cNTF_TOUCH_DOWN);
            }
            const float v = interpolator.value();
            // The value is sampled once per frame, so a step from 0.48 to 0.52 passes the window
            // without firing.
            const bool autoFire = DEBUG_autoFire && v > 0.49f && v < 0.51f;
            if (!touchDownRequestFlag && !autoFire) {
                interpolator.process();
                if (trNeedle != nullptr) {
                    // A value of 0.25 puts the needle a quarter of the way from needleMin to
                    // needleMax. A frame that accepts a tap skips this, leaving the needle where
                    // it was last drawn.
                    trNeedle->SetLocalPosition(needleMin +
                                               (needleMax - needleMin) * interpolator.value());
                }
                break;
            }
            touchDownRequestFlag = false;
            if (clInterface* ui = RunInterface()) {
                ui->SpringOutMotivatorIfActive();
            }
            runsound::Play(clGameDefs::cSOUND_CLICK_TAP);
            clTutorial::HideStageHand();
            currentState = LOCKED;
            break;
        }
        case LOCKED:
            if (pivot != nullptr) {
                pivot->SnapToHiddenPosition();
            }
            currentState = EXIT;
            break;
        case EXIT:
            if (pivot == nullptr || pivot->IsNearEnough()) {
                activeStage += 1;
                // Stages count from 0, so with a STAGE_COUNT of 3 the exits of stages 0 and 1 set
                // up another and the exit of stage 2 launches.
                if (activeStage >= STAGE_COUNT) {
                    Launch();
                    currentState = DONE;
                } else {
                    SetupStage();
                    currentState = ENTER;
                }
            }
            break;
        default:
            break;
    }
}

const zx::MessageTable* clPrecision::GetMessageTable() const {
    static const zx::MessageTable table = MakeNotificationTable<clPrecision>(
        nullptr, {{cNTF_TOUCH_DOWN, &clPrecision::NTF_BTN_PRECISION_TOUCH_DOWN}});
    return &table;
}
