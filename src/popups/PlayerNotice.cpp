/*
 * Keeps posted notices in one queue shared by the whole process, from which the component's Update
 * passes the oldest to the popup manager once no earlier box is open.
 */
#include "popups/PlayerNotice.h"

#include "core/GameSession.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif
#include "menus/MenuManager.h"
#include "popups/PopupManager.h"
#include "util/LocStrings.h"

namespace {

// Built on the first call, so even a Post during static initialisation finds a usable queue.
std::vector<PlayerNotice::Notice>& Queue() {
    static std::vector<PlayerNotice::Notice> queue;
    return queue;
}

}  // namespace

void PlayerNotice::Post(const std::string& caption, const std::string& message) {
    Queue().push_back({caption, message});
}

const std::vector<PlayerNotice::Notice>& PlayerNotice::Pending() {
    return Queue();
}

void PlayerNotice::Reset() {
    Queue().clear();
}

void PlayerNotice::Update() {
    if (Queue().empty() || GameSession::headless || GameSession::menuReadySeconds < 0.0) {
        return;
    }
    MenuManager* menus = MenuManager::instance.get();
    PopupManager* popups = menus != nullptr ? menus->popupManager.get() : nullptr;
    if (popups == nullptr) {
        return;
    }
    // A closed box is noticed by its id no longer being found, not by a reset of shownPopupID.
    if (shownPopupID >= 0 && popups->GetPopupInstanceByID(shownPopupID) != nullptr) {
        return;  // one at a time: the player closes this one first
    }
    // A copy, because the erase below would invalidate a reference to the front element.
    const Notice notice = Queue().front();
    Queue().erase(Queue().begin());
    shownPopupID = popups->RequestPopupOK(PopupManager::kPopupIdOkA, notice.caption, notice.message,
                                          LocStrings::Get(LocStrings::kLstPopupBtnOk), {}, true);
#ifdef __EMSCRIPTEN__
    zx::WebPage::NoticeShown(notice.caption + ": " + notice.message);
#endif
}
