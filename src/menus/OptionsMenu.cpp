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

constexpr NotificationName kObserved[] = {
    Ntf::NTF_BACK_BTN_PRESSED,   Ntf::NTF_BTN_SOUND,       Ntf::NTF_BTN_HAPTIC,
    Ntf::NTF_RESET_TUTORIAL_BTN, Ntf::NTF_BTN_GAME_CENTER, Ntf::NTF_DBG_LVL_UP,
    Ntf::NTF_DBG_LVL_DN,         Ntf::NTF_DBG_LVL_UP5,     Ntf::NTF_DBG_LVL_DN5,
    Ntf::NTF_DBG_MONEY1000,      Ntf::NTF_DBG_MONEY10K,    Ntf::NTF_DBG_MONEY100K,
    Ntf::NTF_DBG_MONEY1M,        Ntf::NTF_HYPER_CACHE};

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
}

void OptionsMenu::RefreshIcons() {
    if (zx::SpriteRenderer* icon = srSoundIcon.get()) {
        icon->sprite = MainMenu::SoundOn() ? sprSoundOn : sprSoundOff;
    }
    if (zx::SpriteRenderer* icon = srHapticIcon.get()) {
        ProfileManager* profile = GameRegistry::profileManager.get();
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

void OptionsMenu::NTF_BACK_BTN_PRESSED() {
    if (willExit) {
        return;
    }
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
        menus->RequestMenuIndex(MenuManager::SUB_IDX_MAIN_MENU);
    } else {
        menus->RequestClearMenu();
    }
}

void OptionsMenu::NTF_BTN_SOUND() {
    if (willExit) {
        return;
    }
    if (cheatCount == kCheatPresses - 1) {
        cheatCount = 0;
        if (PopupManager* popups = Popups()) {
            popups->RequestPopupOK(PopupManager::POPUP_ID_DEBUG_FEATURES, "", "DEBUG", "CLOSE", {},
                                   true);
        }
    } else {
        ++cheatCount;
    }
    MainMenu::ToggleAudio();
    RefreshIcons();
}

void OptionsMenu::NTF_BTN_HAPTIC() {
    if (willExit) {
        return;
    }
    if (ProfileManager* profile = GameRegistry::profileManager.get()) {
        profile->SetVibration(!profile->GetVibration());
    }
    RefreshIcons();
}

void OptionsMenu::NTF_RESET_TUTORIAL_BTN() {
    if (willExit) {
        return;
    }
    ++cheatCount;
    ControlHint::ForgetTaught();
    if (ProfileManager* profile = GameRegistry::profileManager.get()) {
        profile->SetTutorial(true);
        profile->mSaveData();
    }
    if (PopupManager* popups = Popups()) {
        popups->RequestPopupOK(PopupManager::POPUP_ID_OK_A, "", kTutorialResetMessage,
                               LocStrings::Get(LocStrings::kLstPopupBtnOk), {}, true);
    }
}

void OptionsMenu::NTF_BTN_GAME_CENTER() {
    cheatCount = 0;
    LeaderboardService::get_pInstance().ShowLeaderboard();
}

void OptionsMenu::NTF_HYPER_CACHE() {
    ObjectFactory::hyperCache = !ObjectFactory::hyperCache;
}

void OptionsMenu::StepLevels(int32_t step) {
    Economy* idle = Economy::GetInstance();
    if (idle == nullptr) {
        return;
    }
    for (int32_t* level :
         {&idle->strengthLevel, &idle->speedLevel, &idle->skippingLevel, &idle->offlineLevel}) {
        *level = std::clamp(*level + step, 0, Economy::kMaxLevel);
    }
    RefreshRunInterface();
    if (RunEngine* engine = GameRegistry::pEngine.script()) {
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

void OptionsMenu::RefreshRunInterface() {
    if (RunEngine* engine = GameRegistry::pEngine.script()) {
        if (UpgradePanel* ui = engine->theInterface.get()) {
            ui->EventPlayerReceivedMoney();
        }
    }
}

const zx::MessageTable* OptionsMenu::GetMessageTable() const {
    using S = OptionsMenu;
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
