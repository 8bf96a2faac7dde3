#pragma once
// The game-over screen (slot 2): the run's score, the best score and the money
// count up one field after the other; the buttons wake once the menu has come
// to rest and the finger that ended the run has lifted.

#include <array>
#include <cstdint>
#include <vector>

#include "core/Notification.h"
#include "menus/Menu.h"
#include "menus/MenuPosition.h"
#include "menus/MenuScaler.h"
#include "menus/MenuTouch.h"
#include "platform/Ref.h"
#include "platform/TextMesh.h"

class GameOverMenu : public Menu {
public:
    static constexpr int32_t DV_LEVEL_SCORE = 0;
    static constexpr int32_t DV_TOTAL_SCORE = 1;
    static constexpr int32_t DV_TOTAL_STARS = 2;
    static constexpr int32_t DATA_FIELD_COUNT = 3;
    static constexpr int32_t INCREMENT_STEPS_PER_FIELD = 5;
    static constexpr float INCREMENT_DELAY_PER_STEP = 0.016f;
    static constexpr int32_t STATE_WAIT_STOP_MOVING = 0;
    static constexpr int32_t STATE_SETUP_NEXT_BANG_FIELD = 1;
    static constexpr int32_t STATE_BANG_FIELD = 2;
    static constexpr int32_t STATE_BANG_OVER = 30;
    static constexpr int32_t STATE_IDLE = 40;

    struct Score {
        int32_t pPrevious = 0;
        int32_t pCurrent = 0;
        int32_t pBest = 0;
        bool pNewBest = false;
    };

    std::array<zx::Ref<zx::TextMesh>, DATA_FIELD_COUNT> dataDesc;
    std::array<zx::Ref<zx::TextMesh>, DATA_FIELD_COUNT> dataValues;
    /// Scalers of each field's label and value, where present.
    std::array<zx::Ref<MenuScaler>, DATA_FIELD_COUNT> descScalers;
    std::array<zx::Ref<MenuScaler>, DATA_FIELD_COUNT> valueScalers;
    int32_t currentState = STATE_WAIT_STOP_MOVING;
    int32_t currentFieldIndex = -1;
    bool hasEnabledButton = false;
    zx::Ref<MenuPosition> mainPivot;
    std::vector<zx::Ref<MenuTouch>> buttonsToActivateArray;
    Score pScore;
    // Money is 64-bit: a 32-bit count would wrap for a rich player.
    std::array<int64_t, DATA_FIELD_COUNT> dataTargetValues{};
    std::array<int64_t, DATA_FIELD_COUNT> dataBufferValues{};
    int64_t currentFieldIncrementAmmount = 0;
    float incrementElapsedTime = 0.0f;

    /// Every field shows its final value at once.
    void CutTheCrap();

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;

    void NTF_GO_MENU_BTN();
    void NTF_TRY_AGAIN_BTN();
    void NTF_GAME_CENTER();
    const zx::MessageTable* GetMessageTable() const override;

    void Start() override;
    void Update() override;

private:
    void ShowValue(int32_t field);
    void EnableButtonsWhenFree();
};
