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

zx::Camera* MenuManager::MenuCamera() {
    if (MenuManager* manager = instance.get()) {
        if (zx::Camera* camera = manager->menuCameraObject.get()) {
            return camera;
        }
    }
    if (MenuView* menuCamera = GameRegistry::pMenuCamera.script()) {
        return menuCamera->pCamera.get();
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
    if (!popupManager) {
        zx::Log::Line("ERROR: PopupManager not assigned!");
    }
    for (size_t i = 0; i < pSubMenus.size(); ++i) {
        if (pSubMenus[i].empty()) {
            zx::Log::Line("ERROR: pSubMenus has no template name for slot " + std::to_string(i));
        }
    }
    pCurrentState = INITIALIZE;
}

void MenuManager::RequestMenuIndex(int32_t menuIdx) {
    if (pCurrentState == OFFLINE) {
        pCurrentState = IDLE;
    }
    requestedClearMenus = false;
    requestedMenuIndexBuffer = menuIdx;
}

// --- the machine ---------------------------------------------------------------------------

void MenuManager::Update() {
    switch (pCurrentState) {
        case INITIALIZE:
            StepInitialize();
            break;
        case IDLE:
            StepIdle();
            break;
        case TRANSITION_OUT:
            StepTransitionOut();
            break;
        case TRANSITION_IN:
            StepTransitionIn();
            break;
        case NOT_INITIALIZED:
        case OFFLINE:
        case WAITING:
            break;
    }
}

void MenuManager::StepInitialize() {
    if (PopupManager* popups = popupManager.get()) {
        popups->Initialize();
    }
    requestedClearMenus = false;
    activeSubMenuIndex = SUB_IDX_NONE;
    previousSubMenuIndex = SUB_IDX_NONE;
    RequestMenuIndex(initializationMenuIndex);
    pCurrentState = IDLE;
}

void MenuManager::StepIdle() {
    if (requestedClearMenus) {
        if (activeSubMenuIndex == SUB_IDX_NONE) {
            requestedClearMenus = false;
            return;
        }
        SendOut(
            "Request to clear menu has failed beacuse there is no submenu object instantiated!");
        pCurrentState = TRANSITION_OUT;
        return;
    }
    if (requestedMenuIndexBuffer == SUB_IDX_NONE) {
        return;
    }
    if (requestedMenuIndexBuffer == activeSubMenuIndex) {
        requestedMenuIndexBuffer = SUB_IDX_NONE;  // already on screen
        return;
    }
    if (activeSubMenuIndex == SUB_IDX_NONE) {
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
        pCurrentState = TRANSITION_IN;
        return;
    }
    SendOut("ERROR: failed to transition out the current subMenu because it's null!");
    pCurrentState = TRANSITION_OUT;
}

void MenuManager::StepTransitionOut() {
    previousSubMenuIndex = activeSubMenuIndex;
    ScheduleOldSubMenuRemoval();
    subMenu = nullptr;
    if (requestedClearMenus) {
        requestedClearMenus = false;
        activeSubMenuIndex = SUB_IDX_NONE;
        pCurrentState = OFFLINE;
        return;
    }
    zx::SceneObject* object = CreateSubMenu(requestedMenuIndexBuffer);
    if (object == nullptr) {
        zx::Log::Line("Unable to transition in requested sub menu with index: " +
                      std::to_string(requestedMenuIndexBuffer));
        // The old sub-menu is already leaving, so there is nothing to go back to:
        // drop the request and rest with an empty screen, as a clear would. The
        // next slot request (or "previous", which names the old slot) leaves it.
        activeSubMenuIndex = SUB_IDX_NONE;
        requestedMenuIndexBuffer = SUB_IDX_NONE;
        pCurrentState = OFFLINE;
        return;
    }
    BringIn(object, requestedMenuIndexBuffer,
            "ERROR: unable to retrieve submenu component class: ");
    pCurrentState = TRANSITION_IN;
}

void MenuManager::StepTransitionIn() {
    // The slot that was created, not whatever is pending now: a request made while the
    // new sub-menu came in must neither be lost nor be taken for the one on screen.
    activeSubMenuIndex = openingMenuIndex_;
    if (requestedMenuIndexBuffer == openingMenuIndex_) {
        requestedMenuIndexBuffer = SUB_IDX_NONE;
    }
    pCurrentState = IDLE;
}

// --- helpers -------------------------------------------------------------------------------

zx::SceneObject* MenuManager::CreateSubMenu(int32_t menuIdx) {
    if (menuIdx < 0 || static_cast<size_t>(menuIdx) >= pSubMenus.size() ||
        pSubMenus[menuIdx].empty()) {
        return nullptr;
    }
    const std::string path = std::string(kPrefabSubMenusPath) + pSubMenus[menuIdx];
    if (!zx::Templates::Has(path)) {
        return nullptr;
    }
    return zx::Templates::Instantiate(path, &transform());
}

void MenuManager::BringIn(zx::SceneObject* object, int32_t menuIdx,
                          const std::string& missingScriptLine) {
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
        zx::Scene::Get().Destroy(old, TIME_TO_DELETE_OLD_SUB_MENU_DELAY);
    }
    subMenuObject_ = nullptr;
}

// --- notifications -------------------------------------------------------------------------

void MenuManager::NTF_GO_PREVIOUS() {
    if (previousSubMenuIndex != SUB_IDX_NONE) {
        RequestMenuIndex(previousSubMenuIndex);
    }
}

void MenuManager::NTF_GO_MAIN_MENU() {
    RequestMenuIndex(SUB_IDX_MAIN_MENU);
}

void MenuManager::NTF_NEWSFEED_RESULT(const Notification& n) {
    if (n.GetInt(PopupManager::HASH_RESULT, -1) != PopupManager::RESULT_BTN_A) {
        return;
    }
    if (NewsManager* news = GameRegistry::newsManager.get()) {
        news->OpenStoreURL();  // it checks that the address is a web address
    }
}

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
    static const zx::MessageTable table = MakeNotificationTable<MenuManager>(
        &platformMessages, {{kNtfGoPrevious, &MenuManager::NTF_GO_PREVIOUS},
                            {kNtfGoMainMenu, &MenuManager::NTF_GO_MAIN_MENU},
                            {kNtfNewsfeedResult, &MenuManager::NTF_NEWSFEED_RESULT}});
    return &table;
}
