#pragma once
// The main menu (slot 0): play, the sound toggle, the settings button and the
// player's hoarded and profit statistics.

#include <memory>

#include "core/Notification.h"
#include "menus/Menu.h"
#include "menus/MenuPosition.h"
#include "menus/ReplayButtons.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Texture.h"

class MainMenu : public Menu {
public:
    zx::Ref<MenuPosition> mainPivot;
    zx::Ref<MenuPosition> topPivot;
    zx::Ref<MenuPosition> topRightPivot;
    zx::Ref<zx::SpriteRenderer> srSoundIcon;
    std::shared_ptr<zx::Texture> sprSoundOn;
    std::shared_ptr<zx::Texture> sprSoundOff;
    zx::Ref<zx::TextMesh> txtHoardedCount;
    zx::Ref<zx::TextMesh> txtProfitMade;
    ReplayButtons replayButtons;

    /// Sound and music both flip and are saved; a click confirms sound coming on.
    static void ToggleAudio();
    /// The sound manager's sound flag; true without a sound manager.
    static bool SoundOn();

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;

    void OnBtnPlay(const Notification& n);
    void OnBtnSound(const Notification& n);
    void OnBtnSettings(const Notification& n);
    void OnBtnWatchBest(const Notification& n);
    void OnBtnWatchLast(const Notification& n);
    const zx::MessageTable* GetMessageTable() const override;

    void Start() override;

private:
    void RefreshSoundIcon();
};
