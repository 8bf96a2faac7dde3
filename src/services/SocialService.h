#pragma once
// What the game expects from the store's social service: signing in the local
// player, score reports, achievement progress and the service's own screens.
// Answers arrive through the callbacks, on the main thread, during the call
// or later; an empty callback means the caller ignores the answer. The desktop has no service:
// DesktopSocialService signs nobody in.

#include <functional>
#include <string>
#include <vector>

struct Achievement {
    std::string id;
    double percentCompleted = 0.0;
    bool completed = false;
};

class SocialService {
public:
    using AnswerCallback = std::function<void(bool)>;

    virtual ~SocialService() = default;
    virtual bool IsAuthenticated() = 0;
    virtual void Authenticate(AnswerCallback answer) = 0;
    virtual void ReportScore(long long score, const std::string& leaderboardId,
                             AnswerCallback answer) = 0;
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                AnswerCallback answer) = 0;
    virtual void LoadAchievements(std::function<void(std::vector<Achievement>)> answer) = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void ShowAchievementUI() = 0;
};

class DesktopSocialService : public SocialService {
public:
    static DesktopSocialService& Instance() {
        static DesktopSocialService instance;
        return instance;
    }
    bool IsAuthenticated() override { return false; }
    void Authenticate(AnswerCallback answer) override {
        if (answer) {
            answer(false);
        }
    }
    void ReportScore(long long, const std::string&, AnswerCallback answer) override {
        if (answer) {
            answer(false);
        }
    }
    void ReportProgress(const std::string&, double, AnswerCallback answer) override {
        if (answer) {
            answer(false);
        }
    }
    void LoadAchievements(std::function<void(std::vector<Achievement>)> answer) override {
        if (answer) {
            answer({});
        }
    }
    void ShowLeaderboardUI() override {}
    void ShowAchievementUI() override {}
};
