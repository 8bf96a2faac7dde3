#pragma once
// Stand-in for the sound manager until the real one joins: the run plays its
// effects through this one call, which does nothing here.

#include <cstdint>

#include "platform/Component.h"

class clSoundManager : public zx::Component {
public:
    /// Plays effect `aIdx` after `aDelay` seconds at `aVolume` percent; the source id or -1.
    virtual int32_t mPlaySound(int32_t aIdx, float aDelay, float aVolume) {
        (void)aIdx;
        (void)aDelay;
        (void)aVolume;
        return -1;
    }
};
