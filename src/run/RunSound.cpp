#include "run/RunSound.h"

#include "core/clGameRefs.h"
#include "sound/clSoundBuffer.h"
#include "sound/clSoundManager.h"

namespace runsound {

void Play(int32_t idx) {
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) {
        sound->mPlaySound(idx, 0.0f, 100.0f);
    }
}

void PlayPitched(int32_t idx, float pitch) {
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) {
        sound->mPlaySound(idx, false, pitch);
    }
}

void Sfx(int32_t sfxID, float pitch) {
    clSoundBuffer::TryPlaySfx(sfxID, true, pitch);
}

}  // namespace runsound
