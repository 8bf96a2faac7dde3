#include "services/Leaderboards.h"

#include "platform/Log.h"

std::unique_ptr<Leaderboards> Leaderboards::instance;
SocialService* Leaderboards::service = nullptr;

Leaderboards& Leaderboards::get_pInstance() {
    if (!instance) {
        instance = std::make_unique<Leaderboards>();
        instance->mInitialize();
    }
    return *instance;
}

void Leaderboards::mSetService(SocialService* aService) {
    service = aService;
    instance.reset();
}

SocialService& Leaderboards::mService() {
    return service != nullptr ? *service : DesktopSocialService::Instance();
}

void Leaderboards::mInitialize() {
    if (!mService().IsAuthenticated()) {
        mService().Authenticate([this](bool ok) { mProcessAuthentication(ok); });
    }
}

bool Leaderboards::mIsUserAuthenticated() {
    bool authenticated = mService().IsAuthenticated();
    if (!authenticated) {
        zx::Log::Line("User not Authenticated");
    }
    return authenticated;
}

void Leaderboards::mShowAchievementUI() {
    if (mIsUserAuthenticated()) {
        mService().ShowAchievementUI();
    } else {
        mService().Authenticate([this](bool ok) { mProcessAuthentication(ok); });
    }
}

void Leaderboards::mShowLeaderboardUI() {
    if (mIsUserAuthenticated()) {
        mService().ShowLeaderboardUI();
    } else {
        mService().Authenticate([this](bool ok) { mProcessAuthentication(ok); });
    }
}

void Leaderboards::mReportScore(long long aScore, const std::string& aLeaderBoardID) {
    if (!mIsUserAuthenticated()) {
        return;
    }
    zx::Log::Line("Reporting score " + std::to_string(aScore) + " on leaderboard " +
                  aLeaderBoardID);
    mService().ReportScore(aScore, aLeaderBoardID, [](bool ok) {
        zx::Log::Line(ok ? "Reported score successfully" : "Failed to report score");
    });
}

bool Leaderboards::mAddAchievementProgress(const std::string& aAchievementID,
                                           float aPercentageToAdd) {
    const Achievement* loaded = mGetAchievement(aAchievementID);
    float percent = aPercentageToAdd;
    if (loaded != nullptr) {
        percent += static_cast<float>(loaded->percentCompleted);
    }
    return mReportAchievementProgress(aAchievementID, percent);
}

bool Leaderboards::mReportAchievementProgress(const std::string& aAchievementID,
                                              float aProgressCompleted) {
    if (!mIsUserAuthenticated()) {
        zx::Log::Line("ERROR: GameCenter user not authenticated");
        return false;
    }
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
            mLoadAchievements();
            zx::Log::Line("Successfully reported progress");
        } else {
            zx::Log::Line("Failed to report progress");
        }
    });
    return *success;
}

void Leaderboards::mLoadAchievements() {
    mService().LoadAchievements(
        [this](std::vector<Achievement> loaded) { mProcessLoadedAchievements(std::move(loaded)); });
}

void Leaderboards::mProcessAuthentication(bool success) {
    zx::Log::Line(success ? "Authenticated, checking achievements" : "Failed to authenticate");
}

void Leaderboards::mProcessLoadedAchievements(std::vector<Achievement> achievements) {
    pAchievements.clear();
    if (achievements.empty()) {
        zx::Log::Line("Error: no achievements found");
        return;
    }
    zx::Log::Line("Got " + std::to_string(achievements.size()) + " achievements");
    pAchievements = std::move(achievements);
}

void Leaderboards::mResetAchievementsHandler(bool success) {
    if (!success) {
        zx::Log::Line("Achievements reset failure!");
        return;
    }
    pAchievements.clear();
    mLoadAchievements();
    zx::Log::Line("Achievements successfully resetted!");
}

const Achievement* Leaderboards::mGetAchievement(const std::string& id) const {
    for (const Achievement& a : pAchievements) {
        if (a.id == id) {
            return &a;
        }
    }
    return nullptr;
}

bool Leaderboards::mIsAchievementComplete(const std::string& id) const {
    const Achievement* a = mGetAchievement(id);
    return a != nullptr && a->completed;
}
