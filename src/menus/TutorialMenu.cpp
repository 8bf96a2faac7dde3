/*
 * Shows the tutorial panel and ends the tutorial on the go button's notification, handing over to
 * GameFlow's play-again event. The handler gets through only while the observer is registered and
 * isDone is unset.
 */
#include "menus/TutorialMenu.h"

#include "core/GameFlow.h"
#include "core/GameRegistry.h"
#include "core/NotificationBus.h"

namespace {
constexpr NotificationName kGo = Ntf::NTF_GO_GAME_BTN;
}  // namespace

void TutorialMenu::SpringInComponents() {
    if (mainPivot) {
        mainPivot->SpringToShowingPosition(0.0f);
    }
}

void TutorialMenu::SpringOutComponents() {
    if (mainPivot) {
        // Hides at once, with no spring movement.
        mainPivot->SnapToHiddenPosition();
    }
}

void TutorialMenu::RegisterObservers() {
    NotificationBus::AddObserver(this, kGo);
}

void TutorialMenu::UnRegisterObservers() {
    NotificationBus::RemoveObserver(this, kGo);
}

void TutorialMenu::OnGoGameBtn() {
    // A second press must not start another game.
    if (isDone) {
        return;
    }
    isDone = true;
    if (zx::Animation* animation = tutorialAnimator.get()) {
        // Zero speed freezes the animation at its current pose.
        animation->speed = 0.0f;
    }
    if (GameFlow* flow = GameRegistry::gameManager.get()) {
        flow->EventGameOverBtPlayAgain();
    }
}

const zx::MessageTable* TutorialMenu::GetMessageTable() const {
    // Built on the first call and shared by every instance.
    static const zx::MessageTable table =
        MakeNotificationTable<TutorialMenu>(nullptr, {{kGo, &TutorialMenu::OnGoGameBtn}});
    return &table;
}
