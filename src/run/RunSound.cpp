/*
 * Forwards effects to the registered sound manager and drops them when there is none; buffered
 * effects skip that lookup and go to the static SoundBuffer call.
 */
#include "run/RunSound.h"

#include "core/GameRegistry.h"
#include "sound/SoundBuffer.h"
#include "sound/SoundManager.h"

namespace runsound {

void Play(int32_t idx) {
    if (SoundManager* sound = GameRegistry::soundManager.get()) {
        sound->PlaySound(idx, 0.0f, 100.0f);
    }
}

void PlayPitched(int32_t idx, float pitch) {
    if (SoundManager* sound = GameRegistry::soundManager.get()) {
        sound->PlaySound(idx, false, pitch);
    }
}

void Sfx(int32_t sfxID, float pitch) {
    SoundBuffer::TryPlaySfx(sfxID, true, pitch);
}

}  // namespace runsound
