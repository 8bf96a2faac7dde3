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
    static Leaderboards& get_pInstance();
    /// Uses `service` from now on (nullptr: the desktop's) and drops the instance,
    /// so the next get_pInstance starts afresh with it.
    static void SetService(SocialService* service);
    static SocialService& Service();

    /// Loaded achievements; empty until the service sent some.
    std::vector<Achievement> pAchievements;

    void mInitialize();
    bool IsUserAuthenticated();
    void mShowAchievementUI();
    void mShowLeaderboardUI();
    void mReportScore(long long aScore, const std::string& aLeaderBoardID);
    bool AddAchievementProgress(const std::string& aAchievementID, float aPercentageToAdd);
    bool ReportAchievementProgress(const std::string& aAchievementID, float aProgressCompleted);
    void ResetAchievements() {}

    // --- answers of the service ----------------------------------------------------
    void mLoadAchievements();
    void ProcessAuthentication(bool success);
    void ProcessLoadedAchievements(std::vector<Achievement> achievements);
    void ResetAchievementsHandler(bool success);
    const Achievement* GetAchievement(const std::string& id) const;
    bool IsAchievementComplete(const std::string& id) const;

private:
    static std::unique_ptr<Leaderboards> instance;
    static SocialService* service;
};
