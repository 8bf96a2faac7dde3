#pragma once
// Creates the modal popups and turns a button press into one result
// notification for the requester. This is the request interface the rest of
// the game calls; every request returns the new popup's id (1, 2, ...) or -1
// when no popup could be created. The operations are virtual so a recording
// stand-in can take the manager's place; until the popups exist, every
// request fails with -1.

#include <cstdint>
#include <string>

#include "platform/Component.h"

class clPopupManager : public zx::Component {
public:
    static constexpr const char* cPREFAB_POPUP_PATH = "Menus/Popups/";
    static constexpr float POPUP_DEFAULT_START_Z_ORDER = -5.0f;
    static constexpr const char* HASH_RESULT = "result";
    static constexpr const char* NTF_BTN_CANCEL = "NTF_POPUP_BTN_PRESSED_SELF_CANCEL";
    static constexpr const char* NTF_BTN_A = "NTF_POPUP_BTN_PRESSED_A";
    static constexpr const char* NTF_BTN_B = "NTF_POPUP_BTN_PRESSED_B";
    static constexpr const char* NTF_BTN_C = "NTF_POPUP_BTN_PRESSED_C";
    static constexpr const char* NTF_BTN_D = "NTF_POPUP_BTN_PRESSED_D";
    static constexpr int32_t RESULT_BTN_A = 0;
    static constexpr int32_t RESULT_BTN_B = 1;
    static constexpr int32_t RESULT_BTN_C = 2;
    static constexpr int32_t RESULT_BTN_D = 3;
    static constexpr int32_t RESULT_BTN_SELF_CANCEL = 333;

    // Popup types: indices into the template names.
    static constexpr int32_t POPUP_ID_OK_A = 0;
    static constexpr int32_t POPUP_ID_YES_NO_A = 1;
    static constexpr int32_t POPUP_ID_YES_NO_CANCEL_A = 2;
    static constexpr int32_t POPUP_ID_NO_BUTTONS = 3;
    static constexpr int32_t POPUP_ID_OK_PITCH = 4;
    static constexpr int32_t POPUP_ID_NO_BUTTONS_SPINNER = 5;
    static constexpr int32_t POPUP_ID_UNLOCK_CHAR = 6;
    static constexpr int32_t POPUP_ID_EARNED_STARS = 7;
    static constexpr int32_t POPUP_ID_JUST_SPINNER = 8;
    static constexpr int32_t POPUP_ID_SOCIAL_SHARE = 9;
    static constexpr int32_t POPUP_ID_NEWSFEED = 10;
    static constexpr int32_t POPUP_ID_HINT = 11;
    static constexpr int32_t POPUP_ID_MISSION_REWARD = 12;
    static constexpr int32_t POPUP_ID_STATS = 13;
    static constexpr int32_t POPUP_ID_PUSH_NOTIFICATION = 14;
    static constexpr int32_t POPUP_ID_DEBUG_FEATURES = 15;
    static constexpr int32_t POPUP_ID_END_RUN = 16;
    static constexpr int32_t POPUP_ID_OFFLINE_EARNINGS = 17;
    static constexpr int32_t POPUP_ID_BONUS = 18;

    virtual int32_t RequestPopupOK(int32_t /*typeID*/, const std::string& /*caption*/,
                                   const std::string& /*message*/, const std::string& /*btnText*/,
                                   const std::string& /*resultNotification*/, bool /*withShadow*/) {
        return -1;
    }
    virtual int32_t RequestPopupYesNo(int32_t /*typeID*/, const std::string& /*caption*/,
                                      const std::string& /*message*/,
                                      const std::string& /*btnAText*/,
                                      const std::string& /*btnBText*/,
                                      const std::string& /*resultNotification*/,
                                      bool /*withShadow*/) {
        return -1;
    }
    virtual int32_t RequestPopupYesNoCancel(int32_t /*typeID*/, const std::string& /*caption*/,
                                            const std::string& /*message*/,
                                            const std::string& /*btnAText*/,
                                            const std::string& /*btnBText*/,
                                            const std::string& /*btnCText*/,
                                            const std::string& /*resultNotification*/) {
        return -1;
    }
    virtual int32_t RequestPopupCoinPacks(int32_t /*typeID*/,
                                          const std::string& /*resultNotification*/) {
        return -1;
    }
    /// A popup without buttons; it closes itself after the given seconds when asked to.
    virtual int32_t RequestPopupNoButtons(int32_t /*typeID*/, const std::string& /*caption*/,
                                          const std::string& /*message*/,
                                          const std::string& /*resultNotification*/,
                                          bool /*autoDismiss*/,
                                          float /*autoDismissAfterElapsedTime*/) {
        return -1;
    }
    /// Closes the popup without posting a result; false when no popup has that id.
    virtual bool RequestDismissPopUp(int32_t /*theID*/) { return false; }
};
