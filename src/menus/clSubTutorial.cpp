/*
 * Shows the tutorial panel and turns the go button into a single request to start playing. The
 * observer methods subscribe to that button, and the handler freezes the tutorial animation before
 * passing control to the game manager.
 */
#include "menus/clSubTutorial.h"

#include "core/clGameManager.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"

namespace {
constexpr NotificationName kGo = Ntf::NTF_GO_GAME_BTN;
}  // namespace

void clSubTutorial::SpringInComponents() {
    if (pMainPivot) {
        pMainPivot->SpringToShowingPosition(0.0f);
    }
}

void clSubTutorial::SpringOutComponents() {
    if (pMainPivot) {
        pMainPivot->SnapToHiddenPosition();
    }
}

void clSubTutorial::RegisterObservers() {
    clNotificationCenter::AddObserver(this, kGo);
}

void clSubTutorial::UnRegisterObservers() {
    clNotificationCenter::RemoveObserver(this, kGo);
}

void clSubTutorial::NTF_GO_GAME_BTN() {
    // Only the first press counts; later ones would fire the play event again.
    if (isDone) {
        return;
    }
    isDone = true;
    if (zx::Animation* animation = tutorialAnimator.get()) {
        // Zero speed holds the animation on its current pose.
        animation->speed = 0.0f;
    }
    if (clGameManager* flow = clGameRefs::pGameManager.get()) {
        flow->mEventGameOverBtPlayAgain();
    }
}

const zx::MessageTable* clSubTutorial::GetMessageTable() const {
    static const zx::MessageTable table =
        MakeNotificationTable<clSubTutorial>(nullptr, {{kGo, &clSubTutorial::NTF_GO_GAME_BTN}});
    return &table;
}
