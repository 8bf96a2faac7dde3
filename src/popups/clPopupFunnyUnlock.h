#pragma once
// The popup that shows the unlock of a new skin.

#include "platform/Component.h"

class clPopupFunnyUnlock : public zx::Component {
public:
    /// Open from its creation to its cleanup; offline earnings wait while it is.
    static inline bool isActive = false;
};
