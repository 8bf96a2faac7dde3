#pragma once
// The player's profile and its file "profiles.dat".

#include <cstdint>

#include "platform/Component.h"

class clProfileManager : public zx::Component {
public:
    int32_t mGetScoreBest() const { return pBest; }
    bool mGetNoAds() const { return pNoAds; }

    int32_t pBest = 0;
    bool pNoAds = false;
};
