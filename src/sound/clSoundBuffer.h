#pragma once
// Stand-in for the buffered effects until the sound manager's buffer joins:
// the ids are the buffer's, the call does nothing here.

#include <cstdint>

class clSoundBuffer {
public:
    static constexpr int32_t cSFX_ABDUCT = 0;
    static constexpr int32_t cSFX_RICOCHET = 1;
    static constexpr int32_t cSFX_PISTOL = 2;
    static constexpr int32_t cSFX_MACHINEGUN = 3;
    static constexpr int32_t cSFX_TANKFIRE = 4;
    static constexpr int32_t cSFX_RECHARGE = 5;

    static void TryPlaySfx(int32_t sfxID, bool usePitch, float pitch) {
        (void)sfxID;
        (void)usePitch;
        (void)pitch;
    }
};
