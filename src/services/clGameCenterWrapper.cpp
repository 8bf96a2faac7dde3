/*
 * Sends leaderboard and score requests to the game service, on Android only, and remembers whether
 * the player is signed in. The signed-in flag is static, while a request waiting for sign-in is
 * kept in the instance, which is made on first use. Showing the leaderboard while signed out
 * stores that request and starts the sign-in, whose answer then opens the screen. Scores have no
 * such waiting place.
 */
#include "services/clGameCenterWrapper.h"

#include "menus/clMenuManager.h"
#include "popups/clPopupManager.h"
#include "services/clAndroidTools.h"
#include "services/clGameCenter.h"
#include "services/clServiceSettings.h"
#include "util/clLocStrings.h"

const std::string clGameCenterWrapper::cANDROID_LEADERBOARD_ID(
    clServiceSettings::cANDROID_LEADERBOARD_ID);
const std::string clGameCenterWrapper::cIOS_LEADERBOARD_ID(clServiceSettings::cIOS_LEADERBOARD_ID);
bool clGameCenterWrapper::isGooglePlaySignedIn = false;
std::unique_ptr<clGameCenterWrapper> clGameCenterWrapper::instance;

clGameCenterWrapper& clGameCenterWrapper::get_pInstance() {
    if (!instance) {
        instance = std::make_unique<clGameCenterWrapper>();
    }
    return *instance;
}

void clGameCenterWrapper::mResetForTests() {
    instance.reset();
    isGooglePlaySignedIn = false;
}

bool clGameCenterWrapper::mIsUserAuthenticated() {
    return clAndroidTools::IsAndroid() && isGooglePlaySignedIn;
}

void clGameCenterWrapper::mShowLeaderboard() {
    // Only a phone has the service; elsewhere there is none, and a button that
    // shows nothing would look broken: it says so.
    if (!clAndroidTools::IsAndroid()) {
        mTellNotAvailable();
        return;
    }
    if (isGooglePlaySignedIn) {
        GoogleShowLeaderboard();
        return;
    }
    // Signed out: sign in first; a successful answer opens the screen.
    googlePlayActionRequestType = GOOGLE_ACTION_LEADERBOARD_SHOW;
    // The request is stored before this call, so the answer finds it however soon it comes.
    GooglePlaySignIn();
}

void clGameCenterWrapper::GoogleShowLeaderboard() {
    clGameCenter::mService().ShowLeaderboardUI();
}

// Returns the popup's request number, or -1 when the menu or popup manager does not exist yet.
int32_t clGameCenterWrapper::mTellNotAvailable() {
    clMenuManager* menus = clMenuManager::GetInstance();
    clPopupManager* popups = menus != nullptr ? menus->pPopupManager.get() : nullptr;
    if (popups == nullptr) {
        return -1;
    }
    return popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, cNOT_AVAILABLE_CAPTION,
                                  cNOT_AVAILABLE_MESSAGE,
                                  clLocStrings::Get(clLocStrings::cLST_POPUP_BTN_OK), {}, true);
}

// A score sent while signed out is dropped, not kept for later.
void clGameCenterWrapper::mReportScore(long long aScore, const std::string& /*aLeaderBoardName*/) {
    if (clAndroidTools::IsAndroid() && isGooglePlaySignedIn) {
        clGameCenter::mService().ReportScore(aScore, cANDROID_LEADERBOARD_ID, nullptr);
    }
}

void clGameCenterWrapper::GooglePlaySignIn() {
    if (!clAndroidTools::IsAndroid()) {
        return;
    }
    // Captures nothing and goes through the statics, so an answer that comes after the instance
    // was reset only sets the flag.
    clGameCenter::mService().Authenticate([](bool ok) {
        isGooglePlaySignedIn = ok;
        if (instance) {
            const int32_t pending = instance->googlePlayActionRequestType;
            // Cleared on failure too; otherwise a later, unrelated sign-in would open the
            // leaderboard.
            instance->googlePlayActionRequestType = GOOGLE_ACTION_NONE;
            if (ok && pending == GOOGLE_ACTION_LEADERBOARD_SHOW) {
                instance->GoogleShowLeaderboard();
            }
        }
    });
}
