/*
 * Runs the main menu's buttons, sound icon and statistics. Start fills the screen once: it loads
 * the economy data, sets the icon and the two statistic texts, refreshes the map's explore level
 * and gets the music going. After that the menu is driven by notifications: RegisterObservers
 * subscribes to the button names, and the message table routes each one to its handler. The
 * handlers keep little state of their own and pass the work to the game flow, the menu manager,
 * the sound manager or the replay buttons.
 */
#include "menus/MainMenu.h"

#include "core/GameDefs.h"
#include "core/GameFlow.h"
#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "core/SceneHelpers.h"
#include "economy/Economy.h"
#include "menus/MapMenu.h"
#include "menus/MenuManager.h"
#include "platform/Log.h"
#include "profile/ProfileManager.h"
#include "sound/SoundManager.h"

namespace {
constexpr NotificationName kPlay = Ntf::NTF_BTN_PLAY;
constexpr NotificationName kSound = Ntf::NTF_BTN_SOUND;
constexpr NotificationName kSettings = Ntf::NTF_BTN_SETTINGS;
constexpr NotificationName kWatchBest = Ntf::NTF_BTN_WATCH_BEST;
constexpr NotificationName kWatchLast = Ntf::NTF_BTN_WATCH_LAST;
}  // namespace

bool MainMenu::SoundOn() {
    SoundManager* sound = GameRegistry::soundManager.get();
    return sound == nullptr || sound->GetSoundCapabilities();
}

void MainMenu::ToggleAudio() {
    SoundManager* sound = GameRegistry::soundManager.get();
    if (sound == nullptr) {
        return;
    }
    // Each flag flips from its own value, so the two need not agree: with sound on and music off,
    // one press gives sound off and music on.
    sound->SetSoundCapabilities(!sound->GetSoundCapabilities(), true);
    sound->SetMusicCapabilities(!sound->GetMusicCapabilities(), true);
    // Read after the flip, so this is the new state: the click is played only once sound is on
    // again.
    if (sound->GetSoundCapabilities()) {
        sound->PlaySound(GameDefs::kSoundClickTap);
    } else {
        sound->StopSound();
    }
}

void MainMenu::Start() {
    if (Economy* idle = Economy::GetInstance()) {
        idle->LoadData();
    }
    // A missing pivot is only logged; Start carries on, and the spring methods skip null pivots.
    if (!mainPivot) {
        zx::Log::Line("ERROR: Main Pivot is null");
    }
    RefreshSoundIcon();
    replayButtons.Refresh();
    if (ProfileManager* profile = GameRegistry::profileManager.get()) {
        if (zx::TextMesh* hoarded = txtHoardedCount.get()) {
            // Written only here, so a statistic that changes while the menu exists does not update
            // the text.
            hoarded->text = SceneHelpers::FormatValue(profile->data.stats.hoardedCount);
        }
        if (zx::TextMesh* profit = txtProfitMade.get()) {
            profit->text = SceneHelpers::FormatMoney(profile->data.stats.profitMade);
        }
    }
    MapMenu::StaticInit();
    if (SoundManager* sound = GameRegistry::soundManager.get()) {
        sound->PlaySound(GameDefs::kSoundIntro);
        // The menu has its own music; a run's reset stops whatever played.
        if (!sound->IsMusicPlaying()) {
            // Started only when nothing plays, so music already running is not restarted.
            sound->PlayMusic(GameDefs::kMusicDefault, true, 0);
        }
    }
}

void MainMenu::RefreshSoundIcon() {
    if (zx::SpriteRenderer* icon = srSoundIcon.get()) {
        icon->sprite = SoundOn() ? sprSoundOn : sprSoundOff;
    }
}

void MainMenu::SpringInComponents() {
    for (auto* pivot : {mainPivot.get(), topPivot.get(), topRightPivot.get()}) {
        if (pivot != nullptr) {
            pivot->SpringToShowingPosition(0.0f);
        }
    }
}

void MainMenu::SpringOutComponents() {
    for (auto* pivot : {mainPivot.get(), topPivot.get(), topRightPivot.get()}) {
        if (pivot != nullptr) {
            pivot->SpringToHiddenPosition(0.0f);
        }
    }
}

void MainMenu::RegisterObservers() {
    // UnRegisterObservers must list the same names, and the message table needs a handler for
    // each; a new button has to be added in all three places.
    for (NotificationName name : {kPlay, kSound, kSettings, kWatchBest, kWatchLast}) {
        NotificationBus::AddObserver(this, name);
    }
}

void MainMenu::UnRegisterObservers() {
    for (NotificationName name : {kPlay, kSound, kSettings, kWatchBest, kWatchLast}) {
        NotificationBus::RemoveObserver(this, name);
    }
}

void MainMenu::OnBtnPlay(const Notification& /*n*/) {
    if (GameFlow* flow = GameRegistry::gameManager.get()) {
        flow->EventMainMenuBtPlay();
    }
}

void MainMenu::OnBtnSound(const Notification& /*n*/) {
    ToggleAudio();
    // Must follow the toggle, since the icon is chosen from the flag it changes. ToggleAudio is
    // static and cannot reach this menu's icon itself.
    RefreshSoundIcon();
}

void MainMenu::OnBtnSettings(const Notification& /*n*/) {
    if (MenuManager* menus = MenuManager::GetInstance()) {
        menus->RequestMenuIndex(MenuManager::kSubIdxOptions);
    }
}

void MainMenu::OnBtnWatchBest(const Notification& /*n*/) {
    ReplayButtons::Watch(true);
}

void MainMenu::OnBtnWatchLast(const Notification& /*n*/) {
    ReplayButtons::Watch(false);
}

const zx::MessageTable* MainMenu::GetMessageTable() const {
    // Built on the first call and shared by every instance; it holds member function pointers, not
    // objects.
    static const zx::MessageTable table =
        MakeNotificationTable<MainMenu>(nullptr, {{kPlay, &MainMenu::OnBtnPlay},
                                                  {kSound, &MainMenu::OnBtnSound},
                                                  {kSettings, &MainMenu::OnBtnSettings},
                                                  {kWatchBest, &MainMenu::OnBtnWatchBest},
                                                  {kWatchLast, &MainMenu::OnBtnWatchLast}});
    return &table;
}
