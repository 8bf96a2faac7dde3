/*
 * Wraps the current social service with sign-in checks, logging and a local copy of the player's
 * achievements. Calls that need a signed-in player ask the service each time, and progress reports
 * consult the copy first. The copy is filled only by the answer to a load, which a successful
 * progress report starts, so until then no achievement has known progress.
 */
#include "services/Leaderboards.h"

#include "platform/Log.h"

std::unique_ptr<Leaderboards> Leaderboards::instance_;
SocialService* Leaderboards::service_ = nullptr;

Leaderboards& Leaderboards::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<Leaderboards>();
        // Runs after instance_ is set, so a sign-in answer that arrives during the call and asks
        // for Instance() finds this object instead of building another.
        instance_->Initialize();
    }
    return *instance_;
}

void Leaderboards::SetService(SocialService* aService) {
    service_ = aService;
    // Dropping the object also drops the old service's achievements; the next Instance() call
    // starts a sign-in with the new service. The service itself is not owned here.
    instance_.reset();
}

SocialService& Leaderboards::Service() {
    return service_ != nullptr ? *service_ : DesktopSocialService::Instance();
}

void Leaderboards::Initialize() {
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

void Leaderboards::ShowAchievementUI() {
    if (IsUserAuthenticated()) {
        Service().ShowAchievementUI();
    } else {
        // The answer is only logged, so after a successful sign-in the screen needs another call
        // to open. The leaderboard screen below works the same way.
        Service().Authenticate([this](bool ok) { ProcessAuthentication(ok); });
    }
}

void Leaderboards::ShowLeaderboardUI() {
    if (IsUserAuthenticated()) {
        Service().ShowLeaderboardUI();
    } else {
        Service().Authenticate([this](bool ok) { ProcessAuthentication(ok); });
    }
}

void Leaderboards::ReportScore(long long score, const std::string& leaderBoardID) {
    if (!IsUserAuthenticated()) {
        return;
    }
    zx::Log::Line("Reporting score " + std::to_string(score) + " on leaderboard " + leaderBoardID);
    Service().ReportScore(score, leaderBoardID, [](bool ok) {
        zx::Log::Line(ok ? "Reported score successfully" : "Failed to report score");
    });
}

bool Leaderboards::AddAchievementProgress(const std::string& achievementID, float percentageToAdd) {
    const Achievement* loaded = GetAchievement(achievementID);
    float percent = percentageToAdd;
    if (loaded != nullptr) {
        // The service is given a total, not a step: 40 percent stored plus 25 added reports 65. An
        // achievement missing from the copy counts from 0.
        percent += static_cast<float>(loaded->percentCompleted);
    }
    return ReportAchievementProgress(achievementID, percent);
}

bool Leaderboards::ReportAchievementProgress(const std::string& achievementID,
                                             float progressCompleted) {
    if (!IsUserAuthenticated()) {
        zx::Log::Line("ERROR: GameCenter user not authenticated");
        return false;
    }
    // Judged from the local copy, so a finished achievement returns true without troubling the
    // service again.
    if (IsAchievementComplete(achievementID)) {
        return true;
    }
    // The answer may come during the call or later; only an answer that has
    // already arrived can be returned. The flag is shared so a late answer
    // never writes into a finished call's frame.
    auto success = std::make_shared<bool>(false);
    Service().ReportProgress(achievementID, progressCompleted, [this, success](bool ok) {
        if (ok) {
            *success = true;
            // Refreshes the copy so that the next added percentage builds on the progress just
            // reported.
            LoadAchievements();
            zx::Log::Line("Successfully reported progress");
        } else {
            zx::Log::Line("Failed to report progress");
        }
    });
    // False can also mean that the answer is still to come, so callers should not take it as proof
    // of failure.
    return *success;
}

void Leaderboards::LoadAchievements() {
    Service().LoadAchievements(
        [this](std::vector<Achievement> loaded) { ProcessLoadedAchievements(std::move(loaded)); });
}

void Leaderboards::ProcessAuthentication(bool success) {
    zx::Log::Line(success ? "Authenticated, checking achievements" : "Failed to authenticate");
}

void Leaderboards::ProcessLoadedAchievements(std::vector<Achievement> loaded) {
    // Emptied before the check, so an empty answer leaves no stale achievements behind.
    achievements.clear();
    if (loaded.empty()) {
        zx::Log::Line("Error: no achievements found");
        return;
    }
    zx::Log::Line("Got " + std::to_string(loaded.size()) + " achievements");
    achievements = std::move(loaded);
}

void Leaderboards::ResetAchievementsHandler(bool success) {
    if (!success) {
        zx::Log::Line("Achievements reset failure!");
        return;
    }
    achievements.clear();
    LoadAchievements();
    zx::Log::Line("Achievements successfully resetted!");
}

// The pointer leads into the achievements vector and goes stale when the list is reloaded or
// cleared; use it at once and do not store it.
const Achievement* Leaderboards::GetAchievement(const std::string& id) const {
    for (const Achievement& a : achievements) {
        if (a.id == id) {
            return &a;
        }
    }
    return nullptr;
}

bool Leaderboards::IsAchievementComplete(const std::string& id) const {
    const Achievement* a = GetAchievement(id);
    // An unknown id counts as not complete, which lets its progress be reported.
    return a != nullptr && a->completed;
}
