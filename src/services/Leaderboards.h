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
    static void mSetService(SocialService* service);
    static SocialService& mService();

    /// Loaded achievements; empty until the service sent some.
    std::vector<Achievement> pAchievements;

    void mInitialize();
    bool mIsUserAuthenticated();
    void mShowAchievementUI();
    void mShowLeaderboardUI();
    void mReportScore(long long aScore, const std::string& aLeaderBoardID);
    bool mAddAchievementProgress(const std::string& aAchievementID, float aPercentageToAdd);
    bool mReportAchievementProgress(const std::string& aAchievementID, float aProgressCompleted);
    void mResetAchievements() {}

    // --- answers of the service ----------------------------------------------------
    void mLoadAchievements();
    void mProcessAuthentication(bool success);
    void mProcessLoadedAchievements(std::vector<Achievement> achievements);
    void mResetAchievementsHandler(bool success);
    const Achievement* mGetAchievement(const std::string& id) const;
    bool mIsAchievementComplete(const std::string& id) const;

private:
    static std::unique_ptr<Leaderboards> instance;
    static SocialService* service;
};
