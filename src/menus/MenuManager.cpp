/*
 * Runs the state machine that swaps sub-menus. Requests and notifications only write
 * requestedMenuIndexBuffer and requestedClearMenus; Update reads them, one step a frame. StepIdle
 * chooses what to do, SendOut and BringIn start the animations and switch observers, and
 * StepTransitionOut and StepTransitionIn update the slot numbers. Initialize has to be called
 * after Awake before any request is carried out, because the machine starts in NotInitialized,
 * where Update does nothing.
 */
#include "menus/MenuManager.h"

#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "menus/DesktopKeys.h"
#include "menus/MenuView.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "popups/PlayerNotice.h"
#include "services/NewsManager.h"

zx::Ref<MenuManager> MenuManager::instance;

namespace {

constexpr NotificationName kNtfGoPrevious = Ntf::NTF_GO_PREVIOUS;
constexpr NotificationName kNtfGoMainMenu = Ntf::NTF_GO_MAIN_MENU;
constexpr NotificationName kNtfClearAllMenus = Ntf::NTF_CLEAR_ALL_MENUS;
constexpr NotificationName kNtfNewsfeedResult = Ntf::NTF_NEWSFEED_RESULT;

}  // namespace

// Prefers the live manager's own camera and falls back to the registered menu camera, so it also
// works before a manager has awoken. Callers must handle nullptr.
zx::Camera* MenuManager::MenuCamera() {
    if (MenuManager* manager = instance.get()) {
        if (zx::Camera* camera = manager->menuCameraObject.get()) {
            return camera;
        }
    }
    if (MenuView* menuCamera = GameRegistry::menuCamera.script()) {
        return menuCamera->camera.get();
    }
    return nullptr;
}

void MenuManager::Awake() {
    instance = this;
    // Ntf::NTF_CLEAR_ALL_MENUS is observed but has no handler: it leaves the menus alone.
    for (NotificationName name :
         {kNtfGoPrevious, kNtfGoMainMenu, kNtfClearAllMenus, kNtfNewsfeedResult}) {
        NotificationBus::AddObserver(this, name);
    }
}

// --- requests ------------------------------------------------------------------------------

void MenuManager::Initialize() {
    // The desktop's keys act on the menus and their popups, so they live with them.
    if (gameObject().GetComponent<DesktopKeys>() == nullptr) {
        gameObject().AddComponent<DesktopKeys>();
    }
    // So do the messages the player must read about the saved progress.
    if (gameObject().GetComponent<PlayerNotice>() == nullptr) {
        gameObject().AddComponent<PlayerNotice>();
    }
    // A missing popup manager is only logged; StepInitialize skips it and the menus still start.
    if (!popupManager) {
        zx::Log::Line("ERROR: PopupManager not assigned!");
    }
    for (size_t i = 0; i < subMenus.size(); ++i) {
        // An empty slot isn't fatal here, but CreateSubMenu refuses it when it is requested.
        if (subMenus[i].empty()) {
            zx::Log::Line("ERROR: pSubMenus has no template name for slot " + std::to_string(i));
        }
    }
    currentState = Initializing;
}

void MenuManager::RequestMenuIndex(int32_t menuIdx) {
    // Update does nothing in Offline, so the request would never be looked at without this change
    // to Idle. In the other states the running step is left to finish first.
    if (currentState == Offline) {
        currentState = Idle;
    }
    requestedClearMenus = false;
    requestedMenuIndexBuffer = menuIdx;
}

// --- the machine ---------------------------------------------------------------------------

void MenuManager::Update() {
    switch (currentState) {
        case Initializing:
            StepInitialize();
            break;
        case Idle:
            StepIdle();
            break;
        case TransitionOut:
            StepTransitionOut();
            break;
        case TransitionIn:
            StepTransitionIn();
            break;
        case NotInitialized:
        case Offline:
        case Waiting:
            break;
    }
}

void MenuManager::StepInitialize() {
    // The popup manager is initialized before the first slot is requested, so it is ready by the
    // time a sub-menu is created.
    if (PopupManager* popups = popupManager.get()) {
        popups->Initialize();
    }
    requestedClearMenus = false;
    activeSubMenuIndex = kSubIdxNone;
    previousSubMenuIndex = kSubIdxNone;
    // This overwrites a slot requested before initialization; the machine opens
    // initializationMenuIndex first.
    RequestMenuIndex(initializationMenuIndex);
    currentState = Idle;
}

// Decides in a fixed order: a clear goes before a slot request, and a request for the active slot
// is dropped before anything is created or sent out.
void MenuManager::StepIdle() {
    if (requestedClearMenus) {
        // Nothing is on screen, so only the flag is dropped. The machine stays in Idle, and a
        // pending slot request is handled in the next frame.
        if (activeSubMenuIndex == kSubIdxNone) {
            requestedClearMenus = false;
            return;
        }
        SendOut(
            "Request to clear menu has failed beacuse there is no submenu object instantiated!");
        currentState = TransitionOut;
        return;
    }
    if (requestedMenuIndexBuffer == kSubIdxNone) {
        return;
    }
    if (requestedMenuIndexBuffer == activeSubMenuIndex) {
        requestedMenuIndexBuffer = kSubIdxNone;  // already on screen
        return;
    }
    // With no sub-menu to send out, the new one is created right away and the TransitionOut step
    // is skipped.
    if (activeSubMenuIndex == kSubIdxNone) {
        zx::SceneObject* object = CreateSubMenu(requestedMenuIndexBuffer);
        if (object == nullptr) {
            // The request stays pending: the attempt repeats every frame until another
            // request replaces it.
            zx::Log::Line("Unable to instantiate requested sub menu with index: " +
                          std::to_string(requestedMenuIndexBuffer));
            return;
        }
        BringIn(object, requestedMenuIndexBuffer,
                "ERROR: the sub-menu template carries no clSubMenu script: ");
        currentState = TransitionIn;
        return;
    }
    // The request stays in the buffer, and StepTransitionOut reads it in the next frame. A newer
    // request made in between therefore decides which slot opens.
    SendOut("ERROR: failed to transition out the current subMenu because it's null!");
    currentState = TransitionOut;
}

void MenuManager::StepTransitionOut() {
    // Must come before activeSubMenuIndex is reset below, or "previous" would lose the slot that
    // is leaving. Going from slot 0 to slot 5 stores 0 here, while activeSubMenuIndex stays 0
    // until StepTransitionIn sets it to 5.
    previousSubMenuIndex = activeSubMenuIndex;
    ScheduleOldSubMenuRemoval();
    subMenu = nullptr;
    // Also catches a clear requested after a switch had begun: the old sub-menu leaves and no new
    // one is created.
    if (requestedClearMenus) {
        requestedClearMenus = false;
        activeSubMenuIndex = kSubIdxNone;
        currentState = Offline;
        return;
    }
    zx::SceneObject* object = CreateSubMenu(requestedMenuIndexBuffer);
    if (object == nullptr) {
        zx::Log::Line("Unable to transition in requested sub menu with index: " +
                      std::to_string(requestedMenuIndexBuffer));
        // The old sub-menu is already leaving, so there is nothing to go back to:
        // drop the request and rest with an empty screen, as a clear would. The
        // next slot request (or "previous", which names the old slot) leaves it.
        activeSubMenuIndex = kSubIdxNone;
        requestedMenuIndexBuffer = kSubIdxNone;
        currentState = Offline;
        return;
    }
    BringIn(object, requestedMenuIndexBuffer,
            "ERROR: unable to retrieve submenu component class: ");
    currentState = TransitionIn;
}

void MenuManager::StepTransitionIn() {
    // The slot that was created, not whatever is pending now: a request made while the
    // new sub-menu came in must neither be lost nor be taken for the one on screen.
    activeSubMenuIndex = openingMenuIndex_;
    // If slot 5 was created and slot 1 was requested meanwhile, the buffer keeps 1 and StepIdle
    // starts that switch in the next frame. If the buffer still holds 5, the request is fulfilled
    // and is emptied.
    if (requestedMenuIndexBuffer == openingMenuIndex_) {
        requestedMenuIndexBuffer = kSubIdxNone;
    }
    currentState = Idle;
}

// --- helpers -------------------------------------------------------------------------------

zx::SceneObject* MenuManager::CreateSubMenu(int32_t menuIdx) {
    // The range is tested before subMenus is indexed, so kSubIdxNone or a number past the end
    // gives nullptr.
    if (menuIdx < 0 || static_cast<size_t>(menuIdx) >= subMenus.size() ||
        subMenus[menuIdx].empty()) {
        return nullptr;
    }
    const std::string path = std::string(kPrefabSubMenusPath) + subMenus[menuIdx];
    if (!zx::Templates::Has(path)) {
        return nullptr;
    }
    return zx::Templates::Instantiate(path, &transform());
}

void MenuManager::BringIn(zx::SceneObject* object, int32_t menuIdx,
                          const std::string& missingScriptLine) {
    // The object is recorded even if it turns out to have no Menu script, so that
    // ScheduleOldSubMenuRemoval can still remove it later.
    subMenuObject_ = object;
    openingMenuIndex_ = menuIdx;
    subMenu = object->GetComponent<Menu>();
    if (Menu* menu = subMenu.get()) {
        menu->SpringInComponents();
        menu->RegisterObservers();
    } else {
        zx::Log::Line(missingScriptLine + object->name());
    }
}

// Without a script there is nothing to animate or unregister; the line is logged and the caller
// carries on with the transition.
void MenuManager::SendOut(const std::string& missingScriptLine) {
    if (Menu* menu = subMenu.get()) {
        menu->SpringOutComponents();
        menu->UnRegisterObservers();
    } else {
        zx::Log::Line(missingScriptLine);
    }
}

void MenuManager::ScheduleOldSubMenuRemoval() {
    if (zx::SceneObject* old = subMenuObject_.get()) {
        // The delay keeps the object alive while its out-animation plays. Dropping the reference
        // afterwards frees subMenuObject_ for the next sub-menu.
        zx::Scene::Get().Destroy(old, kTimeToDeleteOldSubMenuDelay);
    }
    subMenuObject_ = nullptr;
}

// --- notifications -------------------------------------------------------------------------

void MenuManager::OnGoPrevious() {
    // Since each switch stores the leaving slot, repeated calls alternate between two slots: after
    // 0 to 5 this asks for 0, and after that switch it asks for 5. After a clear it reopens the
    // cleared slot.
    if (previousSubMenuIndex != kSubIdxNone) {
        RequestMenuIndex(previousSubMenuIndex);
    }
}

void MenuManager::OnGoMainMenu() {
    RequestMenuIndex(kSubIdxMainMenu);
}

void MenuManager::OnNewsfeedResult(const Notification& n) {
    // A notification without a result reads as -1. Results other than button A's end here.
    if (n.GetInt(PopupManager::kHashResult, -1) != PopupManager::kResultBtnA) {
        return;
    }
    if (NewsManager* news = GameRegistry::newsManager.get()) {
        news->OpenStoreURL();  // it checks that the address is a web address
    }
}

// Passes the platform's answer on as a notification, so listeners needn't know about the platform
// message.
void MenuManager::IOS_MSG_SHARE_COMPLETED() {
    NotificationBus::PostNotification(this, Ntf::NTF_HIGH_SCORE_SHARE_COMPLETE);
}

void MenuManager::IOS_MSG_SHARE_FAILED() {
    NotificationBus::PostNotification(this, Ntf::NTF_HIGH_SCORE_SHARE_FAILED);
}

const zx::MessageTable* MenuManager::GetMessageTable() const {
    // The share sheet's answers are platform messages sent to the object, not notifications.
    static const zx::MessageTable platformMessages =
        zx::MakeMessageTable<MenuManager, Notification>(
            nullptr, {{"IOS_MSG_SHARE_COMPLETED", &MenuManager::IOS_MSG_SHARE_COMPLETED},
                      {"IOS_MSG_SHARE_FAILED", &MenuManager::IOS_MSG_SHARE_FAILED}});
    // Both tables are static: they are built once, on the first call, and the address of
    // platformMessages given to this one stays valid.
    static const zx::MessageTable table = MakeNotificationTable<MenuManager>(
        &platformMessages, {{kNtfGoPrevious, &MenuManager::OnGoPrevious},
                            {kNtfGoMainMenu, &MenuManager::OnGoMainMenu},
                            {kNtfNewsfeedResult, &MenuManager::OnNewsfeedResult}});
    return &table;
}
