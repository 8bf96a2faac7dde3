#pragma once
// The thin entry the menus use for the social service: sign-in on Android,
// score reports to the game's one leaderboard, and the leaderboard button.
// The leaderboard buttons of the game-over and options menus come here: on a
// phone they open the service's leaderboard, signing the player in first when
// needed; elsewhere there is no service and they say so in a message box of the
// game's own.

#include <cstdint>
#include <memory>
#include <string>

class LeaderboardService {
public:
    static constexpr bool kEnabled = true;
    static constexpr int32_t kGoogleActionNone = -1;
    static constexpr int32_t kGoogleActionLeaderboardShow = 0;
    static constexpr int32_t kGoogleActionLeaderboardPostScore = 1;
    static const std::string kAndroidLeaderboardId;
    static const std::string kIosLeaderboardId;

    static bool isGooglePlaySignedIn;
    int32_t googlePlayActionRequestType = kGoogleActionNone;

    static LeaderboardService& Instance();
    /// Drops the instance and the sign-in (tests).
    static void ResetForTests();

    void Initialize() {}
    bool IsUserAuthenticated();
    /// What the leaderboard button tells a player on a platform without leaderboards.
    static constexpr const char* kNotAvailableCaption = "LEADERBOARD";
    static constexpr const char* kNotAvailableMessage =
        "Leaderboards are not available here.\nYour best run shows at the top of the launch "
        "screen.";
    /// The leaderboard buttons of the game-over and options menus (see above).
    void ShowLeaderboard();
    /// Opens the "not available here" message box; its id, or -1 without a popup manager.
    int32_t TellNotAvailable();
    void ReportScore(long long score, const std::string& leaderBoardName);

    void GooglePlaySignIn();
    /// The service's own leaderboard screen.
    void GoogleShowLeaderboard();

private:
    static std::unique_ptr<LeaderboardService> instance_;
};
