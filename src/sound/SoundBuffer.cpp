/*
 * Limits how often a few rapid effects can be played. Each effect has a timer that Update counts
 * down by the frame time; TryPlaySfx passes a request to the sound manager only when that timer
 * has run out, then starts it again.
 */
#include "sound/SoundBuffer.h"

#include <string>

#include "core/GameDefs.h"
#include "core/GameRegistry.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "sound/SoundManager.h"

// Indexed by the kSfx ids, so the rows must keep their order.
const std::array<SoundBuffer::BufferedSound, SoundBuffer::kSfxCount> SoundBuffer::kBufferedSounds =
    {{
        {GameDefs::kCsoundAbduct, 0.2f},
        {GameDefs::kSoundRicochet, 0.3f},
        {GameDefs::kSoundPistol, 0.2f},
        {GameDefs::kSoundMachineGun, 0.8f},
        {GameDefs::kSoundTankFire, 0.1f},
        {GameDefs::kSoundRecharge, 0.3f},
    }};

zx::Ref<SoundBuffer> SoundBuffer::instance;

void SoundBuffer::Awake() {
    instance = this;
    sfxTimer.fill(0.0f);
}

void SoundBuffer::Update() {
    for (float& timer : sfxTimer) {
        // A timer may end slightly below zero; that counts as ready too.
        if (timer > 0.0f) {
            timer -= zx::Time::deltaTime;
        }
    }
}

void SoundBuffer::TryPlaySfx(int32_t sfxID, bool usePitch, float pitch) {
    if (sfxID < 0 || sfxID >= kSfxCount) {
        zx::Log::Line("ERROR: SFX id not defined in clSoundBuffer: " + std::to_string(sfxID));
        return;
    }
    SoundBuffer* buffer = instance.get();
    if (buffer == nullptr) {
        return;
    }
    float& timer = buffer->sfxTimer[static_cast<size_t>(sfxID)];
    if (timer > 0.0f) {
        return;
    }
    const BufferedSound& sound = kBufferedSounds[static_cast<size_t>(sfxID)];
    SoundManager* manager = GameRegistry::soundManager.get();
    if (manager == nullptr) {
        // Before the boot loader has registered the manager, its own object still has it.
        manager = buffer->gameObject().GetComponent<SoundManager>();
    }
    if (manager != nullptr) {
        manager->PlaySound(sound.gameDefsSoundID, false, 0.0f, manager->capabilities.sound.volume,
                           usePitch ? pitch : 1.0f, SoundManager::Fade::Null, 0.0f, 0.0f);
    }
    // Started even if nothing was heard. For the machine gun, 0.8 seconds is about 50 frames of
    // 0.016.
    timer = sound.cooldownTime;
}
