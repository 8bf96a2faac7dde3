/*
 * Limits how often a small set of effects can start, so that many identical requests close
 * together yield one sound. A request names a row of the table, which gives the sound to play and
 * its cooldown. The request passes only if that row's timer has run out, and then restarts it; the
 * per-frame update counts the timers down.
 */
#include "sound/clSoundBuffer.h"

#include <string>

#include "core/clGameDefs.h"
#include "core/clGameRefs.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "sound/clSoundManager.h"

// The row position is the sfxID callers pass and also the index of its timer, so reordering rows
// changes which sound a caller gets.
const std::array<clSoundBuffer::stBufferedSound, clSoundBuffer::cSFX_COUNT>
    clSoundBuffer::cBUFFERED_SOUNDS = {{
        {clGameDefs::CSOUND_ABDUCT, 0.2f},
        {clGameDefs::cSOUND_RICOCHET, 0.3f},
        {clGameDefs::cSOUND_PISTOL, 0.2f},
        {clGameDefs::cSOUND_MACHINE_GUN, 0.8f},
        {clGameDefs::cSOUND_TANK_FIRE, 0.1f},
        {clGameDefs::cSOUND_RECHARGE, 0.3f},
    }};

zx::Ref<clSoundBuffer> clSoundBuffer::instance;

void clSoundBuffer::Awake() {
    instance = this;
    sfxTimer.fill(0.0f);
}

void clSoundBuffer::Update() {
    for (float& timer : sfxTimer) {
        // A timer may end just below zero, which counts as ready: 0.2 with frames of 0.06 goes
        // 0.14, 0.08, 0.02, -0.04 and is free after the fourth.
        if (timer > 0.0f) {
            timer -= zx::Time::deltaTime;
        }
    }
}

void clSoundBuffer::TryPlaySfx(int32_t sfxID, bool usePitch, float pitch) {
    if (sfxID < 0 || sfxID >= cSFX_COUNT) {
        zx::Log::Line("ERROR: SFX id not defined in clSoundBuffer: " + std::to_string(sfxID));
        return;
    }
    clSoundBuffer* buffer = instance.get();
    if (buffer == nullptr) {
        return;
    }
    float& timer = buffer->sfxTimer[static_cast<size_t>(sfxID)];
    if (timer > 0.0f) {
        return;
    }
    const stBufferedSound& sound = cBUFFERED_SOUNDS[static_cast<size_t>(sfxID)];
    clSoundManager* manager = clGameRefs::pSoundManager.get();
    if (manager == nullptr) {
        // Before the boot loader has registered the manager, its own object still has it.
        manager = buffer->gameObject().GetComponent<clSoundManager>();
    }
    if (manager != nullptr) {
        manager->mPlaySound(sound.gameDefsSoundID, false, 0.0f,
                            manager->pCapabilities.pSound.pVolume, usePitch ? pitch : 1.0f,
                            clSoundManager::enFade::Null, 0.0f, 0.0f);
    }
    // Runs even when no manager was found or the play call started nothing, as its result is not
    // read.
    timer = sound.cooldownTime;
}
