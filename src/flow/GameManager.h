#pragma once
// Moves the game between main menu, runs, game over and reset.
//
// Every transition fades through one black screen-fader layer, asked for each
// frame until it reports done. A finished run goes game over -> (interstitial)
// -> reset -> start of the next run; the reset tears the HUD and the run
// template down and builds them anew, one sub-step per frame.

#include <cstdint>

#include "core/GameFlow.h"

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
    };
    enum class MenuCtrl : int32_t { Null = 0, FadeIn = 1, Idle = 2, FadeOut = 3 };

    static constexpr int32_t kFadeDepth = -10;
    static constexpr float kFadeToBlackTime = 0.5f;
    static constexpr float kFadeFromBlackTime = 1.0f;
    static constexpr const char* kPrefabHud = "HUD";
    static constexpr const char* kPrefabEngine = "Game/Engine";

    bool switchedOn = false;
    StartSeq startSeq = StartSeq::Null;
    ResetGame resetGame = ResetGame::Null;
    ResetGame resetTarget = ResetGame::Null;
    MenuCtrl mainMenu = MenuCtrl::Null;
    int32_t popUpInterID = 0;
    float delayCounter = 0.0f;
    float deltaTime = 0.0f;
    bool tutorial = false;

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
    static void ResetPlayScene();
};
