/*
 * Runs the launch panel as a state machine: Enter waits for the panel to arrive, Idle sweeps the
 * needle, Locked sends the panel away, and Exit waits until it is gone and then launches the
 * craft. A touch does not change the state itself. Its notification only sets
 * touchDownRequestFlag, which Update consumes while in Idle. Init has to register the observer
 * before touches can arrive, and Finish or OnDestroy removes it.
 */
#include "run/LaunchMeter.h"

#include "core/GameDefs.h"
#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "economy/Tutorial.h"
#include "economy/UpgradePanel.h"
#include "menus/MenuManager.h"
#include "menus/MenuPosition.h"
#include "menus/MenuTouch.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "popups/PopupManager.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "run/RunSound.h"

namespace {

// Null when no run engine is registered, so callers have to test the result.
RunEngine* Engine() {
    return GameRegistry::engine.script();
}

UpgradePanel* RunInterface() {
    RunEngine* engine = Engine();
    return engine != nullptr ? engine->theInterface.get() : nullptr;
}

}  // namespace

void LaunchMeter::Init() {
    // observing_ keeps the registration single: a second Init adds nothing, and OnDestroy after
    // Finish removes nothing.
    if (!observing_) {
        NotificationBus::AddObserver(this, kNtfTouchDown);
        observing_ = true;
    }
}

void LaunchMeter::Finish() {
    if (observing_) {
        NotificationBus::RemoveObserver(this, kNtfTouchDown);
        observing_ = false;
    }
}

void LaunchMeter::OnDestroy() {
    Finish();
}

void LaunchMeter::OnBtnPrecisionTouchDown(const Notification& /*n*/) {
    if (tutorialInputLocked) {
        return;
    }
    // Input goes off with the first touch, so a second tap cannot come in before Update has dealt
    // with this one.
    SetInput(false);
    touchDownRequestFlag = true;
}

void LaunchMeter::IdleStateHide() {
    // Outside Idle the state machine moves the panel itself and waits on its position in Enter and
    // Exit, so hiding it from here would disturb those waits.
    if (currentState != Idle) {
        return;
    }
    if (MenuPosition* pivot = pcPivot.get()) {
        pivot->SpringToHiddenPosition(0.0f);
    }
    SetInput(false);
}

void LaunchMeter::IdleStateShow() {
    if (currentState != Idle) {
        return;
    }
    if (MenuPosition* pivot = pcPivot.get()) {
        pivot->SpringToShowingPosition(0.0f);
    }
    SetInput(true);
}

void LaunchMeter::TutorialSetInputEnabled(bool state) {
    // The lock is kept apart from the touch areas because Enter switches those on whenever the
    // panel arrives. While it is set, the touch handler and KeyTapped still refuse taps.
    tutorialInputLocked = !state;
    SetInput(state);
}

void LaunchMeter::SetInput(bool state) {
    for (MenuTouch* input : {tcInput.get(), tcTapArea.get()}) {
        if (input != nullptr) {
            input->SetInputEnabled(state);
        }
    }
}

void LaunchMeter::Start() {
    activeStage = 0;
    interpolator = Interpolator(1.0f, 0.0f, 0.0f, true);
    // The debug launch skips the panel altogether: SetupStage never runs and Done is final, as
    // Update has no case for it.
    if (debugInstaFire) {
        currentState = Done;
        Launch();
        return;
    }
    SetupStage();
    currentState = Enter;
}

void LaunchMeter::SetupStage() {
    // A request left over from the previous stage would fire this one as soon as it reached Idle.
    touchDownRequestFlag = false;
    SetInput(false);
    // The remainder keeps the index inside the three labels and colours; a stage of 4 would show
    // entry 1.
    const size_t stage = static_cast<size_t>(activeStage) % kStageStrings.size();
    if (zx::TextMesh* label = txtDesc.get()) {
        label->text = kStageStrings[stage];
    }
    if (zx::SpriteRenderer* tab = srDescTab.get()) {
        tab->color = colorStage[stage];
    }
    if (MenuPosition* pivot = pcPivot.get()) {
        pivot->SpringToShowingPosition(0.0f);
    }
    // The needle stays hidden at its lower end until Enter has seen the panel arrive.
    if (trNeedle != nullptr) {
        trNeedle->gameObject().SetActive(false);
        trNeedle->SetLocalPosition(needleMin);
    }
    interpolator.Reset();
}

bool LaunchMeter::KeyTapped() const {
    if (!zx::Input::GetKeyDown(zx::Key::Space) && !zx::Input::GetKeyDown(zx::Key::Return)) {
        return false;
    }
    const MenuTouch* input = tcInput.get();
    // SetInput(false) blocks the keys too, so a key pressed while the panel slides does nothing.
    if (input == nullptr || !input->isInputEnabled || tutorialInputLocked) {
        return false;
    }
    if (const MenuManager* menus = MenuManager::GetInstance()) {
        if (menus->activeSubMenuIndex != MenuManager::kSubIdxNone || !menus->IsMenuIdle()) {
            return false;
        }
        if (const PopupManager* popups = menus->popupManager.get()) {
            if (!popups->popupList.empty()) {
                return false;
            }
        }
    }
    return true;
}

void LaunchMeter::Launch() {
    RunEngine* engine = Engine();
    if (engine != nullptr) {
        // Fly comes first because it writes maxPowerTime to the upgrade panel, which is shown
        // below as the progress view.
        if (PlayerCraft* craft = engine->jumper.get()) {
            craft->Fly();
        }
    }
    if (UpgradePanel* ui = RunInterface()) {
        ui->HideIdleInterface();
        if (!debugInstaFire) {
            ui->ShowProgressInterface();
        }
    }
}

void LaunchMeter::Update() {
    MenuPosition* pivot = pcPivot.get();
    switch (currentState) {
        case Enter:
            // Without a pivot there is nothing to wait for, so the stage goes on at once.
            if (pivot == nullptr || pivot->IsNearEnough()) {
                SetInput(true);
                interpolator.Start();
                if (trNeedle != nullptr) {
                    trNeedle->gameObject().SetActive(true);
                }
                currentState = Idle;
            }
            break;
        case Idle: {
            if (!touchDownRequestFlag && observing_ && KeyTapped()) {
                // The same path as a finger on the panel: its touch-down notification.
                NotificationBus::PostNotification(this, kNtfTouchDown);
            }
            const float v = interpolator.value();
            // Auto-fire waits for the needle to pass the middle of its sweep, between 0.49 and
            // 0.51.
            const bool autoFire = debugAutoFire && v > 0.49f && v < 0.51f;
            // The needle moves only while nothing has fired, so it stays where the touch caught
            // it.
            if (!touchDownRequestFlag && !autoFire) {
                interpolator.Process();
                if (trNeedle != nullptr) {
                    trNeedle->SetLocalPosition(needleMin +
                                               (needleMax - needleMin) * interpolator.value());
                }
                break;
            }
            touchDownRequestFlag = false;
            if (UpgradePanel* ui = RunInterface()) {
                ui->SpringOutMotivatorIfActive();
            }
            runsound::Play(GameDefs::kSoundClickTap);
            Tutorial::HideStageHand();
            currentState = Locked;
            break;
        }
        case Locked:
            // Locked lasts a single Update: the panel is told to hide here, and Exit first tests
            // its position on the next one.
            if (pivot != nullptr) {
                pivot->SnapToHiddenPosition();
            }
            currentState = Exit;
            break;
        case Exit:
            if (pivot == nullptr || pivot->IsNearEnough()) {
                // With kStageCount at 1, the first stage raises activeStage from 0 to 1 and
                // launches. A larger count would bring the panel back with the next label.
                activeStage += 1;
                if (activeStage >= kStageCount) {
                    Launch();
                    currentState = Done;
                } else {
                    SetupStage();
                    currentState = Enter;
                }
            }
            break;
        default:
            break;
    }
}

const zx::MessageTable* LaunchMeter::GetMessageTable() const {
    // Built on the first call and shared by all meters, so the returned pointer stays valid.
    static const zx::MessageTable table = MakeNotificationTable<LaunchMeter>(
        nullptr, {{kNtfTouchDown, &LaunchMeter::OnBtnPrecisionTouchDown}});
    return &table;
}
