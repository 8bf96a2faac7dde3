#pragma once
// Creates the modal popups and turns a button press into one result
// notification for the requester.
//
// A popup is built from the template "Menus/Popups/" + the entry of its type in
// popupDefinitions and stacked in front of the popups already open: the first
// lies at depth -6, each newer one a unit nearer the camera. Depth decides both
// drawing and which collider takes a touch (the nearest wins), so the newest
// popup's buttons take the touch and its overlay shields everything behind it.
//
// Every request returns the new popup's id (1, 2, ...; an id is never handed out
// twice, also not after a failed request) or -1 when no popup could be created.
// Every button of a popup closes it, after posting the requester's notification
// with the button's code under "result" (A 0, B 1, C 2, D 3, self-cancel 333).
// The requests are virtual so a recording stand-in can take the manager's place.
// The manager is inert until Initialize (the menu manager calls it).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Notification.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Popup;

class PopupManager : public zx::Component {
public:
    static constexpr const char* kPrefabPopupPath = "Menus/Popups/";
    static constexpr float kPopupDefaultStartZOrder = -5.0f;
    static constexpr const char* kHashResult = "result";
    static constexpr NotificationName NTF_BTN_CANCEL = Ntf::NTF_POPUP_BTN_PRESSED_SELF_CANCEL;
    static constexpr NotificationName NTF_BTN_A = Ntf::NTF_POPUP_BTN_PRESSED_A;
    static constexpr NotificationName NTF_BTN_B = Ntf::NTF_POPUP_BTN_PRESSED_B;
    static constexpr NotificationName NTF_BTN_C = Ntf::NTF_POPUP_BTN_PRESSED_C;
    static constexpr NotificationName NTF_BTN_D = Ntf::NTF_POPUP_BTN_PRESSED_D;
    static constexpr int32_t kResultBtnA = 0;
    static constexpr int32_t kResultBtnB = 1;
    static constexpr int32_t kResultBtnC = 2;
    static constexpr int32_t kResultBtnD = 3;
    static constexpr int32_t kResultBtnSelfCancel = 333;

    // Popup types: indices into popupDefinitions.
    static constexpr int32_t kPopupIdOkA = 0;
    static constexpr int32_t kPopupIdYesNoA = 1;
    static constexpr int32_t kPopupIdYesNoCancelA = 2;
    static constexpr int32_t kPopupIdNoButtons = 3;
    static constexpr int32_t kPopupIdOkPitch = 4;
    static constexpr int32_t kPopupIdNoButtonsSpinner = 5;
    static constexpr int32_t kPopupIdUnlockChar = 6;
    static constexpr int32_t kPopupIdEarnedStars = 7;
    static constexpr int32_t kPopupIdJustSpinner = 8;
    static constexpr int32_t kPopupIdSocialShare = 9;
    static constexpr int32_t kPopupIdNewsfeed = 10;
    static constexpr int32_t kPopupIdHint = 11;
    static constexpr int32_t kPopupIdMissionReward = 12;
    static constexpr int32_t kPopupIdStats = 13;
    static constexpr int32_t kPopupIdPushNotification = 14;
    static constexpr int32_t kPopupIdDebugFeatures = 15;
    static constexpr int32_t kPopupIdEndRun = 16;
    static constexpr int32_t kPopupIdOfflineEarnings = 17;
    static constexpr int32_t kPopupIdBonus = 18;

    // --- fields --------------------------------------------------------------------------
    /// Template name of each popup type; empty where the game shows no such popup.
    std::vector<std::string> popupDefinitions;
    /// Template path of the dimming overlay put behind a popup.
    std::string shadowPrefab;
    /// The open popups, in order of creation.
    std::vector<zx::Ref<Popup>> popupList;
    /// Last id handed out; 0 after Initialize, so the first id is 1.
    int32_t lastPopupId = 0;

    // --- requests --------------------------------------------------------------------------
    virtual int32_t RequestPopupOK(int32_t typeID, const std::string& caption,
                                   const std::string& message, const std::string& btnText,
                                   NotificationName resultNotification, bool withShadow);
    virtual int32_t RequestPopupYesNo(int32_t typeID, const std::string& caption,
                                      const std::string& message, const std::string& btnAText,
                                      const std::string& btnBText,
                                      NotificationName resultNotification, bool withShadow);
    /// Always with the overlay.
    virtual int32_t RequestPopupYesNoCancel(int32_t typeID, const std::string& caption,
                                            const std::string& message, const std::string& btnAText,
                                            const std::string& btnBText,
                                            const std::string& btnCText,
                                            NotificationName resultNotification);
    /// Wires buttons A .. D and the self-cancel area; no texts; always with the overlay.
    virtual int32_t RequestPopupCoinPacks(int32_t typeID, NotificationName resultNotification);
    /// A popup without buttons; it closes itself after the given seconds when asked to.
    /// Always with the overlay.
    virtual int32_t RequestPopupNoButtons(int32_t typeID, const std::string& caption,
                                          const std::string& message,
                                          NotificationName resultNotification, bool autoDismiss,
                                          float autoDismissAfterElapsedTime);

    // --- closing ---------------------------------------------------------------------------
    /// Closes the popup without posting a result; false, with a warning, when no popup has
    /// that id.
    virtual bool RequestDismissPopUp(int32_t theID);
    /// The same without the warning.
    bool RemovePopupByID(int32_t targetID);
    /// The first open popup with that id, or nullptr.
    Popup* GetPopupInstanceByID(int32_t id) const;

    /// Resets the ids and the list and starts listening to the popup buttons.
    void Initialize();

    // --- button notifications ------------------------------------------------------------
    void OnPopupBtnPressedSelfCancel(const Notification& n);
    void OnPopupBtnPressedA(const Notification& n);
    void OnPopupBtnPressedB(const Notification& n);
    void OnPopupBtnPressedC(const Notification& n);
    void OnPopupBtnPressedD(const Notification& n);
    const zx::MessageTable* GetMessageTable() const override;

private:
    /// The depth of the newest open popup below the start depth, else the start depth.
    float GetNewPopupZOrder() const;
    /// Steps 1 to 6 of every request; nullptr (after the log line) when creation failed.
    Popup* InstantiatePopupPrefab(int32_t typeID, NotificationName resultNotification,
                                  bool autoDismiss, float autoDismissTime);
    /// Appends the popup and returns its id.
    int32_t Register(Popup* popup);
    /// A popup with a caption, a message and one button for each label, A first.
    int32_t RequestWithButtons(int32_t typeID, const std::string& caption,
                               const std::string& message,
                               std::initializer_list<std::string> labels,
                               NotificationName resultNotification, bool withShadow);
    bool RemovePopupInstance(Popup* instance);
    void OnButton(const Notification& n, int32_t code, const char* label);
};
