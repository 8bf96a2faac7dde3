/*
 * Wires a console button to a notification that closes this popup and then asks the menu manager
 * for the debug console. Start registers the observer only when the button exists, and observing_
 * remembers that registration, so either the handler or OnDestroy removes it, not both.
 */
#include "popups/clPopupDebugFeatures.h"

#include "core/clNotificationCenter.h"
#include "menus/clMenuManager.h"
#include "popups/clPopupManager.h"
#include "util/clLocStrings.h"

void clPopupDebugFeatures::Start() {
    clPopupOk::Start();
    if (clMenuTouchComponent* button = buttonConsole.get()) {
        button->touchEventsEnabled = true;
        button->touchUpNotification = cNTF_OPEN_CONSOLE;
        clNotificationCenter::AddObserver(this, cNTF_OPEN_CONSOLE);
        observing_ = true;
    }
}

void clPopupDebugFeatures::Update() {
    clPopupOk::Update();
    SetText(txtLanguage, clLocStrings::Get(clLocStrings::cLST_COUNTRY));
}

void clPopupDebugFeatures::OnDestroy() {
    if (observing_) {
        clNotificationCenter::RemoveObserver(this, cNTF_OPEN_CONSOLE);
        observing_ = false;
    }
}

// The flag is cleared on the first press, so a second notification returns early and cannot
// request the dismissal or the menu twice.
void clPopupDebugFeatures::NTF_DBG_OPEN_CONSOLE() {
    if (!observing_) {
        return;
    }
    // One press: the popup is on its way out after it.
    clNotificationCenter::RemoveObserver(this, cNTF_OPEN_CONSOLE);
    observing_ = false;
    if (clPopupManager* popups = managerRef.get()) {
        popups->RequestDismissPopUp(popupID);
    }
    if (clMenuManager* menus = clMenuManager::GetInstance()) {
        menus->RequestMenuIndex(clMenuManager::SUB_IDX_DEBUG_CONSOLE);
    }
}

const zx::MessageTable* clPopupDebugFeatures::GetMessageTable() const {
    using S = clPopupDebugFeatures;
    // The base class's table is passed as the parent, so the notifications clPopupOk handles stay
    // reachable beside the console one.
    static const zx::MessageTable table = MakeNotificationTable<S>(
        clPopupOk::GetMessageTable(), {{cNTF_OPEN_CONSOLE, &S::NTF_DBG_OPEN_CONSOLE}});
    return &table;
}
