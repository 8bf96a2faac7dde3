#pragma once
// Moves the game between main menu, runs, game over and reset.

#include "platform/Component.h"

class clGameManager : public zx::Component {
public:
    /// The run engine: the run is over.
    virtual void mEventPlayerGameOver() {}
    /// The ladder, on its first frame of a run: reveal the run.
    virtual void mStartFadeOut() {}
    /// The advertising manager: the interstitial has closed.
    virtual void mShowGameResults() {}
};
