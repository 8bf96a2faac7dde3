#pragma once
// The popup that pays the bonus of a run that reached the profit target.

#include <cstdint>

#include "platform/Component.h"

class clPopupBonus : public zx::Component {
public:
    /// The bonus credited when the popup opens; the idle economy sets it before the request.
    static inline int64_t bonusValue = 0;
};
