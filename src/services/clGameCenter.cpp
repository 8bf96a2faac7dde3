/*
 * Keeps one shared object between the game and the store's SocialService, which signs the player
 * in and takes scores and achievement progress. The object is made on first use and starts a
 * sign-in then if none is active. Score and progress reports go out only for a signed-in player.
 * pAchievements caches the last list loaded from the service, and progress is worked out and
 * checked against that cache.
 */
#include "services/clGameCenter.h"

#include "platform/Log.h"

std::unique_ptr<clGameCenter> clGameCenter::instance;
SocialService* clGameCenter::service = nullptr;

clGameCenter& clGameCenter::get_pInstance() {
    if (!instance) {
        instance = std::make_unique<clGameCenter>();
        // Runs after instance is set, because the sign-in answer may come inside the call and code
        // reached from it must find this object instead of making a second one.
        instance->mInitialize();
    }
    return *instance;
}

// The service is not owned and must outlive its use here; null selects the desktop service.
// Dropping the instance makes the next get_pInstance sign in with the new service, and references
// taken earlier become invalid.
void clGameCenter::mSetService(SocialService* aService) {
    service = aService;
    instance.reset();
}

SocialService& clGameCenter::mService() {
    return service != nullptr ? *service : DesktopSocialService::Instance();
}

void clGameCenter::mInitialize() {
    if (!mService().IsAuthenticated()) {
        mService().Authenticate([this](bool ok) { mProcessAuthentication(ok); });
    }
}

bool clGameCenter::mIsUserAuthenticated() {
    bool authenticated = mService().IsAuthenticated();
    if (!authenticated) {
        zx::Log::Line("User not Authenticated");
    }
    return authenticated;
}

void clGameCenter::mShowAchievementUI() {
    if (mIsUserAuthenticated()) {
        mService().ShowAchievementUI();
    } else {
        // A signed-out player only gets a sign-in here; the screen does not open by itself
        // afterwards and has to be asked for again.
        mService().Authenticate([this](bool ok) { mProcessAuthentication(ok); });
    }
}

void clGameCenter::mShowLeaderboardUI() {
    if (mIsUserAuthenticated()) {
        mService().ShowLeaderboardUI();
    } else {
        mService().Authenticate([this](bool ok) { mProcessAuthentication(ok); });
    }
}

void clGameCenter::mReportScore(long long aScore, const std::string& aLeaderBoardID) {
    // A score for a signed-out player is dropped, not kept for later.
    if (!mIsUserAuthenticated()) {
        return;
    }
    zx::Log::Line("Reporting score " + std::to_string(aScore) + " on leaderboard " +
                  aLeaderBoardID);
    mService().ReportScore(aScore, aLeaderBoardID, [](bool ok) {
        zx::Log::Line(ok ? "Reported score successfully" : "Failed to report score");
    });
}

bool clGameCenter::mAddAchievementProgress(const std::string& aAchievementID,
                                           float aPercentageToAdd) {
    const clAchievement* loaded = mGetAchievement(aAchievementID);
    // The service is sent a total, not a step: 60 percent in the cache plus 25 is reported as 85.
    // An id missing from the cache counts from 0.
    float percent = aPercentageToAdd;
    if (loaded != nullptr) {
        percent += static_cast<float>(loaded->percentCompleted);
    }
    return mReportAchievementProgress(aAchievementID, percent);
}

bool clGameCenter::mReportAchievementProgress(const std::string& aAchievementID,
                                              float aProgressCompleted) {
    if (!mIsUserAuthenticated()) {
        zx::Log::Line("ERROR: GameCenter user not authenticated");
        return false;
    }
    // A completed achievement counts as success without another call to the service.
    if (mIsAchievementComplete(aAchievementID)) {
        return true;
    }
    // The answer may come during the call or later; only an answer that has
    // already arrived can be returned. The flag is shared so a late answer
    // never writes into a finished call's frame.
    auto success = std::make_shared<bool>(false);
    mService().ReportProgress(aAchievementID, aProgressCompleted, [this, success](bool ok) {
        if (ok) {
            *success = true;
            // Reloads the list so that the next addition starts from the service's new total.
            mLoadAchievements();
            zx::Log::Line("Successfully reported progress");
        } else {
            zx::Log::Line("Failed to report progress");
        }
    });
    // False can also mean that the answer has not arrived yet.
    return *success;
}

void clGameCenter::mLoadAchievements() {
    mService().LoadAchievements([this](std::vector<clAchievement> loaded) {
        mProcessLoadedAchievements(std::move(loaded));
    });
}

// Only logs the answer; the cache is filled through mLoadAchievements, which is not called here.
void clGameCenter::mProcessAuthentication(bool success) {
    zx::Log::Line(success ? "Authenticated, checking achievements" : "Failed to authenticate");
}

void clGameCenter::mProcessLoadedAchievements(std::vector<clAchievement> achievements) {
    // The old list goes first, so an empty answer leaves an empty cache, not outdated entries.
    pAchievements.clear();
    if (achievements.empty()) {
        zx::Log::Line("Error: no achievements found");
        return;
    }
    zx::Log::Line("Got " + std::to_string(achievements.size()) + " achievements");
    pAchievements = std::move(achievements);
}

void clGameCenter::mResetAchievementsHandler(bool success) {
    if (!success) {
        zx::Log::Line("Achievements reset failure!");
        return;
    }
    // Cleared before the reload because the new list may arrive later; after a failed reset the
    // cache is kept.
    pAchievements.clear();
    mLoadAchievements();
    zx::Log::Line("Achievements successfully resetted!");
}

// The pointer leads into pAchievements and is valid only until that list is next cleared or
// replaced. Null means the id is not in the cache.
const clAchievement* clGameCenter::mGetAchievement(const std::string& id) const {
    for (const clAchievement& a : pAchievements) {
        if (a.id == id) {
            return &a;
        }
    }
    return nullptr;
}

// Goes by the completed flag, not the percentage; an id not in the cache counts as incomplete, so
// its progress is still reported.
bool clGameCenter::mIsAchievementComplete(const std::string& id) const {
    const clAchievement* a = mGetAchievement(id);
    return a != nullptr && a->completed;
}
