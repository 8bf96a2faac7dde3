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
    static constexpr int32_t kDvLevelScore = 0;
    static constexpr int32_t kDvTotalScore = 1;
    static constexpr int32_t kDvTotalStars = 2;
    static constexpr int32_t kDataFieldCount = 3;
    static constexpr int32_t kIncrementStepsPerField = 5;
    static constexpr float kIncrementDelayPerStep = 0.016f;
    static constexpr int32_t kStateWaitStopMoving = 0;
    static constexpr int32_t kStateSetupNextBangField = 1;
    static constexpr int32_t kStateBangField = 2;
    static constexpr int32_t kStateBangOver = 30;
    static constexpr int32_t kStateIdle = 40;

    struct Score {
        int32_t previous = 0;
        int32_t current = 0;
        int32_t best = 0;
        bool newBest = false;
    };

    std::array<zx::Ref<zx::TextMesh>, kDataFieldCount> dataDesc;
    std::array<zx::Ref<zx::TextMesh>, kDataFieldCount> dataValues;
    /// Scalers of each field's label and value, where present.
    std::array<zx::Ref<MenuScaler>, kDataFieldCount> descScalers;
    std::array<zx::Ref<MenuScaler>, kDataFieldCount> valueScalers;
    int32_t currentState = kStateWaitStopMoving;
    int32_t currentFieldIndex = -1;
    bool hasEnabledButton = false;
    zx::Ref<MenuPosition> mainPivot;
    std::vector<zx::Ref<MenuTouch>> buttonsToActivateArray;
    Score score;
    // Money is 64-bit: a 32-bit count would wrap for a rich player.
    std::array<int64_t, kDataFieldCount> dataTargetValues{};
    std::array<int64_t, kDataFieldCount> dataBufferValues{};
    int64_t currentFieldIncrementAmmount = 0;
    float incrementElapsedTime = 0.0f;

    /// Every field shows its final value at once.
    void CutTheCrap();

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;

    void OnGoMenuBtn();
    void OnTryAgainBtn();
    void OnGameCenter();
    const zx::MessageTable* GetMessageTable() const override;

    void Start() override;
    void Update() override;

private:
    void ShowValue(int32_t field);
    void EnableButtonsWhenFree();
};
