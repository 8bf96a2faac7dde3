#pragma once
// Sits in front of the sound manager for effects that may be asked for many
// times a second (gunfire, the abduct sound): a request is dropped while the
// same effect is cooling down. Lives on the sound manager's object.

#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

class SoundBuffer : public zx::Component {
public:
    static constexpr int32_t kSfxAbduct = 0;
    static constexpr int32_t kSfxRicochet = 1;
    static constexpr int32_t kSfxPistol = 2;
    static constexpr int32_t kSfxMachinegun = 3;
    static constexpr int32_t kSfxTankfire = 4;
    static constexpr int32_t kSfxRecharge = 5;
    static constexpr int32_t kSfxCount = 6;

    struct BufferedSound {
        int32_t gameDefsSoundID;  ///< the effect's cSOUND_ number
        float cooldownTime;       ///< seconds during which a repeat is dropped
    };

    /// Seconds of cool-down left per buffered effect.
    std::array<float, kSfxCount> sfxTimer{};

    /// One entry per buffered id, so every id the range check lets through has one.
    static const std::array<BufferedSound, kSfxCount> kBufferedSounds;
    static zx::Ref<SoundBuffer> instance;

    void Awake() override;
    /// Runs the cool-downs down by the frame time.
    void Update() override;

    /// Plays buffered effect sfxID (0 .. 5) through the sound manager unless it is cooling
    /// down; pitch 1 unless usePitch. A request during the cool-down is dropped silently.
    static void TryPlaySfx(int32_t sfxID, bool usePitch, float pitch);
};
