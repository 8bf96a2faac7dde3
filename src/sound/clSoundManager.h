#pragma once
// Plays the game's music and sound effects through a fixed pool of audio
// sources and keeps the two sound settings in "sound.dat".

#include <cstdint>

#include "platform/Component.h"

class clSoundManager : public zx::Component {
public:
    /// Plays effect aIdx; the volume in percent of the sound-effects volume. Returns the sound id
    /// or -1.
    virtual int32_t mPlaySound(int32_t /*aIdx*/, float /*aDelay*/, float /*aVolume*/) { return -1; }
};
