/*
 * Routes the menus' leaderboard actions to the social service on Android and to a message box
 * elsewhere. Its own sign-in flag decides whether a request goes straight through, and one pending
 * action is remembered across a sign-in. It calls the service that Leaderboards selects directly,
 * so signing in through a Leaderboards object does not set the flag here.
 */
#include "services/LeaderboardService.h"

#include "menus/MenuManager.h"
#include "popups/PopupManager.h"
#include "services/Leaderboards.h"
#include "services/PhoneTools.h"
#include "services/ServiceSettings.h"
#include "util/LocStrings.h"

const std::string LeaderboardService::kAndroidLeaderboardId(ServiceSettings::kAndroidLeaderboardId);
const std::string LeaderboardService::kIosLeaderboardId(ServiceSettings::kIosLeaderboardId);
bool LeaderboardService::isGooglePlaySignedIn = false;
std::unique_ptr<LeaderboardService> LeaderboardService::instance_;

LeaderboardService& LeaderboardService::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<LeaderboardService>();
    }
    return *instance_;
}

void LeaderboardService::ResetForTests() {
    instance_.reset();
    isGooglePlaySignedIn = false;
}

bool LeaderboardService::IsUserAuthenticated() {
    return PhoneTools::IsAndroid() && isGooglePlaySignedIn;
}

void LeaderboardService::ShowLeaderboard() {
    // Only a phone has the service; elsewhere there is none, and a button that
    // shows nothing would look broken: it says so.
    if (!PhoneTools::IsAndroid()) {
        TellNotAvailable();
        return;
    }
    if (isGooglePlaySignedIn) {
        GoogleShowLeaderboard();
        return;
    }
    // Signed out: sign in first; a successful answer opens the screen.
    googlePlayActionRequestType = kGoogleActionLeaderboardShow;
    // The pending action has to be stored before this call, because the service may answer while
    // it is still running.
    GooglePlaySignIn();
}

void LeaderboardService::GoogleShowLeaderboard() {
    Leaderboards::Service().ShowLeaderboardUI();
}

int32_t LeaderboardService::TellNotAvailable() {
    MenuManager* menus = MenuManager::GetInstance();
    // Either manager can be absent, for instance before the menus exist; both cases end in -1.
    PopupManager* popups = menus != nullptr ? menus->popupManager.get() : nullptr;
    if (popups == nullptr) {
        return -1;
    }
    return popups->RequestPopupOK(PopupManager::kPopupIdOkA, kNotAvailableCaption,
                                  kNotAvailableMessage, LocStrings::Get(LocStrings::kLstPopupBtnOk),
                                  {}, true);
}

void LeaderboardService::ReportScore(long long score, const std::string& /*aLeaderBoardName*/) {
    // A score reported while signed out is dropped, not queued for later.
    if (PhoneTools::IsAndroid() && isGooglePlaySignedIn) {
        Leaderboards::Service().ReportScore(score, kAndroidLeaderboardId, nullptr);
    }
}

void LeaderboardService::GooglePlaySignIn() {
    if (!PhoneTools::IsAndroid()) {
        return;
    }
    Leaderboards::Service().Authenticate([](bool ok) {
        isGooglePlaySignedIn = ok;
        // The answer may arrive after ResetForTests has dropped the instance, so it is looked up
        // again here instead of being captured.
        if (instance_) {
            const int32_t pending = instance_->googlePlayActionRequestType;
            // Cleared before acting and on failure too, so one button press opens the screen at
            // most once and a later sign-in does not replay it.
            instance_->googlePlayActionRequestType = kGoogleActionNone;
            if (ok && pending == kGoogleActionLeaderboardShow) {
                instance_->GoogleShowLeaderboard();
            }
        }
    });
}
