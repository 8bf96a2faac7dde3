#pragma once
// The full client of the social service: sign-in, score reports, achievement
// progress and the service's own leaderboard and achievement screens. A plain
// class, created on first use. Nothing in the game calls it yet; the menus go
// through LeaderboardService.

#include <memory>
#include <string>
#include <vector>

#include "services/SocialService.h"

class Leaderboards {
public:
    static Leaderboards& Instance();
    /// Uses `service` from now on (nullptr: the desktop's) and drops the instance,
    /// so the next Instance starts afresh with it.
    static void SetService(SocialService* service);
    static SocialService& Service();

    /// Loaded achievements; empty until the service sent some.
    std::vector<Achievement> achievements;

    void Initialize();
    bool IsUserAuthenticated();
    void ShowAchievementUI();
    void ShowLeaderboardUI();
    void ReportScore(long long score, const std::string& leaderBoardID);
    bool AddAchievementProgress(const std::string& achievementID, float percentageToAdd);
    bool ReportAchievementProgress(const std::string& achievementID, float progressCompleted);
    void ResetAchievements() {}

    // --- answers of the service ----------------------------------------------------
    void LoadAchievements();
    void ProcessAuthentication(bool success);
    void ProcessLoadedAchievements(std::vector<Achievement> achievements);
    void ResetAchievementsHandler(bool success);
    const Achievement* GetAchievement(const std::string& id) const;
    bool IsAchievementComplete(const std::string& id) const;

private:
    static std::unique_ptr<Leaderboards> instance_;
    static SocialService* service_;
};
