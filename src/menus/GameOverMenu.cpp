/*
 * Runs the end-of-run results screen, counting score, best score and money up to their totals one
 * after another. Start saves the profile, reads the figures and seeds the counters. Update then
 * waits for the panel to settle, alternates between setting up a field and counting it, and ends
 * idle. Independently of the counting, it enables the buttons once no menu transition or press is
 * in progress. Each button handler first jumps the counting to its end, then leaves through the
 * menu manager and game flow or opens the leaderboard.
 */
#include "menus/GameOverMenu.h"

#include "core/GameFlow.h"
#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "core/SceneHelpers.h"
#include "menus/MenuManager.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "profile/ProfileManager.h"
#include "services/LeaderboardService.h"
#include "util/LocStrings.h"

namespace {
// Registering and unregistering walk this one list, so they cannot drift apart. A name added here
// also needs a handler in GetMessageTable.
constexpr NotificationName kObserved[] = {Ntf::NTF_GO_MENU_BTN, Ntf::NTF_TRY_AGAIN_BTN,
                                          Ntf::NTF_GAME_CENTER};
}  // namespace

void GameOverMenu::Start() {
    for (auto& button : buttonsToActivateArray) {
        if (button) {
            // Buttons start dead, and EnableButtonsWhenFree turns them on later, so a press
            // carried over from the run cannot trigger one.
            button->SetInputEnabled(false);
        }
    }
    hasEnabledButton = false;
    if (dataDesc[kDvLevelScore]) {
        dataDesc[kDvLevelScore]->text = LocStrings::Get(LocStrings::kLstSubGameOverDescScore);
    }
    if (dataDesc[kDvTotalScore]) {
        dataDesc[kDvTotalScore]->text = LocStrings::Get(LocStrings::kLstSubGameOverDescBest);
    }
    int64_t money = 0;
    if (ProfileManager* profile = GameRegistry::profileManager.get()) {
        profile->SaveData();
        profile->GetScore(score.previous, score.current, score.best, score.newBest);
        money = profile->GetShopTokens();
    }
    // The order must match the field indices: best sits at kDvTotalScore and money at
    // kDvTotalStars, as the seeding below assumes.
    dataTargetValues = {score.current, score.best, money};
    for (int32_t field = 0; field < kDataFieldCount; ++field) {
        dataBufferValues[static_cast<size_t>(field)] = 0;
        if (dataValues[static_cast<size_t>(field)]) {
            dataValues[static_cast<size_t>(field)]->text = "0";
        }
    }
    // The best starts from the previous best only when this run beat it; the money
    // starts where it is, so both complete on their first step otherwise.
    dataBufferValues[kDvTotalScore] = score.newBest ? score.previous : score.best;
    dataBufferValues[kDvTotalStars] = money;
    // Replaces the "0" written by the loop, since these two fields may start from a value other
    // than zero.
    ShowValue(kDvTotalScore);
    ShowValue(kDvTotalStars);
    currentState = kStateWaitStopMoving;
}

void GameOverMenu::ShowValue(int32_t field) {
    if (zx::TextMesh* text = dataValues[static_cast<size_t>(field)].get()) {
        text->text = SceneHelpers::FormatValue(dataBufferValues[static_cast<size_t>(field)]);
    }
}

void GameOverMenu::Update() {
    switch (currentState) {
        case kStateWaitStopMoving:
            // Without a pivot there is nothing to wait for, and counting starts at once.
            if (!mainPivot || mainPivot->IsIdle()) {
                // One before the first field, because the setup step increments before it looks.
                currentFieldIndex = -1;
                currentState = kStateSetupNextBangField;
            }
            break;
        case kStateSetupNextBangField: {
            // Fields with a zero target are passed over and get no animation: targets of 500, 0
            // and 20 count fields 0 and 2 only. The bound is tested first, so the array is not
            // read past its end.
            do {
                ++currentFieldIndex;
            } while (currentFieldIndex < kDataFieldCount &&
                     dataTargetValues[static_cast<size_t>(currentFieldIndex)] == 0);
            if (currentFieldIndex >= kDataFieldCount) {
                currentState = kStateBangOver;
                break;
            }
            const auto i = static_cast<size_t>(currentFieldIndex);
            if (descScalers[i]) {
                descScalers[i]->ScaleIn(false);
            }
            if (valueScalers[i]) {
                valueScalers[i]->ScaleIn(false);
            }
            const int64_t target = dataTargetValues[i];
            // Whole-number division, kept at 1 or more so that small targets still advance. If the
            // step count were 20, a target of 50 would add 2 at a time and take 25 steps from
            // zero, while a target of 7 would take 7.
            currentFieldIncrementAmmount =
                target < kIncrementStepsPerField ? 1 : target / kIncrementStepsPerField;
            incrementElapsedTime = 0.0f;
            currentState = kStateBangField;
            break;
        }
        case kStateBangField: {
            const auto i = static_cast<size_t>(currentFieldIndex);
            incrementElapsedTime += zx::Time::deltaTime;
            if (incrementElapsedTime > kIncrementDelayPerStep) {
                // Reset to zero rather than reduced by the delay, so a long frame yields one step
                // and the count never catches up in a burst.
                incrementElapsedTime = 0.0f;
                dataBufferValues[i] += currentFieldIncrementAmmount;
                // The increment need not divide the target. Counting to 51 by 2 reaches 52 and is
                // pulled back to 51, and the text is refreshed only afterwards, so the overshoot
                // is not shown.
                if (dataBufferValues[i] >= dataTargetValues[i]) {
                    dataBufferValues[i] = dataTargetValues[i];
                    if (descScalers[i]) {
                        descScalers[i]->ScaleOut(false);
                    }
                    if (valueScalers[i]) {
                        valueScalers[i]->SetScaledOut();
                    }
                    currentState = kStateSetupNextBangField;
                }
                ShowValue(currentFieldIndex);
            }
            break;
        }
        case kStateBangOver:
            currentState = kStateIdle;
            break;
        default:
            break;
    }
    // Called in every state, so the player can leave without waiting for the counting to finish.
    EnableButtonsWhenFree();
}

void GameOverMenu::EnableButtonsWhenFree() {
    if (hasEnabledButton) {
        return;
    }
    MenuManager* menus = MenuManager::GetInstance();
    // With no menu manager there is no transition to wait for, so this counts as idle.
    const bool menuIdle = menus == nullptr || menus->IsMenuIdle();
    // A finger or mouse button still held from before could otherwise act on a button the moment
    // it comes alive.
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
    // Makes this a one-time step; otherwise the next update would undo the disabling done in
    // OnGoMenuBtn.
    hasEnabledButton = true;
}

void GameOverMenu::CutTheCrap() {
    // Once idle, the figures are final, so a repeated call does not replay the scale-out.
    if (currentState == kStateIdle) {
        return;
    }
    // Stops Update from counting further. The loop then finishes all fields, including those not
    // yet started, so this works from any earlier state.
    currentState = kStateIdle;
    for (size_t i = 0; i < kDataFieldCount; ++i) {
        if (descScalers[i]) {
            descScalers[i]->ScaleOut(false);
        }
        if (valueScalers[i]) {
            valueScalers[i]->SetScaledOut();
        }
        dataBufferValues[i] = dataTargetValues[i];
        ShowValue(static_cast<int32_t>(i));
    }
}

void GameOverMenu::SpringInComponents() {
    if (mainPivot) {
        mainPivot->SpringToShowingPosition(0.0f);
    }
}

void GameOverMenu::SpringOutComponents() {
    if (mainPivot) {
        mainPivot->SpringToHiddenPosition(0.0f);
    }
}

void GameOverMenu::RegisterObservers() {
    for (NotificationName name : kObserved) {
        NotificationBus::AddObserver(this, name);
    }
}

void GameOverMenu::UnRegisterObservers() {
    for (NotificationName name : kObserved) {
        NotificationBus::RemoveObserver(this, name);
    }
}

void GameOverMenu::OnGoMenuBtn() {
    // Keeps a second press from sending the request again while the menu is on its way out.
    for (auto& button : buttonsToActivateArray) {
        if (button) {
            button->SetInputEnabled(false);
        }
    }
    CutTheCrap();
    if (MenuManager* menus = MenuManager::GetInstance()) {
        // The menu and the flow are looked up separately, so a missing one does not hold back the
        // other.
        menus->RequestClearMenu();
    }
    if (GameFlow* flow = GameRegistry::gameManager.get()) {
        flow->EventGameOverBtMainMenu();
    }
}

void GameOverMenu::OnTryAgainBtn() {
    CutTheCrap();
    if (MenuManager* menus = MenuManager::GetInstance()) {
        menus->RequestClearMenu();
    }
    if (GameFlow* flow = GameRegistry::gameManager.get()) {
        flow->EventGameOverBtPlayAgain();
    }
}

void GameOverMenu::OnGameCenter() {
    // This handler does not clear the menu, so the results stay up with their final figures.
    CutTheCrap();
    LeaderboardService::Instance().ShowLeaderboard();
}

const zx::MessageTable* GameOverMenu::GetMessageTable() const {
    using S = GameOverMenu;
    // Built once and shared by all instances; it holds handlers for the same three names that
    // kObserved registers.
    static const zx::MessageTable table =
        MakeNotificationTable<S>(nullptr, {{Ntf::NTF_GO_MENU_BTN, &S::OnGoMenuBtn},
                                           {Ntf::NTF_TRY_AGAIN_BTN, &S::OnTryAgainBtn},
                                           {Ntf::NTF_GAME_CENTER, &S::OnGameCenter}});
    return &table;
}
