/*
 * Runs the results screen: it counts score, best and money up one after another and answers three
 * buttons. Start saves the profile, fills the target and buffer arrays, which share one index per
 * field, and leaves the state machine waiting for the main pivot. Update then alternates between
 * setting a field up and counting it until none is left. Independently of the count, it enables
 * the buttons once the menu is idle and no finger is down. Each button handler calls CutTheCrap,
 * which jumps to the final values.
 */
#include "menus/clSubGameOver.h"

#include "core/clGameManager.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "menus/clMenuManager.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "profile/clProfileManager.h"
#include "services/clGameCenterWrapper.h"
#include "util/clAuxFunctions.h"
#include "util/clLocStrings.h"

namespace {
// Both observer methods loop over this list, so they stay matched; a name added here also needs a
// row in GetMessageTable.
constexpr NotificationName kObserved[] = {Ntf::NTF_GO_MENU_BTN, Ntf::NTF_TRY_AGAIN_BTN,
                                          Ntf::NTF_GAME_CENTER};
}  // namespace

void clSubGameOver::Start() {
    for (auto& button : buttonsToActivateArray) {
        if (button) {
            // Input stays off until EnableButtonsWhenFree, so a touch still held from before
            // cannot press a button.
            button->SetInputEnabled(false);
        }
    }
    hasEnabledButton = false;
    if (pDataDesc[DV_LEVEL_SCORE]) {
        pDataDesc[DV_LEVEL_SCORE]->text =
            clLocStrings::Get(clLocStrings::cLST_SUB_GAME_OVER_DESC_SCORE);
    }
    if (pDataDesc[DV_TOTAL_SCORE]) {
        pDataDesc[DV_TOTAL_SCORE]->text =
            clLocStrings::Get(clLocStrings::cLST_SUB_GAME_OVER_DESC_BEST);
    }
    int64_t money = 0;
    // Without a profile, pScore keeps what it held and money stays 0.
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
        profile->mSaveData();
        profile->mGetScore(pScore.pPrevious, pScore.pCurrent, pScore.pBest, pScore.pNewBest);
        money = profile->mGetShopTokens();
    }
    // The order must follow the DV_ indices, because targets, buffers, texts and scalers are all
    // read with the same field number.
    dataTargetValues = {pScore.pCurrent, pScore.pBest, money};
    for (int32_t field = 0; field < DATA_FIELD_COUNT; ++field) {
        dataBufferValues[static_cast<size_t>(field)] = 0;
        if (pDataValues[static_cast<size_t>(field)]) {
            pDataValues[static_cast<size_t>(field)]->text = "0";
        }
    }
    // The best starts from the previous best only when this run beat it; the money
    // starts where it is, so both complete on their first step otherwise.
    dataBufferValues[DV_TOTAL_SCORE] = pScore.pNewBest ? pScore.pPrevious : pScore.pBest;
    dataBufferValues[DV_TOTAL_STARS] = money;
    ShowValue(DV_TOTAL_SCORE);
    ShowValue(DV_TOTAL_STARS);
    currentState = STATE_WAIT_STOP_MOVING;
}

void clSubGameOver::ShowValue(int32_t field) {
    if (zx::TextMesh* text = pDataValues[static_cast<size_t>(field)].get()) {
        text->text = clAuxFunctions::mFormatValue(dataBufferValues[static_cast<size_t>(field)]);
    }
}

void clSubGameOver::Update() {
    switch (currentState) {
        case STATE_WAIT_STOP_MOVING:
            // A missing pivot counts as idle; otherwise the count would never start.
            if (!pMainPivot || pMainPivot->IsIdle()) {
                // The next state increments before it tests, so -1 makes field 0 the first
                // candidate.
                currentFieldIndex = -1;
                currentState = STATE_SETUP_NEXT_BANG_FIELD;
            }
            break;
        case STATE_SETUP_NEXT_BANG_FIELD: {
            // Fields with a target of 0 are passed over without any scaling. Targets of 1200, 0
            // and 50 visit index 0, then index 2.
            do {
                ++currentFieldIndex;
            } while (currentFieldIndex < DATA_FIELD_COUNT &&
                     dataTargetValues[static_cast<size_t>(currentFieldIndex)] == 0);
            if (currentFieldIndex >= DATA_FIELD_COUNT) {
                currentState = STATE_BANG_OVER;
                break;
            }
            const auto i = static_cast<size_t>(currentFieldIndex);
            if (pDescScalers[i]) {
                pDescScalers[i]->ScaleIn(false);
            }
            if (pValueScalers[i]) {
                pValueScalers[i]->ScaleIn(false);
            }
            const int64_t target = dataTargetValues[i];
            // A target below the step count advances by 1, since the integer division would give 0
            // and the count would never end. The step is a share of the whole target, so a best
            // that starts from a positive previous best takes fewer steps.
            currentFieldIncrementAmmount =
                target < INCREMENT_STEPS_PER_FIELD ? 1 : target / INCREMENT_STEPS_PER_FIELD;
            incrementElapsedTime = 0.0f;
            currentState = STATE_BANG_FIELD;
            break;
        }
        case STATE_BANG_FIELD: {
            const auto i = static_cast<size_t>(currentFieldIndex);
            incrementElapsedTime += zx::Time::deltaTime;
            if (incrementElapsedTime > INCREMENT_DELAY_PER_STEP) {
                // The remainder is dropped and at most one step is taken per frame, so a low frame
                // rate makes the count slower, not coarser.
                incrementElapsedTime = 0.0f;
                dataBufferValues[i] += currentFieldIncrementAmmount;
                // A step can pass the target and is cut back to it: with a step of 10 and a target
                // of 1045, 1040 becomes 1050 and then 1045.
                if (dataBufferValues[i] >= dataTargetValues[i]) {
                    dataBufferValues[i] = dataTargetValues[i];
                    if (pDescScalers[i]) {
                        pDescScalers[i]->ScaleOut(false);
                    }
                    if (pValueScalers[i]) {
                        pValueScalers[i]->SetScaledOut();
                    }
                    currentState = STATE_SETUP_NEXT_BANG_FIELD;
                }
                // Drawn after the cut, so the last text shown is the exact target.
                ShowValue(currentFieldIndex);
            }
            break;
        }
        case STATE_BANG_OVER:
            currentState = STATE_IDLE;
            break;
        default:
            break;
    }
    // Called in every state, so the buttons may come on while the values are still counting; a
    // press then finds a count to cut short.
    EnableButtonsWhenFree();
}

void clSubGameOver::EnableButtonsWhenFree() {
    // Works as a latch: once the buttons have been enabled, a later frame does not undo the
    // disabling in NTF_GO_MENU_BTN.
    if (hasEnabledButton) {
        return;
    }
    clMenuManager* menus = clMenuManager::GetInstance();
    // With no menu manager there is no transition to wait for, so the menu counts as idle.
    const bool menuIdle = menus == nullptr || menus->IsMenuIdle();
    // The mouse button is consulted only on desktop devices; elsewhere the touch count alone
    // decides.
    const bool fingerDown = zx::Input::touchCount() > 0 ||
                            (zx::Input::IsDesktopDevice() && zx::Input::GetMouseButton(0));
    if (!menuIdle || fingerDown) {
        return;
    }
    for (auto& button : buttonsToActivateArray) {
        if (button) {
            button->SetInputEnabled(true);
        }
    }
    hasEnabledButton = true;
}

void clSubGameOver::CutTheCrap() {
    // Idle means that the final values are already shown, so a second call must not replay the
    // scale-out.
    if (currentState == STATE_IDLE) {
        return;
    }
    currentState = STATE_IDLE;
    // Covers every field, including those the count has not reached or would have skipped.
    for (size_t i = 0; i < DATA_FIELD_COUNT; ++i) {
        if (pDescScalers[i]) {
            pDescScalers[i]->ScaleOut(false);
        }
        if (pValueScalers[i]) {
            pValueScalers[i]->SetScaledOut();
        }
        dataBufferValues[i] = dataTargetValues[i];
        ShowValue(static_cast<int32_t>(i));
    }
}

void clSubGameOver::SpringInComponents() {
    if (pMainPivot) {
        pMainPivot->SpringToShowingPosition(0.0f);
    }
}

void clSubGameOver::SpringOutComponents() {
    if (pMainPivot) {
        pMainPivot->SpringToHiddenPosition(0.0f);
    }
}

void clSubGameOver::RegisterObservers() {
    for (NotificationName name : kObserved) {
        clNotificationCenter::AddObserver(this, name);
    }
}

void clSubGameOver::UnRegisterObservers() {
    for (NotificationName name : kObserved) {
        clNotificationCenter::RemoveObserver(this, name);
    }
}

void clSubGameOver::NTF_GO_MENU_BTN() {
    // Input goes off first so that the button cannot be pressed again while the menu is leaving.
    for (auto& button : buttonsToActivateArray) {
        if (button) {
            button->SetInputEnabled(false);
        }
    }
    CutTheCrap();
    if (clMenuManager* menus = clMenuManager::GetInstance()) {
        menus->RequestClearMenu();
    }
    if (clGameManager* flow = clGameRefs::pGameManager.get()) {
        flow->mEventGameOverBtMainMenu();
    }
}

void clSubGameOver::NTF_TRY_AGAIN_BTN() {
    CutTheCrap();
    if (clMenuManager* menus = clMenuManager::GetInstance()) {
        menus->RequestClearMenu();
    }
    if (clGameManager* flow = clGameRefs::pGameManager.get()) {
        flow->mEventGameOverBtPlayAgain();
    }
}

// The screen stays open behind the leaderboard: the count is finished, but no menu change is
// requested.
void clSubGameOver::NTF_GAME_CENTER() {
    CutTheCrap();
    clGameCenterWrapper::get_pInstance().mShowLeaderboard();
}

const zx::MessageTable* clSubGameOver::GetMessageTable() const {
    using S = clSubGameOver;
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid for every instance.
    static const zx::MessageTable table =
        MakeNotificationTable<S>(nullptr, {{Ntf::NTF_GO_MENU_BTN, &S::NTF_GO_MENU_BTN},
                                           {Ntf::NTF_TRY_AGAIN_BTN, &S::NTF_TRY_AGAIN_BTN},
                                           {Ntf::NTF_GAME_CENTER, &S::NTF_GAME_CENTER}});
    return &table;
}
