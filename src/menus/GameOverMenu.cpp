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
constexpr NotificationName kObserved[] = {Ntf::NTF_GO_MENU_BTN, Ntf::NTF_TRY_AGAIN_BTN,
                                          Ntf::NTF_GAME_CENTER};
}  // namespace

void GameOverMenu::Start() {
    for (auto& button : buttonsToActivateArray) {
        if (button) {
            button->SetInputEnabled(false);
        }
    }
    hasEnabledButton = false;
    if (dataDesc[DV_LEVEL_SCORE]) {
        dataDesc[DV_LEVEL_SCORE]->text = LocStrings::Get(LocStrings::kLstSubGameOverDescScore);
    }
    if (dataDesc[DV_TOTAL_SCORE]) {
        dataDesc[DV_TOTAL_SCORE]->text = LocStrings::Get(LocStrings::kLstSubGameOverDescBest);
    }
    int64_t money = 0;
    if (ProfileManager* profile = GameRegistry::profileManager.get()) {
        profile->mSaveData();
        profile->GetScore(pScore.pPrevious, pScore.pCurrent, pScore.pBest, pScore.pNewBest);
        money = profile->GetShopTokens();
    }
    dataTargetValues = {pScore.pCurrent, pScore.pBest, money};
    for (int32_t field = 0; field < DATA_FIELD_COUNT; ++field) {
        dataBufferValues[static_cast<size_t>(field)] = 0;
        if (dataValues[static_cast<size_t>(field)]) {
            dataValues[static_cast<size_t>(field)]->text = "0";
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

void GameOverMenu::ShowValue(int32_t field) {
    if (zx::TextMesh* text = dataValues[static_cast<size_t>(field)].get()) {
        text->text = SceneHelpers::FormatValue(dataBufferValues[static_cast<size_t>(field)]);
    }
}

void GameOverMenu::Update() {
    switch (currentState) {
        case STATE_WAIT_STOP_MOVING:
            if (!mainPivot || mainPivot->IsIdle()) {
                currentFieldIndex = -1;
                currentState = STATE_SETUP_NEXT_BANG_FIELD;
            }
            break;
        case STATE_SETUP_NEXT_BANG_FIELD: {
            do {
                ++currentFieldIndex;
            } while (currentFieldIndex < DATA_FIELD_COUNT &&
                     dataTargetValues[static_cast<size_t>(currentFieldIndex)] == 0);
            if (currentFieldIndex >= DATA_FIELD_COUNT) {
                currentState = STATE_BANG_OVER;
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
                incrementElapsedTime = 0.0f;
                dataBufferValues[i] += currentFieldIncrementAmmount;
                if (dataBufferValues[i] >= dataTargetValues[i]) {
                    dataBufferValues[i] = dataTargetValues[i];
                    if (descScalers[i]) {
                        descScalers[i]->ScaleOut(false);
                    }
                    if (valueScalers[i]) {
                        valueScalers[i]->SetScaledOut();
                    }
                    currentState = STATE_SETUP_NEXT_BANG_FIELD;
                }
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
    EnableButtonsWhenFree();
}

void GameOverMenu::EnableButtonsWhenFree() {
    if (hasEnabledButton) {
        return;
    }
    MenuManager* menus = MenuManager::GetInstance();
    const bool menuIdle = menus == nullptr || menus->IsMenuIdle();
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

void GameOverMenu::CutTheCrap() {
    if (currentState == STATE_IDLE) {
        return;
    }
    currentState = STATE_IDLE;
    for (size_t i = 0; i < DATA_FIELD_COUNT; ++i) {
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

void GameOverMenu::NTF_GO_MENU_BTN() {
    for (auto& button : buttonsToActivateArray) {
        if (button) {
            button->SetInputEnabled(false);
        }
    }
    CutTheCrap();
    if (MenuManager* menus = MenuManager::GetInstance()) {
        menus->RequestClearMenu();
    }
    if (GameFlow* flow = GameRegistry::gameManager.get()) {
        flow->EventGameOverBtMainMenu();
    }
}

void GameOverMenu::NTF_TRY_AGAIN_BTN() {
    CutTheCrap();
    if (MenuManager* menus = MenuManager::GetInstance()) {
        menus->RequestClearMenu();
    }
    if (GameFlow* flow = GameRegistry::gameManager.get()) {
        flow->EventGameOverBtPlayAgain();
    }
}

void GameOverMenu::NTF_GAME_CENTER() {
    CutTheCrap();
    LeaderboardService::get_pInstance().ShowLeaderboard();
}

const zx::MessageTable* GameOverMenu::GetMessageTable() const {
    using S = GameOverMenu;
    static const zx::MessageTable table =
        MakeNotificationTable<S>(nullptr, {{Ntf::NTF_GO_MENU_BTN, &S::NTF_GO_MENU_BTN},
                                           {Ntf::NTF_TRY_AGAIN_BTN, &S::NTF_TRY_AGAIN_BTN},
                                           {Ntf::NTF_GAME_CENTER, &S::NTF_GAME_CENTER}});
    return &table;
}
