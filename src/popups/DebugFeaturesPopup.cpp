/*
 * Adds a language line and a console button to the one-button message box. Start subscribes to the
 * button's notification, the message table routes it to OnDbgOpenConsole, and that handler or
 * OnDestroy unsubscribes, whichever comes first; observing_ keeps the removal to one.
 */
#include "popups/DebugFeaturesPopup.h"

#include "core/NotificationBus.h"
#include "menus/MenuManager.h"
#include "popups/PopupManager.h"
#include "util/LocStrings.h"

void DebugFeaturesPopup::Start() {
    OkPopup::Start();
    // Without the button nothing is subscribed, and observing_ stays false.
    if (MenuTouch* button = buttonConsole.get()) {
        button->touchEventsEnabled = true;
        button->touchUpNotification = kNtfOpenConsole;
        NotificationBus::AddObserver(this, kNtfOpenConsole);
        observing_ = true;
    }
}

void DebugFeaturesPopup::Update() {
    OkPopup::Update();
    SetText(txtLanguage, LocStrings::Get(LocStrings::kLstCountry));
}

void DebugFeaturesPopup::OnDestroy() {
    if (observing_) {
        NotificationBus::RemoveObserver(this, kNtfOpenConsole);
        observing_ = false;
    }
}

void DebugFeaturesPopup::OnDbgOpenConsole() {
    if (!observing_) {
        return;
    }
    // One press: the popup is on its way out after it.
    NotificationBus::RemoveObserver(this, kNtfOpenConsole);
    observing_ = false;
    if (PopupManager* popups = managerRef.get()) {
        popups->RequestDismissPopUp(popupID);
    }
    if (MenuManager* menus = MenuManager::GetInstance()) {
        menus->RequestMenuIndex(MenuManager::kSubIdxDebugConsole);
    }
}

const zx::MessageTable* DebugFeaturesPopup::GetMessageTable() const {
    using S = DebugFeaturesPopup;
    // The parent's table is passed in so that the inherited messages keep their handlers.
    static const zx::MessageTable table = MakeNotificationTable<S>(
        OkPopup::GetMessageTable(), {{kNtfOpenConsole, &S::OnDbgOpenConsole}});
    return &table;
}
