#include "menus/clDesktopKeys.h"

#include <string>

#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "menus/clMenuManager.h"
#include "platform/FrameLoop.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "popups/clPopupManager.h"
#include "profile/clProfileManager.h"

namespace {

clPopupManager* Popups() {
    clMenuManager* menus = clMenuManager::GetInstance();
    return menus != nullptr ? menus->pPopupManager.get() : nullptr;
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
}

void clDesktopKeys::Update() {
    if (zx::Input::GetKeyDown(zx::Key::Escape)) {
        Escape();
    }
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
            const std::string back = screen->BackButtonNotification();
            if (!back.empty()) {
                clNotificationCenter::PostNotification(this, back);
                return;
            }
        }
    }
    if (popups != nullptr) {
        const clProfileManager* profile = clGameRefs::pProfileManager.get();
        const bool saved = profile == nullptr || profile->mProgressSaved();
        // The safe answer takes the first, green button; quitting the red one.
        quitPopupID =
            popups->RequestPopupYesNo(clPopupManager::POPUP_ID_YES_NO_A, cQUIT_CAPTION,
                                      saved ? cQUIT_MESSAGE : cQUIT_MESSAGE_UNSAVED, cCANCEL_BUTTON,
                                      cQUIT_BUTTON, cNTF_QUIT_RESULT, true);
    }
    if (quitPopupID < 0) {
        // Still booting, nothing to ask with: Escape quits as closing the window would.
        QuitGame();
    }
}

void clDesktopKeys::NTF_QUIT_CONFIRM_RESULT(const clNotification& n) {
    quitPopupID = -1;
    if (n.GetInt(clPopupManager::HASH_RESULT, clPopupManager::RESULT_BTN_SELF_CANCEL) ==
        clPopupManager::RESULT_BTN_B) {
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
    static const zx::MessageTable table = zx::MakeMessageTable<S, clNotification>(
        nullptr, {{cNTF_QUIT_RESULT, &S::NTF_QUIT_CONFIRM_RESULT}});
    return &table;
}
