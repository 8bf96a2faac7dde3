#pragma once
// The popup that offers the money earned while the game was closed.

#include <cstdint>

#include "platform/Component.h"

class clPopupOfflineEarnings : public zx::Component {
public:
    /// The amount offered; the idle economy sets it before the request and credits from it.
    static inline int64_t offlineEarningsBaseAmount = 0;
};
