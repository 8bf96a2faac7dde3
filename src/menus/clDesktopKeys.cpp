#include "menus/clDesktopKeys.h"

#include <string>

#include "core/clGameData.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "economy/clIdleManager.h"
#include "menus/clMenuManager.h"
#include "platform/FrameLoop.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "popups/clPopupManager.h"
#include "profile/clProfileManager.h"
#include "run/clEngine.h"
#include "run/clJumper.h"
#include "util/clAuxFunctions.h"

namespace {

clPopupManager* Popups() {
    clMenuManager* menus = clMenuManager::GetInstance();
    return menus != nullptr ? menus->pPopupManager.get() : nullptr;
}

/// The run's craft while it is in the air and its run not yet scored, else nullptr.
const clJumper* CraftInFlight() {
    const clEngine* engine = clGameRefs::pEngine.script();
    const clJumper* craft = engine != nullptr ? engine->jumper.get() : nullptr;
    if (craft == nullptr) {
        return nullptr;
    }
    const bool inAir = craft->currentState == clJumper::FLYING ||
                       craft->currentState == clJumper::GO_SPACE ||
                       craft->currentState == clJumper::SINKING;
    return inAir ? craft : nullptr;
}

/// A scored run whose money waits on the end-of-run popups.
bool RunWaitsToBeCollected() {
    const clIdleManager* idle = clIdleManager::GetInstance();
    return idle != nullptr && idle->runHasEnded && !idle->triggerGameOver;
}

}  // namespace

void clDesktopKeys::Start() {
    clNotificationCenter::AddObserver(this, cNTF_QUIT_RESULT);
    observing_ = true;
}

void clDesktopKeys::OnDestroy() {
    if (observing_) {
        clNotificationCenter::RemoveObserver(this, cNTF_QUIT_RESULT);
        observing_ = false;
    }
    Resume();
}

void clDesktopKeys::Update() {
    // However the question went away, the game goes on.
    if (pausedForQuestion_ && !QuitPopupOpen()) {
        Resume();
    }
    if (zx::Input::GetKeyDown(zx::Key::Escape)) {
        Escape();
    }
}

void clDesktopKeys::PauseForQuestion() {
    if (pausedForQuestion_) {
        return;
    }
    pausedForQuestion_ = true;
    timeScaleBefore_ = zx::Time::timeScale;
    runPausedBefore_ = clGameData::pGame.pPaused;
    zx::Time::timeScale = 0.0f;
    clGameData::pGame.pPaused = true;
}

void clDesktopKeys::Resume() {
    if (!pausedForQuestion_) {
        return;
    }
    pausedForQuestion_ = false;
    zx::Time::timeScale = timeScaleBefore_;
    clGameData::pGame.pPaused = runPausedBefore_;
}

std::string clDesktopKeys::QuitMessage() {
    // A profile that cannot be saved comes first: nothing else may sound reassuring.
    const clProfileManager* profile = clGameRefs::pProfileManager.get();
    if (profile != nullptr && !profile->mProgressSaved()) {
        return cQUIT_MESSAGE_UNSAVED;
    }
    if (const clJumper* craft = CraftInFlight()) {
        const auto hoard = static_cast<int64_t>(craft->hoardingValue);
        if (hoard > 0) {
            return std::string(cQUIT_MESSAGE_HOARD_LOST) + clAuxFunctions::mFormatValue(hoard) +
                   cQUIT_MESSAGE_HOARD_LOST_END;
        }
    }
    // A scored run is collected on the way out, so nothing is lost here either.
    return cQUIT_MESSAGE;
}

bool clDesktopKeys::QuitPopupOpen() const {
    const clPopupManager* popups = Popups();
    return quitPopupID >= 0 && popups != nullptr &&
           popups->GetPopupInstanceByID(quitPopupID) != nullptr;
}

void clDesktopKeys::Escape() {
    clPopupManager* popups = Popups();
    if (QuitPopupOpen()) {
        popups->RequestDismissPopUp(quitPopupID);
        quitPopupID = -1;
        Resume();
        return;
    }
    quitPopupID = -1;
    clMenuManager* menus = clMenuManager::GetInstance();
    if (menus != nullptr && !menus->IsMenuIdle()) {
        return;
    }
    const bool popupOnTop = popups != nullptr && !popups->popupList.empty();
    if (menus != nullptr && !popupOnTop &&
        menus->activeSubMenuIndex != clMenuManager::SUB_IDX_NONE) {
        if (const clSubMenu* screen = menus->pSubMenu.get()) {
            const NotificationName back = screen->BackButtonNotification();
            if (!back.Empty()) {
                clNotificationCenter::PostNotification(this, back);
                return;
            }
        }
    }
    if (popups != nullptr) {
        // The safe answer takes the first, green button; quitting the red one.
        quitPopupID = popups->RequestPopupYesNo(clPopupManager::POPUP_ID_YES_NO_A, cQUIT_CAPTION,
                                                QuitMessage(), cCANCEL_BUTTON, cQUIT_BUTTON,
                                                cNTF_QUIT_RESULT, true);
    }
    if (quitPopupID >= 0) {
        PauseForQuestion();
    } else {
        // Still booting, nothing to ask with: Escape quits as closing the window would.
        QuitGame();
    }
}

void clDesktopKeys::NTF_QUIT_CONFIRM_RESULT(const clNotification& n) {
    quitPopupID = -1;
    Resume();
    if (n.GetInt(clPopupManager::HASH_RESULT, clPopupManager::RESULT_BTN_SELF_CANCEL) ==
        clPopupManager::RESULT_BTN_B) {
        // The money an open end-of-run or offline popup shows is the player's:
        // pay it before leaving (the save on the way out would stamp the offline
        // time away).
        if (clIdleManager* idle = clIdleManager::GetInstance()) {
            if (RunWaitsToBeCollected()) {
                idle->CollectRunMoney(false);
            }
            if (idle->collectingOfflinePopupActive) {
                idle->CollectOfflineMoney(false);
            }
        }
        QuitGame();
    }
}

void clDesktopKeys::QuitGame() {
    zx::Log::Line("Quitting: saving and closing the game");
    zx::Scene::Get().SendApplicationPause(true);
    zx::FrameLoop::RequestQuit();
}

const zx::MessageTable* clDesktopKeys::GetMessageTable() const {
    using S = clDesktopKeys;
    static const zx::MessageTable table =
        MakeNotificationTable<S>(nullptr, {{cNTF_QUIT_RESULT, &S::NTF_QUIT_CONFIRM_RESULT}});
    return &table;
}
