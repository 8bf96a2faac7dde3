/*
 * Holds notices for the player in a queue until a popup can show them, one at a time and in
 * posting order. Post only appends; Update waits for the menus and the popup manager, then turns
 * the front entry into an OK popup. The id of that popup is kept, and while it still exists
 * nothing further is taken from the queue.
 */
#include "popups/clPlayerNotice.h"

#include "menus/clMenuManager.h"
#include "popups/clPopupManager.h"
#include "util/GameSession.h"
#include "util/clLocStrings.h"

namespace {

// A function-local static is built on first use, so Post works however early it is called.
std::vector<clPlayerNotice::stNotice>& Queue() {
    static std::vector<clPlayerNotice::stNotice> queue;
    return queue;
}

}  // namespace

void clPlayerNotice::Post(const std::string& caption, const std::string& message) {
    Queue().push_back({caption, message});
}

const std::vector<clPlayerNotice::stNotice>& clPlayerNotice::Pending() {
    return Queue();
}

void clPlayerNotice::Reset() {
    Queue().clear();
}

void clPlayerNotice::Update() {
    if (Queue().empty() || GameSession::headless || GameSession::menuReadySeconds < 0.0) {
        return;
    }
    clMenuManager* menus = clMenuManager::instance.get();
    clPopupManager* popups = menus != nullptr ? menus->pPopupManager.get() : nullptr;
    if (popups == nullptr) {
        return;
    }
    if (shownPopupID >= 0 && popups->GetPopupInstanceByID(shownPopupID) != nullptr) {
        return;  // one at a time: the player closes this one first
    }
    // Copied, not referenced: the erase below would leave a reference dangling.
    const stNotice notice = Queue().front();
    Queue().erase(Queue().begin());
    shownPopupID =
        popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, notice.caption, notice.message,
                               clLocStrings::Get(clLocStrings::cLST_POPUP_BTN_OK), {}, true);
}
