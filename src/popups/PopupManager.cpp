/*
 * Builds popups on request, keeps them in popupList and closes them by id, button or timer. A
 * request runs InstantiatePopupPrefab, fills texts or wires buttons, attaches the overlay if
 * wanted, and calls Register last. A button's touch-up notification carries the popup's id back
 * through the message table to OnButton, which posts the result and then removes the popup. Each
 * closing path here ends in RemovePopupInstance, where the entry leaves the list before the popup
 * is cleaned up and destroyed. The list holds references that can go dead, so lookups skip empty
 * ones.
 */
#include "popups/PopupManager.h"

#include <algorithm>

#include "core/NotificationBus.h"
#include "menus/MenuTouch.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "popups/Popup.h"

// The counter and the list are reset together: ids start again at 1, and an old entry left in the
// list could answer to a new popup's id. Each name observed here needs its handler in
// GetMessageTable.
void PopupManager::Initialize() {
    lastPopupId = 0;
    popupList.clear();
    for (NotificationName name : {NTF_BTN_CANCEL, NTF_BTN_A, NTF_BTN_B, NTF_BTN_C, NTF_BTN_D}) {
        // Initialize may run again after a reset; one registration per name is enough.
        NotificationBus::RemoveObserver(this, name);
        NotificationBus::AddObserver(this, name);
    }
}

// --- creating ------------------------------------------------------------------------------

float PopupManager::GetNewPopupZOrder() const {
    // The last live entry below the start depth wins, since newer popups stand later in the list
    // and nearer the camera. With popups at -6 and -7 the result is -7, also after the one at -6
    // has closed, so the next popup goes to -8.
    float z = kPopupDefaultStartZOrder;
    for (const zx::Ref<Popup>& ref : popupList) {
        if (const Popup* popup = ref.get(); popup != nullptr) {
            if (popup->zOrder < kPopupDefaultStartZOrder) {
                z = popup->zOrder;
            }
        }
    }
    return z;
}

// Leaves the new popup out of popupList, so the caller must pass it to Register once its texts and
// buttons are set up.
Popup* PopupManager::InstantiatePopupPrefab(int32_t typeID, NotificationName resultNotification,
                                            bool autoDismiss, float autoDismissTime) {
    ++lastPopupId;  // also when creation fails, so ids are never reused
    zx::SceneObject* object = nullptr;
    // The range is tested before the entry is read, so a type of -1 or one past the end never
    // indexes the vector. A bad type, an empty name and an unknown template all leave object null
    // and share the error path below.
    if (typeID >= 0 && static_cast<size_t>(typeID) < popupDefinitions.size() &&
        !popupDefinitions[typeID].empty()) {
        const std::string path = std::string(kPrefabPopupPath) + popupDefinitions[typeID];
        if (zx::Templates::Has(path)) {
            object = zx::Templates::Instantiate(path);
        }
    }
    if (object == nullptr) {
        zx::Log::Line("ERROR: Unable to instantiate requested popup of type index: " +
                      std::to_string(typeID));
        return nullptr;
    }
    object->transform().SetParent(&transform(), false);
    Popup* popup = object->GetComponent<Popup>();
    if (popup == nullptr) {
        zx::Log::Line("ERROR: the popup template has no popup script: " + object->name());
        // An object that no popup script can ever close would sit on screen for good.
        object->SetActive(false);
        zx::Scene::Get().Destroy(object);
        return nullptr;
    }
    // Done after SetParent, as the depth is a local one under the manager. With no other popup
    // open this gives -5 - 1 = -6.
    popup->SetZorder(GetNewPopupZOrder() - 1.0f);
    popup->managerRef = this;
    popup->popupType = typeID;
    popup->resultNotificationName = resultNotification;
    popup->autoDismiss = autoDismiss;
    popup->autoDismissTime = autoDismissTime;
    popup->autoDismissElapsedTime = 0.0f;
    // Must be set before the caller wires any button, because WireButton turns the id into text at
    // that moment; wired earlier, the button would send -1 and OnButton would find no popup.
    popup->popupID = lastPopupId;
    return popup;
}

// Returns the counter rather than the popup's own id, so no other popup may be requested between
// InstantiatePopupPrefab and this call.
int32_t PopupManager::Register(Popup* popup) {
    popupList.emplace_back(popup);
    return lastPopupId;
}

// Only as many buttons are wired as there are labels: two labels wire A and B and leave C as the
// template has it. A fourth label would be ignored.
int32_t PopupManager::RequestWithButtons(int32_t typeID, const std::string& caption,
                                         const std::string& message,
                                         std::initializer_list<std::string> labels,
                                         NotificationName resultNotification, bool withShadow) {
    Popup* popup = InstantiatePopupPrefab(typeID, resultNotification, false, 0.0f);
    if (popup == nullptr) {
        return -1;
    }
    popup->SetCaption(caption);
    popup->SetMessage(message);
    // The labels go to buttons A, B and C in turn; each button answers with its own notification.
    const std::string* label = labels.begin();
    if (label != labels.end()) {
        popup->SetButtonAText(*label++);
        popup->SetButtonANotification(NTF_BTN_A);
    }
    if (label != labels.end()) {
        popup->SetButtonBText(*label++);
        popup->SetButtonBNotification(NTF_BTN_B);
    }
    if (label != labels.end()) {
        popup->SetButtonCText(*label++);
        popup->SetButtonCNotification(NTF_BTN_C);
    }
    if (withShadow) {
        popup->AttachShadow();
    }
    return Register(popup);
}

int32_t PopupManager::RequestPopupOK(int32_t typeID, const std::string& caption,
                                     const std::string& message, const std::string& btnText,
                                     NotificationName resultNotification, bool withShadow) {
    return RequestWithButtons(typeID, caption, message, {btnText}, resultNotification, withShadow);
}

int32_t PopupManager::RequestPopupYesNo(int32_t typeID, const std::string& caption,
                                        const std::string& message, const std::string& btnAText,
                                        const std::string& btnBText,
                                        NotificationName resultNotification, bool withShadow) {
    return RequestWithButtons(typeID, caption, message, {btnAText, btnBText}, resultNotification,
                              withShadow);
}

int32_t PopupManager::RequestPopupYesNoCancel(int32_t typeID, const std::string& caption,
                                              const std::string& message,
                                              const std::string& btnAText,
                                              const std::string& btnBText,
                                              const std::string& btnCText,
                                              NotificationName resultNotification) {
    return RequestWithButtons(typeID, caption, message, {btnAText, btnBText, btnCText},
                              resultNotification, true);
}

int32_t PopupManager::RequestPopupCoinPacks(int32_t typeID, NotificationName resultNotification) {
    Popup* popup = InstantiatePopupPrefab(typeID, resultNotification, false, 0.0f);
    if (popup == nullptr) {
        return -1;
    }
    popup->SetButtonANotification(NTF_BTN_A);
    popup->SetButtonBNotification(NTF_BTN_B);
    popup->SetButtonCNotification(NTF_BTN_C);
    popup->SetButtonDNotification(NTF_BTN_D);
    // Goes through OnButton like the others, so a self-cancel press also gives the requester a
    // result, 333.
    popup->SetButtonSelfCancelNotification(NTF_BTN_CANCEL);
    popup->AttachShadow();
    return Register(popup);
}

// The result name is stored, but only OnButton posts it, so a close by the timer or by id sends
// the requester nothing. With autoDismiss false the popup stays until it is dismissed by id.
int32_t PopupManager::RequestPopupNoButtons(int32_t typeID, const std::string& caption,
                                            const std::string& message,
                                            NotificationName resultNotification, bool autoDismiss,
                                            float autoDismissAfterElapsedTime) {
    Popup* popup = InstantiatePopupPrefab(typeID, resultNotification, autoDismiss,
                                          autoDismissAfterElapsedTime);
    if (popup == nullptr) {
        return -1;
    }
    popup->SetCaption(caption);
    popup->SetMessage(message);
    popup->AttachShadow();
    return Register(popup);
}

// --- closing ------------------------------------------------------------------------------

Popup* PopupManager::GetPopupInstanceByID(int32_t id) const {
    for (const zx::Ref<Popup>& ref : popupList) {
        if (Popup* popup = ref.get(); popup != nullptr && popup->popupID == id) {
            return popup;
        }
    }
    return nullptr;
}

// Popup::Update calls this when its time is up. A second call for the same id finds nothing, warns
// and returns false.
bool PopupManager::RequestDismissPopUp(int32_t theID) {
    if (Popup* popup = GetPopupInstanceByID(theID)) {
        return RemovePopupInstance(popup);
    }
    zx::Log::Line("WARNING: Attempt to dismiss inexistent popup with id: " + std::to_string(theID));
    return false;
}

bool PopupManager::RemovePopupByID(int32_t targetID) {
    Popup* popup = GetPopupInstanceByID(targetID);
    return popup != nullptr && RemovePopupInstance(popup);
}

bool PopupManager::RemovePopupInstance(Popup* instance) {
    auto it = std::find_if(popupList.begin(), popupList.end(),
                           [instance](const zx::Ref<Popup>& ref) { return ref.get() == instance; });
    // The null test is needed even after a successful search, because a dead entry also yields
    // null and would match a null instance.
    if (instance == nullptr || it == popupList.end()) {
        zx::Log::Line("WARNING: popup was not found in popup list! Instance not destroyed...");
        return false;
    }
    popupList.erase(it);
    // A popup whose object went away by other means leaves a dead entry; drop those too.
    std::erase_if(popupList, [](const zx::Ref<Popup>& ref) { return !ref; });
    // Runs after the entry is gone, so a WillCleanup that looks up or dismisses this id finds
    // nothing and cannot start a second removal.
    instance->Cleanup();
    zx::SceneObject& object = instance->gameObject();
    object.transform().SetParent(nullptr, true);
    // Off at once: it neither draws nor takes a touch for the rest of this frame.
    object.SetActive(false);
    zx::Scene::Get().Destroy(&object);
    return true;
}

// --- buttons ------------------------------------------------------------------------------

void PopupManager::OnButton(const Notification& n, int32_t code, const char* label) {
    // A missing id reads as 0, which matches no popup, since the counter is raised before its
    // first use.
    const int32_t id = n.GetInt(MenuTouch::kHashtableStr, 0);
    Popup* popup = GetPopupInstanceByID(id);
    if (popup == nullptr) {
        zx::Log::Line(std::string("WARNING: Notification for ") + label +
                      " press on popup that was not found. id = " + std::to_string(id));
        return;
    }
    // Posted before the removal, so the requester still finds the popup in the list.
    if (!popup->resultNotificationName.Empty()) {
        NotificationBus::PostNotification(this, popup->resultNotificationName,
                                          Hashtable{{kHashResult, code}});
    }
    // The requester's handler may have closed it already.
    if (GetPopupInstanceByID(id) == popup) {
        RemovePopupInstance(popup);
    }
}

// The notification name tells the buttons apart, as the buttons of one popup all send the same id;
// each handler adds the result code and a label for the log.
void PopupManager::OnPopupBtnPressedSelfCancel(const Notification& n) {
    OnButton(n, kResultBtnSelfCancel, "btn SELF CANCEL");
}
void PopupManager::OnPopupBtnPressedA(const Notification& n) {
    OnButton(n, kResultBtnA, "btn A");
}
void PopupManager::OnPopupBtnPressedB(const Notification& n) {
    OnButton(n, kResultBtnB, "btn B");
}
void PopupManager::OnPopupBtnPressedC(const Notification& n) {
    OnButton(n, kResultBtnC, "btn C");
}
void PopupManager::OnPopupBtnPressedD(const Notification& n) {
    OnButton(n, kResultBtnD, "btn D");
}

const zx::MessageTable* PopupManager::GetMessageTable() const {
    static const zx::MessageTable table = MakeNotificationTable<PopupManager>(
        nullptr, {{NTF_BTN_CANCEL, &PopupManager::OnPopupBtnPressedSelfCancel},
                  {NTF_BTN_A, &PopupManager::OnPopupBtnPressedA},
                  {NTF_BTN_B, &PopupManager::OnPopupBtnPressedB},
                  {NTF_BTN_C, &PopupManager::OnPopupBtnPressedC},
                  {NTF_BTN_D, &PopupManager::OnPopupBtnPressedD}});
    return &table;
}
