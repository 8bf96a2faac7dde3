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

void Leaderboards::SetService(SocialService* aService) {
    service = aService;
    instance.reset();
}

SocialService& Leaderboards::Service() {
    return service != nullptr ? *service : DesktopSocialService::Instance();
}

void Leaderboards::mInitialize() {
    if (!Service().IsAuthenticated()) {
        Service().Authenticate([this](bool ok) { ProcessAuthentication(ok); });
    }
}

bool Leaderboards::IsUserAuthenticated() {
    bool authenticated = Service().IsAuthenticated();
    if (!authenticated) {
        zx::Log::Line("User not Authenticated");
    }
    return authenticated;
}

void Leaderboards::mShowAchievementUI() {
    if (IsUserAuthenticated()) {
        Service().ShowAchievementUI();
    } else {
        Service().Authenticate([this](bool ok) { ProcessAuthentication(ok); });
    }
}

void Leaderboards::mShowLeaderboardUI() {
    if (IsUserAuthenticated()) {
        Service().ShowLeaderboardUI();
    } else {
        Service().Authenticate([this](bool ok) { ProcessAuthentication(ok); });
    }
}

void Leaderboards::mReportScore(long long aScore, const std::string& aLeaderBoardID) {
    if (!IsUserAuthenticated()) {
        return;
    }
    zx::Log::Line("Reporting score " + std::to_string(aScore) + " on leaderboard " +
                  aLeaderBoardID);
    Service().ReportScore(aScore, aLeaderBoardID, [](bool ok) {
        zx::Log::Line(ok ? "Reported score successfully" : "Failed to report score");
    });
}

bool Leaderboards::AddAchievementProgress(const std::string& aAchievementID,
                                          float aPercentageToAdd) {
    const Achievement* loaded = GetAchievement(aAchievementID);
    float percent = aPercentageToAdd;
    if (loaded != nullptr) {
        percent += static_cast<float>(loaded->percentCompleted);
    }
    return ReportAchievementProgress(aAchievementID, percent);
}

bool Leaderboards::ReportAchievementProgress(const std::string& aAchievementID,
                                             float aProgressCompleted) {
    if (!IsUserAuthenticated()) {
        zx::Log::Line("ERROR: GameCenter user not authenticated");
        return false;
    }
    if (IsAchievementComplete(aAchievementID)) {
        return true;
    }
    // The answer may come during the call or later; only an answer that has
    // already arrived can be returned. The flag is shared so a late answer
    // never writes into a finished call's frame.
    auto success = std::make_shared<bool>(false);
    Service().ReportProgress(aAchievementID, aProgressCompleted, [this, success](bool ok) {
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
    Service().LoadAchievements(
        [this](std::vector<Achievement> loaded) { ProcessLoadedAchievements(std::move(loaded)); });
}

void Leaderboards::ProcessAuthentication(bool success) {
    zx::Log::Line(success ? "Authenticated, checking achievements" : "Failed to authenticate");
}

void Leaderboards::ProcessLoadedAchievements(std::vector<Achievement> loaded) {
    pAchievements.clear();
    if (loaded.empty()) {
        zx::Log::Line("Error: no achievements found");
        return;
    }
    zx::Log::Line("Got " + std::to_string(loaded.size()) + " achievements");
    pAchievements = std::move(loaded);
}

void Leaderboards::ResetAchievementsHandler(bool success) {
    if (!success) {
        zx::Log::Line("Achievements reset failure!");
        return;
    }
    pAchievements.clear();
    mLoadAchievements();
    zx::Log::Line("Achievements successfully resetted!");
}

const Achievement* Leaderboards::GetAchievement(const std::string& id) const {
    for (const Achievement& a : pAchievements) {
        if (a.id == id) {
            return &a;
        }
    }
    return nullptr;
}

bool Leaderboards::IsAchievementComplete(const std::string& id) const {
    const Achievement* a = GetAchievement(id);
    return a != nullptr && a->completed;
}
