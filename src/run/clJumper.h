#pragma once
// The player's flying saucer.

#include <cstdint>

#include "platform/Component.h"

class clJumper : public zx::Component {
public:
    enum ePlayerState : int32_t {
        IDLE = 0,
        INIT = 1,
        FLYING = 2,
        SINKING = 3,
        GO_SPACE = 4,
        DEAD = 333,
    };
    /// The craft is in flight; offline earnings wait while it is.
    static bool isFlying;

    int32_t currentState = IDLE;
    bool willDie = false;
    int32_t wantedLevel = -1;  ///< -1 = not wanted yet

    virtual void Init() {}
    virtual void Process() {}
    virtual void Finish() {}
};
