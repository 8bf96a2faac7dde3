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

    static constexpr int32_t cFADE_DEPTH = -10;
    static constexpr float cFADE_TO_BLACK_TIME = 0.5f;
    static constexpr float cFADE_FROM_BLACK_TIME = 1.0f;
    static constexpr const char* cPREFAB_HUD = "HUD";
    static constexpr const char* cPREFAB_ENGINE = "Game/Engine";

    bool pEnabled = false;
    StartSeq pStartSeq = StartSeq::Null;
    ResetGame pResetGame = ResetGame::Null;
    ResetGame pResetTarget = ResetGame::Null;
    MenuCtrl pMainMenu = MenuCtrl::Null;
    int32_t pPopUpInterID = 0;
    float pDelayCounter = 0.0f;
    float pDeltaTime = 0.0f;
    bool pTutorial = false;

    void mCreateMainMenu();
    void mCreateShop();
    void mCreateHUD();
    void mCreateEngine();
    void mHoldersDestroy();
    void mPlayGame();

    /// The registry's game flow as the game manager (the flow and the layers
    /// above it use this; the subsystems see only GameFlow).
    static GameManager* Get();

    void mStartFadeOut() override;
    void mEventPlayerGameOver() override;
    void mShowGameResults() override;
    void mEventMainMenuBtPlay() override;
    void mEventGameOverBtPlayAgain() override;
    void mEventGameOverBtMainMenu() override;
    void mEventBtShop();
    void mEventBtTutorial();
    void mEventPlayerTokens();
    void mEventPlayerPoints();
    void mInitiate();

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
