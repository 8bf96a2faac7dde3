/*
 * Plays one music track and many effects through the AudioSource components of its scene object,
 * one slot per source, with slot 0 kept for music. Play calls put a clip into a slot, Update moves
 * the cross fade along, and scene routines carry the stepwise fades. Each slot has a generation
 * number that goes up whenever its sound is replaced or cleared, which is how a running fade finds
 * out that its sound is gone. The on/off switches are kept in a small file, read or created at the
 * last loading step, so Awake has to set the path before mLoadAudio gets that far.
 */
#include "sound/clSoundManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "platform/Audio.h"
#include "platform/BinaryReader.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Storage.h"
#include "platform/Time.h"
#include "util/clAuxFunctions.h"

namespace {

// Effect searches start at kFirstEffectSlot, so an effect can't take the music source. It also
// lets 0 mean "no tail" in the cross fade state, since a tail is placed on effect slots only.
constexpr size_t kMusicSlot = 0;
constexpr size_t kFirstEffectSlot = 1;

// A fade that is asked to wait no time at all still waits for the next frame,
// so a zero frequency cannot spin; a non-finite one would never come back.
float FadeWait(float aFrequency) {
    // The floor at zero also keeps a negative frequency from looking like the -1 with which the
    // fade routines report that they are done.
    return std::isfinite(aFrequency) ? std::max(aFrequency, 0.0f) : 0.0f;
}

}  // namespace

// The order in which GetComponents returns the sources decides their roles: the first becomes the
// music slot and the rest carry effects. With no source the list stays empty and Source returns
// null for every slot. Both switches start on at full volume until mInitiate reads the settings
// file.
void clSoundManager::Awake() {
    pAudio.clear();
    for (zx::AudioSource* source : gameObject().GetComponents<zx::AudioSource>()) {
        stAudioSource slot;
        slot.pSource = source;
        pAudio.push_back(slot);
    }
    pFilePath =
        clAuxFunctions::mGetApplicationSavePath() + clSoundManagerDefs::cSOUND_DATA_FILENAME;
    pCapabilities = stCapabilities(true, 1.0f);
}

// Moves the cross fade by one frame; a paused manager holds it where it is. With 0.5 s elapsed of
// 2 s, k is 0.25: the new music plays at a quarter of the music volume and the tail at three
// quarters of the volume it started from.
void clSoundManager::Update() {
    if (!crossFade_.active || pPaused) {
        return;
    }
    // Real time, so a fade does not stall under a paused game's time scale; one
    // long frame (a load) moves it at most a tenth of a second.
    crossFade_.elapsed += std::clamp(zx::Time::unscaledDeltaTime, 0.0f, 0.1f);
    const float k = crossFade_.seconds > 0.0f
                        ? std::clamp(crossFade_.elapsed / crossFade_.seconds, 0.0f, 1.0f)
                        : 1.0f;
    // The generation check leaves the slot alone if other music has been started, or this music
    // cleared, since the fade began.
    if (pAudio.size() > kMusicSlot && pAudio[kMusicSlot].pGeneration == crossFade_.inGeneration &&
        HoldsClip(kMusicSlot)) {
        // The volume is worked out afresh from pVolume each frame, so a music volume set during
        // the fade carries into it.
        Source(kMusicSlot)->volume = pCapabilities.pMusic.pVolume * k;
    }
    const size_t tail = crossFade_.tail;
    if (tail != 0 && pAudio[tail].pGeneration == crossFade_.tailGeneration && HoldsClip(tail)) {
        Source(tail)->volume = crossFade_.tailFrom * (1.0f - k);
        // The tail's slot goes back to the effects once it is silent, even if its clip was
        // looping.
        if (k >= 1.0f) {
            ClearSlot(tail, pAudio[tail].pID);
        }
    }
    if (k >= 1.0f) {
        // Resetting the whole state also drops the tail index, so mGetMusicTailSlot reports none
        // from here on.
        crossFade_ = stCrossFade{};
    }
}

// An application pause takes the same path as a pause asked for by the game, so either one can
// undo the other.
void clSoundManager::OnApplicationPause(bool aPaused) {
    mPause(aPaused);
}

const zx::MessageTable* clSoundManager::GetMessageTable() const {
    // The table is built once, on the first call, and shared by all instances, so the returned
    // pointer stays valid.
    static const zx::MessageTable table = zx::MakeMessageTable<clSoundManager, zx::Message>(
        nullptr, {{"UMSG_PAUSE_SOUND", &clSoundManager::UMSG_PAUSE_SOUND},
                  {"UMSG_RESUME_SOUND", &clSoundManager::UMSG_RESUME_SOUND}});
    return &table;
}

// --- loading and settings ---------------------------------------------------

bool clSoundManager::mLoadAudio() {
    // Does one step per call, so the caller can spread the loading over frames, and returns true
    // once the last step is done. Further calls return true and load nothing again.
    if (pLoadStep >= cLOAD_AUDIO_STEP_COUNT) {
        return true;
    }
    switch (pLoadStep) {
        case 0:
            pMusicList = zx::Audio::LoadFolder("Musics");
            break;
        case 1:
            pSoundList = zx::Audio::LoadFolder("Sounds");
            break;
        default:
            // Settings come after both folders. The step count and this default case belong
            // together: any step added past 1 lands here unless it gets its own case.
            mInitiate();
            break;
    }
    ++pLoadStep;
    return pLoadStep >= cLOAD_AUDIO_STEP_COUNT;
}

// Without a settings file, the defaults from Awake are written out, so the next start finds one.
void clSoundManager::mInitiate() {
    if (zx::Storage::Exists(pFilePath)) {
        mLoadData();
    } else {
        mSaveData();
    }
}

// The flags have no names or version in the data, so their order is the format: music first, then
// sound, as mWriteData puts them. Failure is reported through the return value, and aError may be
// null if the caller doesn't want the text.
bool clSoundManager::mReadData(std::span<const uint8_t> aBytes, stCapabilities& aCapabilities,
                               std::string* aError) {
    try {
        zx::BinaryReader reader(aBytes);
        aCapabilities.pMusic.pCanPlay = reader.ReadBool();
        aCapabilities.pSound.pCanPlay = reader.ReadBool();
        return true;
    } catch (const zx::ReadError& e) {
        if (aError != nullptr) {
            *aError = e.what();
        }
        return false;
    }
}

// One byte per switch: music on and sound off gives 1, 0. The volumes are not stored, so they
// start from the Awake default on each run. A new field has to be added here and in mReadData at
// the same place, and cFILE_SIZE has to cover it.
std::vector<uint8_t> clSoundManager::mWriteData(const stCapabilities& aCapabilities) {
    return {static_cast<uint8_t>(aCapabilities.pMusic.pCanPlay ? 1 : 0),
            static_cast<uint8_t>(aCapabilities.pSound.pCanPlay ? 1 : 0)};
}

bool clSoundManager::mLoadData() {
    const zx::FileRead file = zx::Storage::Read(pFilePath, cFILE_SIZE);
    if (!file.read()) {
        zx::Log::Line("clSoundManager::mLoadData -> Exception: " + file.error);
        return false;
    }
    // An oversized file is only worth a warning, because the flags sit at its start and the bytes
    // already read are still used.
    if (file.tooLarge) {
        zx::Log::Line("WARNING: " + file.error + "; only the first " + std::to_string(cFILE_SIZE) +
                      " are read");
    }
    std::string error;
    if (!mReadData(file.bytes, pCapabilities, &error)) {
        zx::Log::Line("clSoundManager::mLoadData -> Exception: " + error);
        return false;
    }
    return true;
}

bool clSoundManager::mSaveData() {
    std::string error;
    if (!zx::Storage::WriteAtomic(pFilePath, mWriteData(pCapabilities), &error)) {
        zx::Log::Line("ERROR: clSoundManager::mSaveData -> Exception: " + error);
        return false;
    }
    return true;
}

void clSoundManager::mSetCapabilities(bool aCanPlayMusic, bool aCanPlaySound, bool aSaveData) {
    // The old state has to be taken before the switch is overwritten, since ApplyMusicSwitch acts
    // on the change and not on the value.
    const bool musicWasOn = pCapabilities.pMusic.pCanPlay;
    pCapabilities.pMusic.pCanPlay = aCanPlayMusic;
    pCapabilities.pSound.pCanPlay = aCanPlaySound;
    ApplyMusicSwitch(musicWasOn);
    if (aSaveData) {
        mSaveData();
    }
}

void clSoundManager::mSetMusicCapabilities(bool aSaveData) {
    // Without a value given, the switch is flipped.
    mSetMusicCapabilities(!pCapabilities.pMusic.pCanPlay, aSaveData);
}

void clSoundManager::mSetMusicCapabilities(bool aCanPlayMusic, bool aSaveData) {
    const bool wasOn = pCapabilities.pMusic.pCanPlay;
    pCapabilities.pMusic.pCanPlay = aCanPlayMusic;
    ApplyMusicSwitch(wasOn);
    if (aSaveData) {
        mSaveData();
    }
}

// Acts only on a real change: on to on or off to off leaves the slot alone. Switching off clears
// the slot but keeps wantedMusic_, and switching on uses it to start that track again from its
// first sample.
void clSoundManager::ApplyMusicSwitch(bool aWasOn) {
    const bool on = pCapabilities.pMusic.pCanPlay;
    if (aWasOn && !on) {
        // A muted game is silent now, not when the loop next ends.
        StopMusicTail();
        if (HoldsClip(kMusicSlot)) {
            ClearSlot(kMusicSlot, pAudio[kMusicSlot].pID);
        }
    } else if (!aWasOn && on && wantedMusic_ >= 0 && !mIsMusicPlaying()) {
        StartMusic(wantedMusic_, wantedMusicLoop_, 0);
    }
}

void clSoundManager::mSetSoundCapabilities(bool aSaveData) {
    mSetSoundCapabilities(!pCapabilities.pSound.pCanPlay, aSaveData);
}

void clSoundManager::mSetSoundCapabilities(bool aCanPlaySound, bool aSaveData) {
    // The switch is checked when a sound is started, so turning it off refuses new effects while
    // those already sounding run on.
    pCapabilities.pSound.pCanPlay = aCanPlaySound;
    if (aSaveData) {
        mSaveData();
    }
}

// --- volumes ------------------------------------------------------------------

void clSoundManager::mSetMusicVolume(float aVolume) {
    // The level is kept even when there is no source to apply it to, because StartMusic sets the
    // volume of each new track from it.
    pCapabilities.pMusic.pVolume = aVolume;
    if (zx::AudioSource* source = Source(kMusicSlot)) {
        source->volume = aVolume;
    }
}

// Here aIdx is a slot number and not an index into pMusicList. Only the source changes; the stored
// music volume stays, so the next StartMusic goes back to it in slot 0.
void clSoundManager::mSetMusicVolume(int32_t aIdx, float aVolume) {
    if (aIdx < 0) {
        return;
    }
    if (zx::AudioSource* source = Source(static_cast<size_t>(aIdx))) {
        source->volume = aVolume;
    }
}

float clSoundManager::mGetMusicVolume() const {
    return HoldsClip(kMusicSlot) ? Source(kMusicSlot)->volume : 0.0f;
}

void clSoundManager::mSetPitchMusic(float aValue) {
    zx::AudioSource* source = Source(kMusicSlot);
    if (source != nullptr && source->isPlaying()) {
        source->pitch = aValue;
    }
}

void clSoundManager::mSetSoundVolume(float aVolume) {
    pCapabilities.pSound.pVolume = aVolume;
    // Every effect slot gets the volume, idle ones too. It replaces any volume of its own that a
    // sound was started with.
    for (size_t i = kFirstEffectSlot; i < pAudio.size(); ++i) {
        if (zx::AudioSource* source = Source(i)) {
            source->volume = aVolume;
        }
    }
}

void clSoundManager::mSetSoundVolume(int32_t aIdx, float aVolume) {
    // The general sound volume is the ceiling: with it at 0.5, a request for 0.7 is ignored, not
    // lowered to 0.5. Written as a negated comparison, the test also turns away NaN.
    if (!IsEffect(aIdx) || !(aVolume <= pCapabilities.pSound.pVolume)) {
        return;
    }
    const auto& clip = pSoundList[static_cast<size_t>(aIdx)];
    for (size_t i = kFirstEffectSlot; i < pAudio.size(); ++i) {
        zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip) {
            source->volume = aVolume;
        }
    }
}

// --- music ----------------------------------------------------------------------

void clSoundManager::mPlayMusic(int32_t aIdx, bool aLoop, int32_t aTimeSamples) {
    if (aIdx < 0 || static_cast<size_t>(aIdx) >= pMusicList.size()) {
        return;
    }
    wantedMusic_ = aIdx;
    wantedMusicLoop_ = aLoop;
    if (pCapabilities.pMusic.pCanPlay) {
        StartMusic(aIdx, aLoop, aTimeSamples);
    }
}

// Expects an index the caller has already checked. It takes over the music slot whatever the slot
// held before.
void clSoundManager::StartMusic(int32_t aIdx, bool aLoop, int32_t aTimeSamples) {
    zx::AudioSource* source = Source(kMusicSlot);
    if (source == nullptr) {
        return;
    }
    if (source->clip && source->isPlaying()) {
        ClearSlot(kMusicSlot, pAudio[kMusicSlot].pID);
    }
    stAudioSource& slot = pAudio[kMusicSlot];
    slot.pPaused = false;
    // A stepwise fade still waiting on the previous track sees the new number and ends, so it
    // can't pull down the volume of this one.
    ++slot.pGeneration;
    source->clip = pMusicList[static_cast<size_t>(aIdx)];
    source->loop = aLoop;
    source->volume = pCapabilities.pMusic.pVolume;
    source->SetTimeSamples(aTimeSamples);
    source->Play();
    if (pPaused) {
        // Marked, so that resuming the manager starts it.
        source->Pause();
        slot.pPaused = true;
    }
}

void clSoundManager::mPlayMusic(std::string_view aName, bool aLoop, int32_t aTimeSamples) {
    mPlayMusic(mGetMusicIndexByName(aName), aLoop, aTimeSamples);
}

// Starts a looping track while the current one fades out on a borrowed effect slot. With music
// switched off it only records the choice. Asking again for the track that is already wanted and
// in the slot does nothing, so repeated calls don't restart it.
void clSoundManager::mCrossFadeMusic(int32_t aIdx, float aSeconds) {
    if (aIdx < 0 || static_cast<size_t>(aIdx) >= pMusicList.size()) {
        return;
    }
    const auto& clip = pMusicList[static_cast<size_t>(aIdx)];
    zx::AudioSource* music = Source(kMusicSlot);
    const bool on = pCapabilities.pMusic.pCanPlay;
    if (wantedMusic_ == aIdx && (!on || (music != nullptr && music->clip == clip))) {
        return;
    }
    wantedMusic_ = aIdx;
    wantedMusicLoop_ = true;
    if (!on || music == nullptr) {
        return;
    }
    // The music that sounds now becomes the tail, on a free effect slot; without
    // one it simply gives way.
    StopMusicTail();
    size_t tail = 0;
    if (music->clip && music->isPlaying() && music->clip != clip) {
        for (size_t i = kFirstEffectSlot; i < pAudio.size(); ++i) {
            if (IsSlotFree(i)) {
                tail = i;
                break;
            }
        }
    }
    crossFade_ = stCrossFade{};
    // The copy has to be made before StartMusic, which clears the music slot and overwrites its
    // volume. Clip, pitch, volume and sample position are carried over, so the old track goes on
    // from where it was.
    if (tail != 0) {
        zx::AudioSource* out = Source(tail);
        stAudioSource& slot = pAudio[tail];
        // The new generation ends any leftover fade on this slot, and tailGeneration keeps it so
        // the tail can be told from a later sound there.
        ++slot.pGeneration;
        slot.pPaused = false;
        slot.pFade = enFade::Null;
        out->clip = music->clip;
        out->loop = music->loop;
        out->pitch = music->pitch;
        out->volume = music->volume;
        out->SetTimeSamples(music->timeSamples());
        out->Play();
        crossFade_.tail = tail;
        crossFade_.tailGeneration = slot.pGeneration;
        crossFade_.tailFrom = music->volume;
    }
    StartMusic(aIdx, true, 0);
    const float seconds = std::isfinite(aSeconds) ? std::max(aSeconds, 0.0f) : 0.0f;
    if (seconds > 0.0f) {
        // StartMusic has just set the full volume, so it is brought down to zero here for Update
        // to raise. The generation is also read only now, because StartMusic raises it.
        music->volume = 0.0f;
        crossFade_.active = true;
        crossFade_.inGeneration = pAudio[kMusicSlot].pGeneration;
        crossFade_.seconds = seconds;
    } else {
        // Zero, negative or non-finite times mean a hard cut: the tail is dropped at once and the
        // new track keeps its full volume.
        StopMusicTail();
    }
}

// Returns 0 when there is no tail, or when the borrowed slot has since been cleared or given
// another sound.
size_t clSoundManager::mGetMusicTailSlot() const {
    const size_t tail = crossFade_.tail;
    return tail != 0 && pAudio[tail].pGeneration == crossFade_.tailGeneration && HoldsClip(tail)
               ? tail
               : 0;
}

void clSoundManager::StopMusicTail() {
    if (const size_t tail = mGetMusicTailSlot(); tail != 0) {
        ClearSlot(tail, pAudio[tail].pID);
    }
    crossFade_ = stCrossFade{};
}

void clSoundManager::mStopMusic() {
    // Forgetting the choice is what sets a stop apart from a mute: switching music off and on
    // again won't bring this track back.
    wantedMusic_ = -1;
    StopMusicTail();
    if (HoldsClip(kMusicSlot)) {
        ClearSlot(kMusicSlot, pAudio[kMusicSlot].pID);
    }
}

void clSoundManager::mStopMusic(std::string_view aName) {
    // The wanted track is compared separately from the one in the slot, because a track chosen
    // while music is off never reaches the slot.
    if (wantedMusic_ >= 0 && pMusicList[static_cast<size_t>(wantedMusic_)] &&
        pMusicList[static_cast<size_t>(wantedMusic_)]->name() == aName) {
        wantedMusic_ = -1;
    }
    if (HoldsClip(kMusicSlot) && Source(kMusicSlot)->clip->name() == aName) {
        ClearSlot(kMusicSlot, pAudio[kMusicSlot].pID);
    }
}

void clSoundManager::mPauseMusic(bool aPause) {
    if (HoldsClip(kMusicSlot)) {
        mPauseMusic(Source(kMusicSlot)->clip->name(), aPause);
    }
}

void clSoundManager::mPauseMusic(std::string_view aName, bool aPause) {
    if (!HoldsClip(kMusicSlot) || Source(kMusicSlot)->clip->name() != aName) {
        return;
    }
    zx::AudioSource* source = Source(kMusicSlot);
    stAudioSource& slot = pAudio[kMusicSlot];
    // pPaused is set only on a source that was really playing, and resuming acts only on marked
    // slots. A track that had already ended is therefore not started by a pause and resume.
    if (aPause) {
        if (source->isPlaying()) {
            slot.pPaused = true;
            source->Pause();
        }
    } else if (slot.pPaused) {
        slot.pPaused = false;
        source->UnPause();
    }
}

bool clSoundManager::mIsMusicPlaying() const {
    return HoldsClip(kMusicSlot) && Source(kMusicSlot)->isPlaying();
}

bool clSoundManager::mIsMusicPlaying(std::string_view aName) const {
    return mIsMusicPlaying() && Source(kMusicSlot)->clip->name() == aName;
}

float clSoundManager::mGetMusicPlayingTime() const {
    return mIsMusicPlaying() ? Source(kMusicSlot)->time() : 0.0f;
}

// Returns the first match, so with duplicate names the later clip can't be reached by name. The -1
// for an unknown name is turned away by the range check in mPlayMusic.
int32_t clSoundManager::mGetMusicIndexByName(std::string_view aName) const {
    for (size_t i = 0; i < pMusicList.size(); ++i) {
        if (pMusicList[i] && pMusicList[i]->name() == aName) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t clSoundManager::mGetSoundIndexByName(std::string_view aName) const {
    for (size_t i = 0; i < pSoundList.size(); ++i) {
        if (pSoundList[i] && pSoundList[i]->name() == aName) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// --- effects ----------------------------------------------------------------------

int32_t clSoundManager::mPlaySound(int32_t aIdx, bool aLoop, float aDelay, float aVolume,
                                   float aPitch, enFade aFade, float aFadeFrequency,
                                   float aFadeAmount) {
    if (!IsEffect(aIdx) || !pCapabilities.pSound.pCanPlay) {
        return -1;
    }
    for (size_t i = kFirstEffectSlot; i < pAudio.size(); ++i) {
        if (!IsSlotFree(i)) {
            continue;
        }
        stAudioSource& slot = pAudio[i];
        zx::AudioSource* source = Source(i);
        // Each started sound gets the next number, so an id held from an earlier sound doesn't
        // match the one that reuses its slot.
        slot.pID = ++pSoundID;
        slot.pPaused = false;
        ++slot.pGeneration;
        source->clip = pSoundList[static_cast<size_t>(aIdx)];
        source->loop = aLoop;
        source->volume = aVolume;
        source->pitch = aPitch;
        if (aDelay > 0.0f) {
            source->PlayDelayed(aDelay);
        } else {
            source->Play();
            // A fade is started only for sounds that play at once; with a delay, the fade
            // arguments have no effect.
            ApplyFade(i, aFade, aFadeFrequency, aFadeAmount);
        }
        return slot.pID;
    }
    zx::Log::Line("SoundManager: Need More AudioSource!!!");
    return -1;
}

int32_t clSoundManager::mPlaySound(int32_t aIdx) {
    return mPlaySound(aIdx, false, 0.0f, pCapabilities.pSound.pVolume, 1.0f, enFade::Null, 0.0f,
                      0.0f);
}

int32_t clSoundManager::mPlaySound(int32_t aIdx, bool aLoop) {
    return mPlaySound(aIdx, aLoop, 0.0f, pCapabilities.pSound.pVolume, 1.0f, enFade::Null, 0.0f,
                      0.0f);
}

// Argument types pick the overload: (3, true, 0.5f) sets a pitch of 0.5, while (3, 0.0f, 50.0f)
// means no delay and 50 percent volume.
int32_t clSoundManager::mPlaySound(int32_t aIdx, bool aLoop, float aPitch) {
    return mPlaySound(aIdx, aLoop, 0.0f, pCapabilities.pSound.pVolume, aPitch, enFade::Null, 0.0f,
                      0.0f);
}

int32_t clSoundManager::mPlaySoundDelayed(int32_t aIdx, float aDelay) {
    return mPlaySound(aIdx, false, aDelay, pCapabilities.pSound.pVolume, 1.0f, enFade::Null, 0.0f,
                      0.0f);
}

int32_t clSoundManager::mPlaySound(int32_t aIdx, float aDelay, float aVolume) {
    return mPlaySound(aIdx, false, aDelay, PercentToVolume(aVolume), 1.0f, enFade::Null, 0.0f,
                      0.0f);
}

int32_t clSoundManager::mPlaySound(std::string_view aName) {
    return mPlaySound(mGetSoundIndexByName(aName));
}

int32_t clSoundManager::mPlaySound(int32_t aIdx, bool aLoop, int32_t& aSoundID) {
    aSoundID = mPlaySound(aIdx, aLoop);
    return aSoundID;
}

int32_t clSoundManager::mPlaySound(int32_t aIdx, bool aLoop, float aVolume, enFade aFade,
                                   float aFadeFrequency, float aFadeAmount) {
    return mPlaySound(aIdx, aLoop, 0.0f, aVolume, 1.0f, aFade, aFadeFrequency, aFadeAmount);
}

// Keeps the same effect from piling up. With aUniqueAmount at 0.1, a copy that is 0.05 s in at
// volume 0.5 blocks a new one at 0.4, but one at 0.6 still plays. Clips are compared by name.
int32_t clSoundManager::mPlaySound(int32_t aIdx, bool /*aLoop*/, float aDelay, float aVolume,
                                   float aPitch, bool /*aUnique*/, float aUniqueAmount) {
    const float volume = PercentToVolume(aVolume);
    if (IsEffect(aIdx) && pCapabilities.pSound.pCanPlay) {
        const auto& clip = pSoundList[static_cast<size_t>(aIdx)];
        for (size_t i = kFirstEffectSlot; i < pAudio.size(); ++i) {
            const zx::AudioSource* source = Source(i);
            if (source != nullptr && source->clip && source->isPlaying() &&
                source->clip->name() == clip->name() && source->time() < aUniqueAmount &&
                source->volume >= volume) {
                return -1;
            }
        }
    }
    return mPlaySound(aIdx, false, aDelay, volume, aPitch, enFade::Null, 0.0f, 0.0f);
}

// A negative id means "match by name"; with an id of 0 or more only the id counts and the name is
// ignored. At most one slot is cleared.
void clSoundManager::mStopSound(std::string_view aName, int32_t aSoundID) {
    for (size_t i = kFirstEffectSlot; i < pAudio.size(); ++i) {
        if (!HoldsClip(i)) {
            continue;
        }
        const bool match =
            aSoundID < 0 ? Source(i)->clip->name() == aName : pAudio[i].pID == aSoundID;
        if (match) {
            ClearSlot(i, -1);
            return;
        }
    }
}

void clSoundManager::mStopSound(int32_t aIdx) {
    mStopSound(aIdx, -1);
}

void clSoundManager::mStopSound(int32_t aIdx, int32_t aSoundID) {
    if (IsEffect(aIdx)) {
        mStopSound(pSoundList[static_cast<size_t>(aIdx)]->name(), aSoundID);
    }
}

void clSoundManager::mStopSound() {
    for (size_t i = kFirstEffectSlot; i < pAudio.size(); ++i) {
        if (HoldsClip(i)) {
            ClearSlot(i, 0);
        }
    }
}

void clSoundManager::mPauseSound(bool aPause) {
    for (size_t i = kFirstEffectSlot; i < pAudio.size(); ++i) {
        if (!HoldsClip(i)) {
            continue;
        }
        zx::AudioSource* source = Source(i);
        stAudioSource& slot = pAudio[i];
        if (aPause) {
            if (source->isPlaying()) {
                source->Pause();
                // The mark also keeps the slot reserved: IsSlotFree would otherwise see a silent
                // source and give it to the next effect.
                slot.pPaused = true;
            }
        } else if (slot.pPaused) {
            source->UnPause();
            slot.pPaused = false;
        }
    }
}

void clSoundManager::mPause(bool aPause) {
    // Set before the two calls and kept after them, so Update holds the cross fade and StartMusic
    // leaves a track begun meanwhile paused.
    pPaused = aPause;
    mPauseMusic(aPause);
    mPauseSound(aPause);
}

bool clSoundManager::mIsSoundPlaying(int32_t aIdx) const {
    return mIsSoundPlaying(aIdx, -1);
}

bool clSoundManager::mIsSoundPlaying(int32_t aIdx, int32_t aSoundID) const {
    if (!IsEffect(aIdx)) {
        return false;
    }
    const auto& clip = pSoundList[static_cast<size_t>(aIdx)];
    for (size_t i = kFirstEffectSlot; i < pAudio.size(); ++i) {
        const zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip &&
            (aSoundID < 0 || pAudio[i].pID == aSoundID)) {
            return source->isPlaying();
        }
    }
    return false;
}

// The length is given only while an effect slot holds the clip. A valid sound not in a slot, or
// sound switched off, gives 0.
float clSoundManager::mGetSoundLength(int32_t aIdx) const {
    if (!IsEffect(aIdx) || !pCapabilities.pSound.pCanPlay) {
        return 0.0f;
    }
    const auto& clip = pSoundList[static_cast<size_t>(aIdx)];
    for (size_t i = kFirstEffectSlot; i < pAudio.size(); ++i) {
        const zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip) {
            return clip->length();
        }
    }
    return 0.0f;
}

// --- fades --------------------------------------------------------------------------

void clSoundManager::mSetFadeIn(int32_t aIdx, float aFrequency, float aAmount) {
    // Index 0 means the music here and in mSetFadeOut, not the first entry of pSoundList. Other
    // indices reach every slot playing that clip.
    if (aIdx == 0) {
        if (mIsMusicPlaying()) {
            StartFadeIn(kMusicSlot, aFrequency, aAmount);
        }
        return;
    }
    if (!IsEffect(aIdx)) {
        return;
    }
    const auto& clip = pSoundList[static_cast<size_t>(aIdx)];
    for (size_t i = kFirstEffectSlot; i < pAudio.size(); ++i) {
        zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip && source->isPlaying()) {
            StartFadeIn(i, aFrequency, aAmount);
        }
    }
}

void clSoundManager::mSetFadeOut(int32_t aIdx, float aFrequency, float aAmount) {
    if (aIdx == 0) {
        if (mIsMusicPlaying()) {
            StartFadeOut(kMusicSlot, aFrequency, aAmount);
        }
        return;
    }
    if (!IsEffect(aIdx)) {
        return;
    }
    const auto& clip = pSoundList[static_cast<size_t>(aIdx)];
    for (size_t i = kFirstEffectSlot; i < pAudio.size(); ++i) {
        zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip && source->isPlaying()) {
            StartFadeOut(i, aFrequency, aAmount);
        }
    }
}

void clSoundManager::ApplyFade(size_t aSlot, enFade aFade, float aFrequency, float aAmount) {
    if (aFade == enFade::In) {
        StartFadeIn(aSlot, aFrequency, aAmount);
    } else if (aFade == enFade::Out) {
        StartFadeOut(aSlot, aFrequency, aAmount);
    }
}

// Each fade waits, changes the volume once, and waits again until it is done.
// It belongs to the sound it was started on: once the slot has been given
// another sound or let go of it, the fade ends without touching the slot.
void clSoundManager::StartFadeIn(size_t aSlot, float aFrequency, float aAmount) {
    const float wait = FadeWait(aFrequency);
    const uint32_t generation = pAudio[aSlot].pGeneration;
    pAudio[aSlot].pFade = enFade::In;
    bool waited = false;
    zx::Scene::Get().StartRoutine(
        this, [this, aSlot, wait, aAmount, generation, waited]() mutable -> float {
            if (!waited) {
                waited = true;
                return wait;
            }
            stAudioSource& slot = pAudio[aSlot];
            if (slot.pGeneration != generation || !HoldsClip(aSlot)) {
                return -1.0f;
            }
            zx::AudioSource* source = Source(aSlot);
            source->volume = std::min(source->volume + aAmount, 1.0f);
            if (source->volume < 1.0f) {
                return wait;
            }
            slot.pFade = enFade::Null;
            return -1.0f;
        });
}

// The counterpart of StartFadeIn, but reaching zero also stops the sound and frees its slot. From
// 0.5 with 0.2 it steps through 0.3 and 0.1 to 0, then clears.
void clSoundManager::StartFadeOut(size_t aSlot, float aFrequency, float aAmount) {
    const float wait = FadeWait(aFrequency);
    const uint32_t generation = pAudio[aSlot].pGeneration;
    pAudio[aSlot].pFade = enFade::Out;
    bool waited = false;
    zx::Scene::Get().StartRoutine(
        this, [this, aSlot, wait, aAmount, generation, waited]() mutable -> float {
            if (!waited) {
                waited = true;
                return wait;
            }
            stAudioSource& slot = pAudio[aSlot];
            if (slot.pGeneration != generation || !HoldsClip(aSlot)) {
                return -1.0f;
            }
            zx::AudioSource* source = Source(aSlot);
            source->volume = std::max(source->volume - aAmount, 0.0f);
            if (source->volume > 0.0f) {
                return wait;
            }
            ClearSlot(aSlot, slot.pID);
            return -1.0f;
        });
}

// --- reset --------------------------------------------------------------------------

void clSoundManager::mReset(bool aMusic, bool aSound) {
    if (aMusic) {
        wantedMusic_ = -1;
        StopMusicTail();
    }
    if (aMusic && HoldsClip(kMusicSlot)) {
        ClearSlot(kMusicSlot, 0);
    }
    if (aSound) {
        mStopSound();
    }
}

// --- slots --------------------------------------------------------------------------

zx::AudioSource* clSoundManager::Source(size_t aSlot) const {
    // An index out of range and a source that no longer exists both come back as null, so callers
    // need one check only.
    return aSlot < pAudio.size() ? pAudio[aSlot].pSource.get() : nullptr;
}

// True also promises that Source is not null, and callers use the pointer without testing it
// again. A sound that has ended still counts, since its clip stays until the slot is cleared or
// reused.
bool clSoundManager::HoldsClip(size_t aSlot) const {
    const zx::AudioSource* source = Source(aSlot);
    return source != nullptr && source->clip != nullptr;
}

bool clSoundManager::IsEffect(int32_t aIdx) const {
    // The sign is tested before the cast, because a negative index would turn into a huge size_t.
    // Null entries are refused too, so callers may use the clip directly.
    return aIdx >= 0 && static_cast<size_t>(aIdx) < pSoundList.size() &&
           pSoundList[static_cast<size_t>(aIdx)] != nullptr;
}

bool clSoundManager::IsSlotFree(size_t aSlot) const {
    const zx::AudioSource* source = Source(aSlot);
    return source != nullptr && !source->isPlaying() && !pAudio[aSlot].pPaused;
}

// Leaves the slot free for another sound. aID is the id the slot shows afterwards; many callers
// pass the current one to keep it. The raised generation ends any fade on the slot. aSlot must be
// within pAudio.
void clSoundManager::ClearSlot(size_t aSlot, int32_t aID) {
    stAudioSource& slot = pAudio[aSlot];
    slot.pID = aID;
    slot.pPaused = false;
    slot.pFade = enFade::Null;
    ++slot.pGeneration;
    if (zx::AudioSource* source = Source(aSlot)) {
        source->Stop();
        source->clip = nullptr;
    }
}

// Scales a percentage by the general sound volume: 50 with pVolume at 0.8 gives 0.4. Values over
// 100 count as 100, and zero, negative or NaN input gives silence.
float clSoundManager::PercentToVolume(float aVolume) const {
    if (!(aVolume > 0.0f)) {
        return 0.0f;
    }
    return std::min(aVolume, 100.0f) * pCapabilities.pSound.pVolume / 100.0f;
}
