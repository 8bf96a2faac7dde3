#pragma once
// The popup that pays a finished run's money.

#include "platform/Component.h"

class clPopupEndRun : public zx::Component {
public:
    /// Open from its start-up to its cleanup; offline earnings wait while it is.
    static inline bool isActive = false;
};
