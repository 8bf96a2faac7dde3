#pragma once
// Moves the game between main menu, runs, game over and reset.
//
// Every transition fades through one black screen-fader layer, asked for each
// frame until it reports done. A finished run goes game over -> (interstitial)
// -> reset -> start of the next run; the reset tears the HUD and the run
// template down and builds them anew, one sub-step per frame.

#include <cstdint>

#include "core/GameFlow.h"
#include "core/GameSession.h"

class GameManager : public GameFlow {
public:
    enum class StartSeq : int32_t { Null = 0, FadeIn = 1, Enter = 2, PlayerControl = 3 };
    enum class ResetGame : int32_t {
        Null = 0,
        FadeOut = 1,
        ResetData = 2,
        DestroyObjs = 3,
        MainMenu = 4,
        Shop = 5,
        PlayLevel = 6,
        Reboot = 7,  ///< the screen is black: the application builds the scene anew
    };
    enum class MenuCtrl : int32_t { Null = 0, FadeIn = 1, Idle = 2, FadeOut = 3 };

    static constexpr int32_t kFadeDepth = -10;
    static constexpr float kFadeToBlackTime = 0.5f;
    static constexpr float kFadeFromBlackTime = 1.0f;
    static constexpr const char* kPrefabHud = "HUD";
    static constexpr const char* kPrefabEngine = "Game/Engine";
    static constexpr const char* kNoReplayCaption = "NO REPLAY YET";
    static constexpr const char* kNoReplayMessage =
        "Finish a run and it can be\nwatched again from here.";

    bool switchedOn = false;
    StartSeq startSeq = StartSeq::Null;
    ResetGame resetGame = ResetGame::Null;
    ResetGame resetTarget = ResetGame::Null;
    MenuCtrl mainMenu = MenuCtrl::Null;
    int32_t popUpInterID = 0;
    float delayCounter = 0.0f;
    float deltaTime = 0.0f;
    bool tutorial = false;
    /// Back from a replay to the launch screen's options: they open once the meter is idle.
    bool openOptionsWhenIdle = false;

    /// Where a finished boot leads: the main menu, a replay's run, or a run's
    /// launch screen (with the options open over it).
    void EnterFromBoot(GameSession::BootTarget target);
    void CreateMainMenu();
    void CreateShop();
    void CreateHUD();
    void CreateEngine();
    void HoldersDestroy();
    void PlayGame();

    /// The registry's game flow as the game manager (the flow and the layers
    /// above it use this; the subsystems see only GameFlow).
    static GameManager* Get();

    void StartFadeOut() override;
    void EventPlayerGameOver() override;
    void ShowGameResults() override;
    void EventMainMenuBtPlay() override;
    void EventGameOverBtPlayAgain() override;
    void EventGameOverBtMainMenu() override;
    bool WatchReplay(bool best) override;
    void LeaveReplay() override;
    void EventBtShop();
    void EventBtTutorial();
    void EventPlayerTokens();
    void EventPlayerPoints();
    void Initiate();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void StepMainMenu();
    void StepStart();
    void StepGameOver();
    void StepReset();
    void FadeToReboot(GameSession::BootTarget target);
    void OpenOptionsWhenIdle();
    static void ResetPlayScene();
};
