#include "services/LeaderboardService.h"

#include "menus/MenuManager.h"
#include "popups/PopupManager.h"
#include "services/Leaderboards.h"
#include "services/PhoneTools.h"
#include "services/ServiceSettings.h"
#include "util/LocStrings.h"

const std::string LeaderboardService::cANDROID_LEADERBOARD_ID(
    ServiceSettings::cANDROID_LEADERBOARD_ID);
const std::string LeaderboardService::cIOS_LEADERBOARD_ID(ServiceSettings::cIOS_LEADERBOARD_ID);
bool LeaderboardService::isGooglePlaySignedIn = false;
std::unique_ptr<LeaderboardService> LeaderboardService::instance;

LeaderboardService& LeaderboardService::get_pInstance() {
    if (!instance) {
        instance = std::make_unique<LeaderboardService>();
    }
    return *instance;
}

void LeaderboardService::mResetForTests() {
    instance.reset();
    isGooglePlaySignedIn = false;
}

bool LeaderboardService::mIsUserAuthenticated() {
    return PhoneTools::IsAndroid() && isGooglePlaySignedIn;
}

void LeaderboardService::mShowLeaderboard() {
    // Only a phone has the service; elsewhere there is none, and a button that
    // shows nothing would look broken: it says so.
    if (!PhoneTools::IsAndroid()) {
        mTellNotAvailable();
        return;
    }
    if (isGooglePlaySignedIn) {
        GoogleShowLeaderboard();
        return;
    }
    // Signed out: sign in first; a successful answer opens the screen.
    googlePlayActionRequestType = GOOGLE_ACTION_LEADERBOARD_SHOW;
    GooglePlaySignIn();
}

void LeaderboardService::GoogleShowLeaderboard() {
    Leaderboards::mService().ShowLeaderboardUI();
}

int32_t LeaderboardService::mTellNotAvailable() {
    MenuManager* menus = MenuManager::GetInstance();
    PopupManager* popups = menus != nullptr ? menus->pPopupManager.get() : nullptr;
    if (popups == nullptr) {
        return -1;
    }
    return popups->RequestPopupOK(PopupManager::POPUP_ID_OK_A, cNOT_AVAILABLE_CAPTION,
                                  cNOT_AVAILABLE_MESSAGE,
                                  LocStrings::Get(LocStrings::cLST_POPUP_BTN_OK), "", true);
}

void LeaderboardService::mReportScore(long long aScore, const std::string& /*aLeaderBoardName*/) {
    if (PhoneTools::IsAndroid() && isGooglePlaySignedIn) {
        Leaderboards::mService().ReportScore(aScore, cANDROID_LEADERBOARD_ID, nullptr);
    }
}

void LeaderboardService::GooglePlaySignIn() {
    if (!PhoneTools::IsAndroid()) {
        return;
    }
    Leaderboards::mService().Authenticate([](bool ok) {
        isGooglePlaySignedIn = ok;
        if (instance) {
            const int32_t pending = instance->googlePlayActionRequestType;
            instance->googlePlayActionRequestType = GOOGLE_ACTION_NONE;
            if (ok && pending == GOOGLE_ACTION_LEADERBOARD_SHOW) {
                instance->GoogleShowLeaderboard();
            }
        }
    });
}
