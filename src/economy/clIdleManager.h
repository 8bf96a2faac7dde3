#pragma once
// The game's economy: track levels, prices, run payout, offline earnings and
// the game-over trigger that ends a run.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

class clIdleManager : public zx::Component {
public:
    int32_t strengthLevel = 0;
    int32_t speedLevel = 0;
    int32_t skippingLevel = 0;
    int32_t offlineLevel = 0;
    int32_t targetLevel = 0;
    bool runHasEnded = false;
    /// The run's money is settled; the run engine ends the run at its next frame step.
    bool triggerGameOver = false;

    static zx::Ref<clIdleManager> instance;
    static clIdleManager* GetInstance() { return instance.get(); }

    void Awake() override { instance = this; }
    void ResetForNewRun() {
        triggerGameOver = false;
        runHasEnded = false;
    }
};
