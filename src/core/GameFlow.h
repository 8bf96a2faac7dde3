#pragma once
// What the subsystems may ask of the game flow, without reaching up to it: the
// phase it is in and the events that move it on. The game manager (flow/) is
// the one implementation; the registry holds it as this.

#include <cstdint>

#include "platform/Component.h"

class GameFlow : public zx::Component {
public:
    enum class PrgCtrl : int32_t {
        Null = 0,
        Idle = 1,
        Start = 2,
        MainMenu = 3,
        Play = 4,
        Reset = 5,
        Victory = 6,
        GameOver = 7,
    };

    PrgCtrl prgCtrl = PrgCtrl::Null;

    /// The ladder, on its first frame of a run: reveal the run.
    virtual void StartFadeOut() = 0;
    /// The run engine: the run is over.
    virtual void EventPlayerGameOver() = 0;
    /// The advertising manager: the interstitial has closed.
    virtual void ShowGameResults() = 0;
    /// The main menu's play button.
    virtual void EventMainMenuBtPlay() = 0;
    /// Game over's (and the tutorial's) play again.
    virtual void EventGameOverBtPlayAgain() = 0;
    /// Game over's way back to the main menu.
    virtual void EventGameOverBtMainMenu() = 0;
    /// The menus: watch the kept best run (or the last one). False, with the reason
    /// told to the player, when there is none that plays.
    virtual bool WatchReplay(bool best) = 0;
    /// The replay's overlay: back to where the player was.
    virtual void LeaveReplay() = 0;
};
