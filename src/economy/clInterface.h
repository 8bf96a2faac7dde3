#pragma once
// The play scene's interface: upgrade tabs between runs, progress during a run.

#include "platform/Component.h"

class clInterface : public zx::Component {
public:
    /// The run's hoard value has reached the profit target; latched for the rest of the run.
    bool progressTargetReached = false;

    virtual void Init() {}
    virtual void Finish() {}
    /// The money changed outside the tabs (a collect): refresh the money and upgrade display.
    virtual void EventPlayerReceivedMoney() {}
    /// Launch time of the current run, for the power gauge.
    float maxPowerTime = 0.0f;
    virtual void UpdateProgress(int /*hoardValue*/) {}
    virtual void SetWantedLevel(int /*level*/, bool /*animate*/) {}
    virtual void ResetEndRunButton() {}
    virtual bool IsEndRunButtonActive() const { return false; }
};
