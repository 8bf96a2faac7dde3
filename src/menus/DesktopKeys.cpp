#include "menus/DesktopKeys.h"

#include <string>

#include "core/GameRegistry.h"
#include "core/GameState.h"
#include "core/NotificationBus.h"
#include "core/SceneHelpers.h"
#include "economy/Economy.h"
#include "menus/MenuManager.h"
#include "platform/FrameLoop.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "popups/PopupManager.h"
#include "profile/ProfileManager.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

namespace {

PopupManager* Popups() {
    MenuManager* menus = MenuManager::GetInstance();
    return menus != nullptr ? menus->popupManager.get() : nullptr;
}

/// The run's craft while it is in the air and its run not yet scored, else nullptr.
const PlayerCraft* CraftInFlight() {
    const RunEngine* engine = GameRegistry::engine.script();
    const PlayerCraft* craft = engine != nullptr ? engine->jumper.get() : nullptr;
    if (craft == nullptr) {
        return nullptr;
    }
    const bool inAir = craft->currentState == PlayerCraft::Flying ||
                       craft->currentState == PlayerCraft::GoSpace ||
                       craft->currentState == PlayerCraft::Sinking;
    return inAir ? craft : nullptr;
}

/// A scored run whose money waits on the end-of-run popups.
bool RunWaitsToBeCollected() {
    const Economy* idle = Economy::GetInstance();
    return idle != nullptr && idle->runHasEnded && !idle->triggerGameOver;
}

}  // namespace

bool DesktopKeys::quitOffered = true;
std::function<void()> DesktopKeys::leave;

void DesktopKeys::Start() {
    NotificationBus::AddObserver(this, kNtfQuitResult);
    observing_ = true;
}

void DesktopKeys::OnDestroy() {
    if (observing_) {
        NotificationBus::RemoveObserver(this, kNtfQuitResult);
        observing_ = false;
    }
    Resume();
}

void DesktopKeys::Update() {
    // However the question went away, the game goes on.
    if (pausedForQuestion_ && !QuitPopupOpen()) {
        Resume();
    }
    if (zx::Input::GetKeyDown(zx::Key::Escape)) {
        Escape();
    }
    if (zx::Input::GetKeyDown(zx::Key::Back)) {
        Escape(true);
    }
}

void DesktopKeys::PauseForQuestion() {
    if (pausedForQuestion_) {
        return;
    }
    pausedForQuestion_ = true;
    timeScaleBefore_ = zx::Time::timeScale;
    runPausedBefore_ = GameState::game.paused;
    zx::Time::timeScale = 0.0f;
    GameState::game.paused = true;
}

void DesktopKeys::Resume() {
    if (!pausedForQuestion_) {
        return;
    }
    pausedForQuestion_ = false;
    zx::Time::timeScale = timeScaleBefore_;
    GameState::game.paused = runPausedBefore_;
}

std::string DesktopKeys::QuitMessage() {
    // A profile that cannot be saved comes first: nothing else may sound reassuring.
    const ProfileManager* profile = GameRegistry::profileManager.get();
    if (profile != nullptr && !profile->ProgressSaved()) {
        return kQuitMessageUnsaved;
    }
    if (const PlayerCraft* craft = CraftInFlight()) {
        const auto hoard = static_cast<int64_t>(craft->hoardingValue);
        if (hoard > 0) {
            return std::string(kQuitMessageHoardLost) + SceneHelpers::FormatValue(hoard) +
                   kQuitMessageHoardLostEnd;
        }
    }
    // A scored run is collected on the way out, so nothing is lost here either.
    return kQuitMessage;
}

bool DesktopKeys::QuitPopupOpen() const {
    const PopupManager* popups = Popups();
    return quitPopupID >= 0 && popups != nullptr &&
           popups->GetPopupInstanceByID(quitPopupID) != nullptr;
}

void DesktopKeys::Escape(bool back) {
    PopupManager* popups = Popups();
    if (QuitPopupOpen()) {
        popups->RequestDismissPopUp(quitPopupID);
        quitPopupID = -1;
        Resume();
        return;
    }
    quitPopupID = -1;
    MenuManager* menus = MenuManager::GetInstance();
    if (menus != nullptr && !menus->IsMenuIdle()) {
        return;
    }
    const bool popupOnTop = popups != nullptr && !popups->popupList.empty();
    if (menus != nullptr && !popupOnTop && menus->activeSubMenuIndex != MenuManager::kSubIdxNone) {
        if (const Menu* screen = menus->subMenu.get()) {
            const NotificationName back = screen->BackButtonNotification();
            if (!back.Empty()) {
                NotificationBus::PostNotification(this, back);
                return;
            }
        }
    }
    if (!quitOffered) {
        const bool onMainMenu = menus != nullptr && !popupOnTop &&
                                menus->activeSubMenuIndex == MenuManager::kSubIdxMainMenu;
        if (back && onMainMenu && leave) {
            zx::Log::Line("Back on the main menu: leaving");
            leave();
        }
        return;
    }
    if (popups != nullptr) {
        // The safe answer takes the first, green button; quitting the red one.
        quitPopupID =
            popups->RequestPopupYesNo(PopupManager::kPopupIdYesNoA, kQuitCaption, QuitMessage(),
                                      kCancelButton, kQuitButton, kNtfQuitResult, true);
    }
    if (quitPopupID >= 0) {
        PauseForQuestion();
    } else {
        // Still booting, nothing to ask with: Escape quits as closing the window would.
        QuitGame();
    }
}

void DesktopKeys::OnQuitConfirmResult(const Notification& n) {
    quitPopupID = -1;
    Resume();
    if (n.GetInt(PopupManager::kHashResult, PopupManager::kResultBtnSelfCancel) ==
        PopupManager::kResultBtnB) {
        // The money an open end-of-run or offline popup shows is the player's:
        // pay it before leaving (the save on the way out would stamp the offline
        // time away).
        if (Economy* idle = Economy::GetInstance()) {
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

void DesktopKeys::QuitGame() {
    zx::Log::Line("Quitting: saving and closing the game");
    zx::Scene::Get().SendApplicationPause(true);
    zx::FrameLoop::RequestQuit();
}

const zx::MessageTable* DesktopKeys::GetMessageTable() const {
    using S = DesktopKeys;
    static const zx::MessageTable table =
        MakeNotificationTable<S>(nullptr, {{kNtfQuitResult, &S::OnQuitConfirmResult}});
    return &table;
}
