/*
 * Runs the full-screen menus as a state machine that takes one step per Update. Requests only
 * record what is wanted; StepIdle picks them up and sends the current sub-menu out,
 * StepTransitionOut schedules its removal and creates the next one, and StepTransitionIn makes the
 * new slot the active one. A clear ends in OFFLINE, where Update does nothing until
 * RequestMenuIndex wakes the machine. Initialize has to be called first, since NOT_INITIALIZED
 * takes no steps either.
 */
#include "menus/clMenuManager.h"

#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "menus/clDesktopKeys.h"
#include "menus/clMenuCamera.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "popups/clPlayerNotice.h"
#include "services/clNewsManager.h"

zx::Ref<clMenuManager> clMenuManager::instance;

namespace {

constexpr NotificationName kNtfGoPrevious = Ntf::NTF_GO_PREVIOUS;
constexpr NotificationName kNtfGoMainMenu = Ntf::NTF_GO_MAIN_MENU;
constexpr NotificationName kNtfClearAllMenus = Ntf::NTF_CLEAR_ALL_MENUS;
constexpr NotificationName kNtfNewsfeedResult = Ntf::NTF_NEWSFEED_RESULT;

}  // namespace

zx::Camera* clMenuManager::MenuCamera() {
    if (clMenuManager* manager = instance.get()) {
        if (zx::Camera* camera = manager->pMenuCameraObject.get()) {
            return camera;
        }
    }
    if (clMenuCamera* menuCamera = clGameRefs::pMenuCamera.script()) {
        return menuCamera->pCamera.get();
    }
    return nullptr;
}

void clMenuManager::Awake() {
    instance = this;
    // Ntf::NTF_CLEAR_ALL_MENUS is observed but has no handler: it leaves the menus alone.
    for (NotificationName name :
         {kNtfGoPrevious, kNtfGoMainMenu, kNtfClearAllMenus, kNtfNewsfeedResult}) {
        clNotificationCenter::AddObserver(this, name);
    }
}

// --- requests ------------------------------------------------------------------------------

void clMenuManager::Initialize() {
    // The desktop's keys act on the menus and their popups, so they live with them.
    if (gameObject().GetComponent<clDesktopKeys>() == nullptr) {
        gameObject().AddComponent<clDesktopKeys>();
    }
    // So do the messages the player must read about the saved progress.
    if (gameObject().GetComponent<clPlayerNotice>() == nullptr) {
        gameObject().AddComponent<clPlayerNotice>();
    }
    // A missing popup manager or template name is only logged; start-up carries on, and the gap
    // shows later when that slot is requested.
    if (!pPopupManager) {
        zx::Log::Line("ERROR: PopupManager not assigned!");
    }
    for (size_t i = 0; i < pSubMenus.size(); ++i) {
        if (pSubMenus[i].empty()) {
            zx::Log::Line("ERROR: pSubMenus has no template name for slot " + std::to_string(i));
        }
    }
    // Only arms the machine: the popups are initialised and the first menu is requested by
    // StepInitialize on the next Update.
    pCurrentState = INITIALIZE;
}

// There is room for one pending slot, so the latest request wins, and it also withdraws a clear
// that has not been carried out yet. OFFLINE has to be left here because Update takes no step in
// that state; in the other states the request waits until a step reads it.
void clMenuManager::RequestMenuIndex(int32_t menuIdx) {
    if (pCurrentState == OFFLINE) {
        pCurrentState = IDLE;
    }
    requestedClearMenus = false;
    requestedMenuIndexBuffer = menuIdx;
}

// --- the machine ---------------------------------------------------------------------------

void clMenuManager::Update() {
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

void clMenuManager::StepInitialize() {
    if (clPopupManager* popups = pPopupManager.get()) {
        popups->Initialize();
    }
    requestedClearMenus = false;
    activeSubMenuIndex = SUB_IDX_NONE;
    previousSubMenuIndex = SUB_IDX_NONE;
    // Overwrites any slot requested before this step. RequestMenuIndex changes the state only from
    // OFFLINE, so IDLE is set separately below.
    RequestMenuIndex(initializationMenuIndex);
    pCurrentState = IDLE;
}

void clMenuManager::StepIdle() {
    // A clear goes before a pending slot. With nothing on screen it is simply dropped, and the
    // pending slot is taken up on the next frame.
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
    // An empty screen has nothing to send out, so the new sub-menu is created here and
    // TRANSITION_OUT is skipped.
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

// Going from slot 1 to slot 5 takes three updates: StepIdle sends 1 out, this step records 1 as
// previous and creates 5, and StepTransitionIn makes 5 active. The request is read afresh here, so
// one made after StepIdle changes which slot is created.
void clMenuManager::StepTransitionOut() {
    previousSubMenuIndex = activeSubMenuIndex;
    ScheduleOldSubMenuRemoval();
    pSubMenu = nullptr;
    if (requestedClearMenus) {
        requestedClearMenus = false;
        // previousSubMenuIndex keeps the slot that was just closed, so NTF_GO_PREVIOUS can reopen
        // it after a clear.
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

void clMenuManager::StepTransitionIn() {
    // The slot that was created, not whatever is pending now: a request made while the
    // new sub-menu came in must neither be lost nor be taken for the one on screen.
    activeSubMenuIndex = openingMenuIndex_;
    // If 5 was created and the buffer still holds 5, the request is fulfilled and erased. If it
    // now holds 6, it stays, and StepIdle starts the next switch.
    if (requestedMenuIndexBuffer == openingMenuIndex_) {
        requestedMenuIndexBuffer = SUB_IDX_NONE;
    }
    pCurrentState = IDLE;
}

// --- helpers -------------------------------------------------------------------------------

zx::SceneObject* clMenuManager::CreateSubMenu(int32_t menuIdx) {
    // A slot out of range, an empty name and an unknown template all end in nullptr, so callers
    // have a single failure to handle.
    if (menuIdx < 0 || static_cast<size_t>(menuIdx) >= pSubMenus.size() ||
        pSubMenus[menuIdx].empty()) {
        return nullptr;
    }
    const std::string path = std::string(cPREFAB_SUB_MENUS_PATH) + pSubMenus[menuIdx];
    if (!zx::Templates::Has(path)) {
        return nullptr;
    }
    return zx::Templates::Instantiate(path, &transform());
}

// The object and its slot are stored even when it has no clSubMenu script: StepTransitionIn needs
// the slot, and ScheduleOldSubMenuRemoval needs the object to remove it later.
void clMenuManager::BringIn(zx::SceneObject* object, int32_t menuIdx,
                            const std::string& missingScriptLine) {
    subMenuObject_ = object;
    openingMenuIndex_ = menuIdx;
    pSubMenu = object->GetComponent<clSubMenu>();
    if (clSubMenu* menu = pSubMenu.get()) {
        menu->SpringInComponents();
        menu->RegisterObservers();
    } else {
        zx::Log::Line(missingScriptLine + object->name());
    }
}

// Observers are removed at once, although the object lives on for the removal delay; otherwise the
// leaving menu would keep answering notifications beside the new one. pSubMenu stays set until
// StepTransitionOut.
void clMenuManager::SendOut(const std::string& missingScriptLine) {
    if (clSubMenu* menu = pSubMenu.get()) {
        menu->SpringOutComponents();
        menu->UnRegisterObservers();
    } else {
        zx::Log::Line(missingScriptLine);
    }
}

// The delay leaves the old sub-menu time to spring out while the new one comes in. Forgetting the
// object afterwards keeps it from being scheduled twice.
void clMenuManager::ScheduleOldSubMenuRemoval() {
    if (zx::SceneObject* old = subMenuObject_.get()) {
        zx::Scene::Get().Destroy(old, TIME_TO_DELETE_OLD_SUB_MENU_DELAY);
    }
    subMenuObject_ = nullptr;
}

// --- notifications -------------------------------------------------------------------------

void clMenuManager::NTF_GO_PREVIOUS() {
    // Nothing has been left before the first switch, so there is nowhere to go back to. Repeated
    // calls alternate between two slots: after 1 to 5, going back opens 1 and makes 5 the previous
    // one.
    if (previousSubMenuIndex != SUB_IDX_NONE) {
        RequestMenuIndex(previousSubMenuIndex);
    }
}

void clMenuManager::NTF_GO_MAIN_MENU() {
    RequestMenuIndex(SUB_IDX_MAIN_MENU);
}

void clMenuManager::NTF_NEWSFEED_RESULT(const clNotification& n) {
    // A notification without a result reads as -1.
    if (n.GetInt(clPopupManager::HASH_RESULT, -1) != clPopupManager::RESULT_BTN_A) {
        return;
    }
    if (clNewsManager* news = clGameRefs::pNewsManager.get()) {
        news->mOpenStoreURL();  // it checks that the address is a web address
    }
}

// Passes the platform's answer on as a notification, so that observers need not be the object the
// share sheet reports to.
void clMenuManager::IOS_MSG_SHARE_COMPLETED() {
    clNotificationCenter::PostNotification(this, Ntf::NTF_HIGH_SCORE_SHARE_COMPLETE);
}

void clMenuManager::IOS_MSG_SHARE_FAILED() {
    clNotificationCenter::PostNotification(this, Ntf::NTF_HIGH_SCORE_SHARE_FAILED);
}

// Both tables are built on the first call and live until the program ends, so the returned
// pointer, and the address of platformMessages given to the second table, stay valid.
const zx::MessageTable* clMenuManager::GetMessageTable() const {
    // The share sheet's answers are platform messages sent to the object, not notifications.
    static const zx::MessageTable platformMessages =
        zx::MakeMessageTable<clMenuManager, clNotification>(
            nullptr, {{"IOS_MSG_SHARE_COMPLETED", &clMenuManager::IOS_MSG_SHARE_COMPLETED},
                      {"IOS_MSG_SHARE_FAILED", &clMenuManager::IOS_MSG_SHARE_FAILED}});
    static const zx::MessageTable table = MakeNotificationTable<clMenuManager>(
        &platformMessages, {{kNtfGoPrevious, &clMenuManager::NTF_GO_PREVIOUS},
                            {kNtfGoMainMenu, &clMenuManager::NTF_GO_MAIN_MENU},
                            {kNtfNewsfeedResult, &clMenuManager::NTF_NEWSFEED_RESULT}});
    return &table;
}
