/*
 * Turns button notifications into changes of settings, progress and replays while the options are
 * up. The bus sends the observed names here and the message table picks the handler, so the two
 * lists have to agree. The sound and vibration handlers change the stored setting first and then
 * redraw the icons from it. Going back sets willExit, which makes the sound, vibration, tutorial
 * and replay handlers ignore presses while the menu springs out. Level and money steps write to
 * the economy or the profile and then refresh the run's panel.
 */
#include "menus/OptionsMenu.h"

#include <algorithm>

#include "core/GameFlow.h"
#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "economy/ControlHint.h"
#include "economy/Economy.h"
#include "economy/UpgradePanel.h"
#include "menus/MainMenu.h"
#include "menus/MenuManager.h"
#include "popups/PopupManager.h"
#include "profile/ProfileManager.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "services/LeaderboardService.h"
#include "spawn/ObjectFactory.h"
#include "util/LocStrings.h"

namespace {

// Registering and unregistering both walk this list, so a name added here is also removed again.
// Each name needs its row in GetMessageTable as well: a new button takes an entry in both places.
constexpr NotificationName kObserved[] = {
    Ntf::NTF_BACK_BTN_PRESSED,   Ntf::NTF_BTN_SOUND,       Ntf::NTF_BTN_HAPTIC,
    Ntf::NTF_RESET_TUTORIAL_BTN, Ntf::NTF_BTN_GAME_CENTER, Ntf::NTF_DBG_LVL_UP,
    Ntf::NTF_DBG_LVL_DN,         Ntf::NTF_DBG_LVL_UP5,     Ntf::NTF_DBG_LVL_DN5,
    Ntf::NTF_DBG_MONEY1000,      Ntf::NTF_DBG_MONEY10K,    Ntf::NTF_DBG_MONEY100K,
    Ntf::NTF_DBG_MONEY1M,        Ntf::NTF_HYPER_CACHE,     Ntf::NTF_BTN_WATCH_BEST,
    Ntf::NTF_BTN_WATCH_LAST,     Ntf::NTF_BTN_SHARE_REPLAY};

// Null when there is no menu manager or it holds no popup manager, so callers test the result
// before they ask for a popup.
PopupManager* Popups() {
    MenuManager* menus = MenuManager::GetInstance();
    return menus != nullptr ? menus->popupManager.get() : nullptr;
}

}  // namespace

void OptionsMenu::Start() {
    cheatCount = 0;
    if (zx::TextMesh* legal = txtLegal.get()) {
        legal->text = kLegalNotice;
    }
    RefreshIcons();
    replayButtons.Refresh();
}

void OptionsMenu::RefreshIcons() {
    if (zx::SpriteRenderer* icon = srSoundIcon.get()) {
        icon->sprite = MainMenu::SoundOn() ? sprSoundOn : sprSoundOff;
    }
    if (zx::SpriteRenderer* icon = srHapticIcon.get()) {
        ProfileManager* profile = GameRegistry::profileManager.get();
        // The condition groups as (no profile, or vibration on) before the question mark, so
        // without a profile the icon shows vibration as on.
        icon->sprite = profile == nullptr || profile->GetVibration() ? sprHapticOn : sprHapticOff;
    }
}

void OptionsMenu::SpringInComponents() {
    if (mainPivot) {
        mainPivot->SpringToShowingPosition(0.0f);
    }
}

void OptionsMenu::SpringOutComponents() {
    if (mainPivot) {
        mainPivot->SpringToHiddenPosition(0.0f);
    }
}

void OptionsMenu::RegisterObservers() {
    for (NotificationName name : kObserved) {
        NotificationBus::AddObserver(this, name);
    }
}

void OptionsMenu::UnRegisterObservers() {
    for (NotificationName name : kObserved) {
        NotificationBus::RemoveObserver(this, name);
    }
}

void OptionsMenu::OnBackBtnPressed() {
    if (willExit) {
        return;
    }
    // Set before the menu starts to leave, so a second back press cannot request another menu
    // change on top of this one.
    willExit = true;
    SpringOutComponents();
    ShowRunIdleInterface();
    MenuManager* menus = MenuManager::GetInstance();
    if (menus == nullptr) {
        return;
    }
    // Opened from the main menu, an empty screen would leave nothing to press. The
    // previous sub-menu does not tell: between runs it is still the main menu that
    // was cleared when play was pressed, and the run must get its screen back.
    const GameFlow* game = GameRegistry::gameManager.get();
    if (game != nullptr && game->prgCtrl == GameFlow::PrgCtrl::MainMenu) {
        menus->RequestMenuIndex(MenuManager::kSubIdxMainMenu);
    } else {
        menus->RequestClearMenu();
    }
}

void OptionsMenu::OnBtnSound() {
    if (willExit) {
        return;
    }
    // Counting from 0, nine presses raise the count to 9; the tenth finds it at kCheatPresses - 1,
    // opens the popup and starts over at 0. The sound toggle below runs for that press too.
    if (cheatCount == kCheatPresses - 1) {
        cheatCount = 0;
        if (PopupManager* popups = Popups()) {
            popups->RequestPopupOK(PopupManager::kPopupIdDebugFeatures, "", "DEBUG", "CLOSE", {},
                                   true);
        }
    } else {
        ++cheatCount;
    }
    MainMenu::ToggleAudio();
    // Has to follow the toggle, because the icon is chosen from what SoundOn() says now.
    RefreshIcons();
}

void OptionsMenu::OnBtnHaptic() {
    if (willExit) {
        return;
    }
    if (ProfileManager* profile = GameRegistry::profileManager.get()) {
        profile->SetVibration(!profile->GetVibration());
    }
    RefreshIcons();
}

void OptionsMenu::OnResetTutorialBtn() {
    if (willExit) {
        return;
    }
    ++cheatCount;
    ControlHint::ForgetTaught();
    // The flag is saved at once, so the reset does not depend on a later save.
    if (ProfileManager* profile = GameRegistry::profileManager.get()) {
        profile->SetTutorial(true);
        profile->SaveData();
    }
    if (PopupManager* popups = Popups()) {
        popups->RequestPopupOK(PopupManager::kPopupIdOkA, "", kTutorialResetMessage,
                               LocStrings::Get(LocStrings::kLstPopupBtnOk), {}, true);
    }
}

void OptionsMenu::OnBtnGameCenter() {
    // Breaks off a series of sound presses: the count towards the debug popup begins again.
    cheatCount = 0;
    LeaderboardService::Instance().ShowLeaderboard();
}

void OptionsMenu::OnHyperCache() {
    // The flag is static, so flipping it holds for the whole process and outlasts this menu.
    ObjectFactory::hyperCache = !ObjectFactory::hyperCache;
}

void OptionsMenu::OnBtnWatchBest() {
    if (!willExit) {
        ReplayButtons::Watch(true);
    }
}

void OptionsMenu::OnBtnWatchLast() {
    if (!willExit) {
        ReplayButtons::Watch(false);
    }
}

void OptionsMenu::OnBtnShareReplay() {
    if (!willExit) {
        ReplayButtons::ShareLast();
    }
}

// Changes the four levels in place through pointers into the economy and clamps each on its own.
// At level 3 a step of -5 gives -2, which is stored as 0, so a following step of 5 ends at 5 and
// not back at 3. Without an economy nothing is changed or redrawn.
void OptionsMenu::StepLevels(int32_t step) {
    Economy* idle = Economy::GetInstance();
    if (idle == nullptr) {
        return;
    }
    for (int32_t* level :
         {&idle->strengthLevel, &idle->speedLevel, &idle->skippingLevel, &idle->offlineLevel}) {
        *level = std::clamp(*level + step, 0, Economy::kMaxLevel);
    }
    // Comes after the levels are stored, so that the panel and then the craft are told to update
    // when the new values are already in place.
    RefreshRunInterface();
    if (RunEngine* engine = GameRegistry::engine.script()) {
        if (PlayerCraft* craft = engine->jumper.get()) {
            craft->UpdateSizeToIdleManager();
        }
    }
}

void OptionsMenu::AddMoney(int64_t amount) {
    if (ProfileManager* profile = GameRegistry::profileManager.get()) {
        profile->AddShopTokens(amount);
    }
    RefreshRunInterface();
}

// Shared by level and money steps: the panel gets its money-received event even when only a level
// changed. With no engine or no panel there is nothing to redraw and the call does nothing.
void OptionsMenu::RefreshRunInterface() {
    if (RunEngine* engine = GameRegistry::engine.script()) {
        if (UpgradePanel* ui = engine->theInterface.get()) {
            ui->EventPlayerReceivedMoney();
        }
    }
}

const zx::MessageTable* OptionsMenu::GetMessageTable() const {
    using S = OptionsMenu;
    // Built on the first call and then shared by all objects of this class; it holds member
    // functions rather than one menu's address, and the returned pointer stays valid after the
    // call.
    static const zx::MessageTable table =
        MakeNotificationTable<S>(nullptr, {{Ntf::NTF_BACK_BTN_PRESSED, &S::OnBackBtnPressed},
                                           {Ntf::NTF_BTN_SOUND, &S::OnBtnSound},
                                           {Ntf::NTF_BTN_HAPTIC, &S::OnBtnHaptic},
                                           {Ntf::NTF_RESET_TUTORIAL_BTN, &S::OnResetTutorialBtn},
                                           {Ntf::NTF_BTN_GAME_CENTER, &S::OnBtnGameCenter},
                                           {Ntf::NTF_HYPER_CACHE, &S::OnHyperCache},
                                           {Ntf::NTF_DBG_LVL_UP, &S::OnDbgLvlUp},
                                           {Ntf::NTF_DBG_LVL_DN, &S::OnDbgLvlDn},
                                           {Ntf::NTF_DBG_LVL_UP5, &S::OnDbgLvlUp5},
                                           {Ntf::NTF_DBG_LVL_DN5, &S::OnDbgLvlDn5},
                                           {Ntf::NTF_DBG_MONEY1000, &S::OnDbgMoney1000},
                                           {Ntf::NTF_DBG_MONEY10K, &S::OnDbgMoney10k},
                                           {Ntf::NTF_DBG_MONEY100K, &S::OnDbgMoney100k},
                                           {Ntf::NTF_DBG_MONEY1M, &S::OnDbgMoney1m},
                                           {Ntf::NTF_BTN_WATCH_BEST, &S::OnBtnWatchBest},
                                           {Ntf::NTF_BTN_WATCH_LAST, &S::OnBtnWatchLast},
                                           {Ntf::NTF_BTN_SHARE_REPLAY, &S::OnBtnShareReplay}});
    return &table;
}
