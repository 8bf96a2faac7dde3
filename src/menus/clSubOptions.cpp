/*
 * Runs the options screen: sound, vibration, tutorial reset and leaderboard, plus debug actions on
 * levels and money. Each notification in kObserved is routed to its handler by GetMessageTable.
 * The sound and vibration handlers change the shared state first and then call RefreshIcons, which
 * reads it back. StepLevels and AddMoney alter the idle levels and the shop tokens, and both use
 * RefreshRunInterface to bring a run's display up to date.
 */
#include "menus/clSubOptions.h"

#include <algorithm>

#include "core/clGameManager.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "economy/clControlHint.h"
#include "economy/clIdleManager.h"
#include "economy/clInterface.h"
#include "menus/clMenuManager.h"
#include "menus/clSubMain.h"
#include "popups/clPopupManager.h"
#include "profile/clProfileManager.h"
#include "run/clEngine.h"
#include "run/clJumper.h"
#include "services/clGameCenterWrapper.h"
#include "spawn/clEnemyFactory.h"
#include "util/clLocStrings.h"

namespace {

// Every name here has a row in GetMessageTable; a new notification needs an entry in both, since
// the list only registers the observer and the table finds the handler.
constexpr NotificationName kObserved[] = {
    Ntf::NTF_BACK_BTN_PRESSED,   Ntf::NTF_BTN_SOUND,       Ntf::NTF_BTN_HAPTIC,
    Ntf::NTF_RESET_TUTORIAL_BTN, Ntf::NTF_BTN_GAME_CENTER, Ntf::NTF_DBG_LVL_UP,
    Ntf::NTF_DBG_LVL_DN,         Ntf::NTF_DBG_LVL_UP5,     Ntf::NTF_DBG_LVL_DN5,
    Ntf::NTF_DBG_MONEY1000,      Ntf::NTF_DBG_MONEY10K,    Ntf::NTF_DBG_MONEY100K,
    Ntf::NTF_DBG_MONEY1M,        Ntf::NTF_HYPER_CACHE};

// Null when there is no menu manager or it holds no popup manager; the callers test for it and
// skip the popup.
clPopupManager* Popups() {
    clMenuManager* menus = clMenuManager::GetInstance();
    return menus != nullptr ? menus->pPopupManager.get() : nullptr;
}

}  // namespace

void clSubOptions::Start() {
    // Presses do not carry over from one opening of the screen to the next.
    pCheatCount = 0;
    if (zx::TextMesh* legal = txtLegal.get()) {
        legal->text = cLEGAL_NOTICE;
    }
    RefreshIcons();
}

void clSubOptions::RefreshIcons() {
    if (zx::SpriteRenderer* icon = srSoundIcon.get()) {
        icon->sprite = clSubMain::SoundOn() ? sprSoundOn : sprSoundOff;
    }
    if (zx::SpriteRenderer* icon = srHapticIcon.get()) {
        clProfileManager* profile = clGameRefs::pProfileManager.get();
        // Without a profile the icon shows vibration as on, just as SoundOn treats a missing sound
        // manager.
        icon->sprite = profile == nullptr || profile->mGetVibration() ? sprHapticOn : sprHapticOff;
    }
}

void clSubOptions::SpringInComponents() {
    if (pMainPivot) {
        pMainPivot->SpringToShowingPosition(0.0f);
    }
}

void clSubOptions::SpringOutComponents() {
    if (pMainPivot) {
        pMainPivot->SpringToHiddenPosition(0.0f);
    }
}

void clSubOptions::RegisterObservers() {
    for (NotificationName name : kObserved) {
        clNotificationCenter::AddObserver(this, name);
    }
}

void clSubOptions::UnRegisterObservers() {
    for (NotificationName name : kObserved) {
        clNotificationCenter::RemoveObserver(this, name);
    }
}

void clSubOptions::NTF_BACK_BTN_PRESSED() {
    if (willExit) {
        return;
    }
    // Only the first press leaves; from here on the sound, vibration and tutorial buttons are
    // ignored too.
    willExit = true;
    SpringOutComponents();
    ShowRunIdleInterface();
    clMenuManager* menus = clMenuManager::GetInstance();
    if (menus == nullptr) {
        return;
    }
    // Opened from the main menu, an empty screen would leave nothing to press. The
    // previous sub-menu does not tell: between runs it is still the main menu that
    // was cleared when play was pressed, and the run must get its screen back.
    const clGameManager* game = clGameRefs::pGameManager.get();
    // Without a game manager the menu is simply cleared, as it is during a run.
    if (game != nullptr && game->pPrgCtrl == clGameManager::enPrgCtrl::MainMenu) {
        menus->RequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
    } else {
        menus->RequestClearMenu();
    }
}

void clSubOptions::NTF_BTN_SOUND() {
    if (willExit) {
        return;
    }
    // The press that completes the count opens the debug popup and starts over. With a limit of 5,
    // four presses raise the count to 4 and the fifth opens the popup. The tutorial button raises
    // the same count but never opens the popup.
    if (pCheatCount == cCHEAT_PRESSES - 1) {
        pCheatCount = 0;
        if (clPopupManager* popups = Popups()) {
            popups->RequestPopupOK(clPopupManager::POPUP_ID_DEBUG_FEATURES, "", "DEBUG", "CLOSE",
                                   {}, true);
        }
    } else {
        ++pCheatCount;
    }
    // Every press toggles the sound, including the one that opens the popup.
    clSubMain::ToggleAudio();
    RefreshIcons();
}

void clSubOptions::NTF_BTN_HAPTIC() {
    if (willExit) {
        return;
    }
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
        // The new value is the opposite of the stored one, so the icons must be refreshed
        // afterwards.
        profile->mSetVibration(!profile->mGetVibration());
    }
    RefreshIcons();
}

void clSubOptions::NTF_RESET_TUTORIAL_BTN() {
    if (willExit) {
        return;
    }
    ++pCheatCount;
    // The control hints and the profile's tutorial flag are handled separately, so the hints are
    // reset even without a profile.
    clControlHint::ForgetTaught();
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
        profile->mSetTutorial(true);
        // Saved at once so that the reset does not depend on a later save.
        profile->mSaveData();
    }
    if (clPopupManager* popups = Popups()) {
        popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "", cTUTORIAL_RESET_MESSAGE,
                               clLocStrings::Get(clLocStrings::cLST_POPUP_BTN_OK), {}, true);
    }
}

void clSubOptions::NTF_BTN_GAME_CENTER() {
    // Breaks the run of counted presses, so sound presses before and after this button do not add
    // up.
    pCheatCount = 0;
    clGameCenterWrapper::get_pInstance().mShowLeaderboard();
}

void clSubOptions::NTF_HYPER_CACHE() {
    clEnemyFactory::hyperCache = !clEnemyFactory::hyperCache;
}

// Moves the four idle levels together by a positive or negative step and charges no tokens for it.
void clSubOptions::StepLevels(int32_t step) {
    clIdleManager* idle = clIdleManager::GetInstance();
    if (idle == nullptr) {
        return;
    }
    // The pointers let one loop write the manager's own fields. Each level is clamped separately,
    // so steps do not always cancel out: from two below the maximum, +5 stops at the maximum and
    // -5 then ends five below it.
    for (int32_t* level :
         {&idle->strengthLevel, &idle->speedLevel, &idle->skippingLevel, &idle->offlineLevel}) {
        *level = std::clamp(*level + step, 0, clIdleManager::cMAX_LEVEL);
    }
    // The interface and the craft's size are updated after the loop so that both work with the new
    // levels.
    RefreshRunInterface();
    if (clEngine* engine = clGameRefs::pEngine.script()) {
        if (clJumper* craft = engine->jumper.get()) {
            craft->UpdateSizeToIdleManager();
        }
    }
}

void clSubOptions::AddMoney(int64_t amount) {
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
        profile->mAddShopTokens(amount);
    }
    // Called even when there was no profile to credit; the display is then just refreshed.
    RefreshRunInterface();
}

// Reuses the interface's money event as a general refresh, also when only levels have changed.
// Without a run's engine or interface it does nothing.
void clSubOptions::RefreshRunInterface() {
    if (clEngine* engine = clGameRefs::pEngine.script()) {
        if (clInterface* ui = engine->theInterface.get()) {
            ui->EventPlayerReceivedMoney();
        }
    }
}

const zx::MessageTable* clSubOptions::GetMessageTable() const {
    using S = clSubOptions;
    // One table serves every instance: it holds member function pointers, not objects, and is
    // built on the first call.
    static const zx::MessageTable table = MakeNotificationTable<S>(
        nullptr, {{Ntf::NTF_BACK_BTN_PRESSED, &S::NTF_BACK_BTN_PRESSED},
                  {Ntf::NTF_BTN_SOUND, &S::NTF_BTN_SOUND},
                  {Ntf::NTF_BTN_HAPTIC, &S::NTF_BTN_HAPTIC},
                  {Ntf::NTF_RESET_TUTORIAL_BTN, &S::NTF_RESET_TUTORIAL_BTN},
                  {Ntf::NTF_BTN_GAME_CENTER, &S::NTF_BTN_GAME_CENTER},
                  {Ntf::NTF_HYPER_CACHE, &S::NTF_HYPER_CACHE},
                  {Ntf::NTF_DBG_LVL_UP, &S::NTF_DBG_LVL_UP},
                  {Ntf::NTF_DBG_LVL_DN, &S::NTF_DBG_LVL_DN},
                  {Ntf::NTF_DBG_LVL_UP5, &S::NTF_DBG_LVL_UP5},
                  {Ntf::NTF_DBG_LVL_DN5, &S::NTF_DBG_LVL_DN5},
                  {Ntf::NTF_DBG_MONEY1000, &S::NTF_DBG_MONEY1000},
                  {Ntf::NTF_DBG_MONEY10K, &S::NTF_DBG_MONEY10K},
                  {Ntf::NTF_DBG_MONEY100K, &S::NTF_DBG_MONEY100K},
                  {Ntf::NTF_DBG_MONEY1M, &S::NTF_DBG_MONEY1M}});
    return &table;
}
