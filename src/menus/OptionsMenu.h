/*
 * Ties each option button to one handler and keeps the little state the handlers share: a press
 * count and a flag for leaving. The pivot, icon renderers and legal text are references that the
 * code tests before use, so a scene may leave them empty. The debug handlers only pass fixed
 * amounts to StepLevels and AddMoney, which do the work and refresh the run's panel.
 */
#pragma once
// The options (slot 1): sound, vibration, tutorial reset, leaderboard and the
// developer steps for levels and money. Ten sound presses in a row open the
// hidden debug popup.

#include <cstdint>
#include <memory>
#include <string>

#include "core/Notification.h"
#include "menus/Menu.h"
#include "menus/MenuPosition.h"
#include "menus/ReplayButtons.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Texture.h"

class OptionsMenu : public Menu {
public:
    static constexpr int32_t kCheatPresses = 10;
    static constexpr const char* kLegalNotice = "Zantorix. All rights reserved.";
    static constexpr const char* kTutorialResetMessage =
        "the tutorial will show\nnext time you play";

    // Raised by sound presses and tutorial resets; Start, the leaderboard button and the opening
    // of the debug popup set it to 0.
    int32_t cheatCount = 0;
    zx::Ref<MenuPosition> mainPivot;
    zx::Ref<zx::SpriteRenderer> srSoundIcon;
    std::shared_ptr<zx::Texture> sprSoundOn;
    std::shared_ptr<zx::Texture> sprSoundOff;
    zx::Ref<zx::SpriteRenderer> srHapticIcon;
    std::shared_ptr<zx::Texture> sprHapticOn;
    std::shared_ptr<zx::Texture> sprHapticOff;
    zx::Ref<zx::TextMesh> txtLegal;
    // True once a back press is accepted; the handlers that test it then return without acting.
    bool willExit = false;
    ReplayButtons replayButtons;

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;
    // The message table ties this same name to OnBackBtnPressed.
    NotificationName BackButtonNotification() const override { return Ntf::NTF_BACK_BTN_PRESSED; }

    void OnBackBtnPressed();
    void OnBtnSound();
    void OnBtnHaptic();
    void OnResetTutorialBtn();
    void OnBtnGameCenter();
    void OnHyperCache();
    void OnBtnWatchBest();
    void OnBtnWatchLast();
    void OnBtnShareReplay();
    /// Moves all four upgrade levels by `step`, each kept within 0..199.
    void StepLevels(int32_t step);
    void AddMoney(int64_t amount);
    void OnDbgLvlUp() { StepLevels(1); }
    void OnDbgLvlDn() { StepLevels(-1); }
    void OnDbgLvlUp5() { StepLevels(5); }
    void OnDbgLvlDn5() { StepLevels(-5); }
    void OnDbgMoney1000() { AddMoney(1000); }
    void OnDbgMoney10k() { AddMoney(10000); }
    void OnDbgMoney100k() { AddMoney(100000); }
    void OnDbgMoney1m() { AddMoney(1000000); }
    const zx::MessageTable* GetMessageTable() const override;

    void Start() override;

private:
    void RefreshIcons();
    // Static because it finds the panel through GameRegistry and needs nothing from the menu.
    static void RefreshRunInterface();
};
