#include "sound/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "core/SceneHelpers.h"
#include "platform/Audio.h"
#include "platform/BinaryReader.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Storage.h"
#include "platform/Time.h"

namespace {

constexpr size_t kMusicSlot = 0;
constexpr size_t kFirstEffectSlot = 1;

// A fade that is asked to wait no time at all still waits for the next frame,
// so a zero frequency cannot spin; a non-finite one would never come back.
float FadeWait(float aFrequency) {
    return std::isfinite(aFrequency) ? std::max(aFrequency, 0.0f) : 0.0f;
}

}  // namespace

void SoundManager::Awake() {
    audio.clear();
    for (zx::AudioSource* source : gameObject().GetComponents<zx::AudioSource>()) {
        SourceSlot slot;
        slot.pSource = source;
        audio.push_back(slot);
    }
    filePath = SceneHelpers::GetApplicationSavePath() + SoundDefs::kSoundDataFilename;
    capabilities = Capabilities(true, 1.0f);
}

void SoundManager::Update() {
    if (!crossFade_.active || pPaused) {
        return;
    }
    // Real time, so a fade does not stall under a paused game's time scale; one
    // long frame (a load) moves it at most a tenth of a second.
    crossFade_.elapsed += std::clamp(zx::Time::unscaledDeltaTime, 0.0f, 0.1f);
    const float k = crossFade_.seconds > 0.0f
                        ? std::clamp(crossFade_.elapsed / crossFade_.seconds, 0.0f, 1.0f)
                        : 1.0f;
    if (audio.size() > kMusicSlot && audio[kMusicSlot].pGeneration == crossFade_.inGeneration &&
        HoldsClip(kMusicSlot)) {
        Source(kMusicSlot)->volume = capabilities.pMusic.pVolume * k;
    }
    const size_t tail = crossFade_.tail;
    if (tail != 0 && audio[tail].pGeneration == crossFade_.tailGeneration && HoldsClip(tail)) {
        Source(tail)->volume = crossFade_.tailFrom * (1.0f - k);
        if (k >= 1.0f) {
            ClearSlot(tail, audio[tail].pID);
        }
    }
    if (k >= 1.0f) {
        crossFade_ = CrossFade{};
    }
}

void SoundManager::OnApplicationPause(bool aPaused) {
    mPause(aPaused);
}

const zx::MessageTable* SoundManager::GetMessageTable() const {
    static const zx::MessageTable table = zx::MakeMessageTable<SoundManager, zx::Message>(
        nullptr, {{"UMSG_PAUSE_SOUND", &SoundManager::UMSG_PAUSE_SOUND},
                  {"UMSG_RESUME_SOUND", &SoundManager::UMSG_RESUME_SOUND}});
    return &table;
}

// --- loading and settings ---------------------------------------------------

bool SoundManager::LoadAudio() {
    if (loadStep >= kLoadAudioStepCount) {
        return true;
    }
    switch (loadStep) {
        case 0:
            musicList = zx::Audio::LoadFolder("Musics");
            break;
        case 1:
            soundList = zx::Audio::LoadFolder("Sounds");
            break;
        default:
            Initiate();
            break;
    }
    ++loadStep;
    return loadStep >= kLoadAudioStepCount;
}

void SoundManager::Initiate() {
    if (zx::Storage::Exists(filePath)) {
        mLoadData();
    } else {
        mSaveData();
    }
}

bool SoundManager::ReadData(std::span<const uint8_t> aBytes, Capabilities& aCapabilities,
                            std::string* aError) {
    try {
        zx::BinaryReader reader(aBytes);
        aCapabilities.pMusic.canPlay = reader.ReadBool();
        aCapabilities.pSound.canPlay = reader.ReadBool();
        return true;
    } catch (const zx::ReadError& e) {
        if (aError != nullptr) {
            *aError = e.what();
        }
        return false;
    }
}

std::vector<uint8_t> SoundManager::WriteData(const Capabilities& aCapabilities) {
    return {static_cast<uint8_t>(aCapabilities.pMusic.canPlay ? 1 : 0),
            static_cast<uint8_t>(aCapabilities.pSound.canPlay ? 1 : 0)};
}

bool SoundManager::mLoadData() {
    const zx::FileRead file = zx::Storage::Read(filePath, kFileSize);
    if (!file.read()) {
        zx::Log::Line("clSoundManager::mLoadData -> Exception: " + file.error);
        return false;
    }
    if (file.tooLarge) {
        zx::Log::Line("WARNING: " + file.error + "; only the first " + std::to_string(kFileSize) +
                      " are read");
    }
    std::string error;
    if (!ReadData(file.bytes, capabilities, &error)) {
        zx::Log::Line("clSoundManager::mLoadData -> Exception: " + error);
        return false;
    }
    return true;
}

bool SoundManager::mSaveData() {
    std::string error;
    if (!zx::Storage::WriteAtomic(filePath, WriteData(capabilities), &error)) {
        zx::Log::Line("ERROR: clSoundManager::mSaveData -> Exception: " + error);
        return false;
    }
    return true;
}

void SoundManager::SetCapabilities(bool aCanPlayMusic, bool aCanPlaySound, bool aSaveData) {
    const bool musicWasOn = capabilities.pMusic.canPlay;
    capabilities.pMusic.canPlay = aCanPlayMusic;
    capabilities.pSound.canPlay = aCanPlaySound;
    ApplyMusicSwitch(musicWasOn);
    if (aSaveData) {
        mSaveData();
    }
}

void SoundManager::SetMusicCapabilities(bool aSaveData) {
    SetMusicCapabilities(!capabilities.pMusic.canPlay, aSaveData);
}

void SoundManager::SetMusicCapabilities(bool aCanPlayMusic, bool aSaveData) {
    const bool wasOn = capabilities.pMusic.canPlay;
    capabilities.pMusic.canPlay = aCanPlayMusic;
    ApplyMusicSwitch(wasOn);
    if (aSaveData) {
        mSaveData();
    }
}

void SoundManager::ApplyMusicSwitch(bool aWasOn) {
    const bool on = capabilities.pMusic.canPlay;
    if (aWasOn && !on) {
        // A muted game is silent now, not when the loop next ends.
        StopMusicTail();
        if (HoldsClip(kMusicSlot)) {
            ClearSlot(kMusicSlot, audio[kMusicSlot].pID);
        }
    } else if (!aWasOn && on && wantedMusic_ >= 0 && !IsMusicPlaying()) {
        StartMusic(wantedMusic_, wantedMusicLoop_, 0);
    }
}

void SoundManager::SetSoundCapabilities(bool aSaveData) {
    SetSoundCapabilities(!capabilities.pSound.canPlay, aSaveData);
}

void SoundManager::SetSoundCapabilities(bool aCanPlaySound, bool aSaveData) {
    capabilities.pSound.canPlay = aCanPlaySound;
    if (aSaveData) {
        mSaveData();
    }
}

// --- volumes ------------------------------------------------------------------

void SoundManager::SetMusicVolume(float aVolume) {
    capabilities.pMusic.pVolume = aVolume;
    if (zx::AudioSource* source = Source(kMusicSlot)) {
        source->volume = aVolume;
    }
}

void SoundManager::SetMusicVolume(int32_t aIdx, float aVolume) {
    if (aIdx < 0) {
        return;
    }
    if (zx::AudioSource* source = Source(static_cast<size_t>(aIdx))) {
        source->volume = aVolume;
    }
}

float SoundManager::GetMusicVolume() const {
    return HoldsClip(kMusicSlot) ? Source(kMusicSlot)->volume : 0.0f;
}

void SoundManager::SetPitchMusic(float aValue) {
    zx::AudioSource* source = Source(kMusicSlot);
    if (source != nullptr && source->isPlaying()) {
        source->pitch = aValue;
    }
}

void SoundManager::SetSoundVolume(float aVolume) {
    capabilities.pSound.pVolume = aVolume;
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        if (zx::AudioSource* source = Source(i)) {
            source->volume = aVolume;
        }
    }
}

void SoundManager::SetSoundVolume(int32_t aIdx, float aVolume) {
    if (!IsEffect(aIdx) || !(aVolume <= capabilities.pSound.pVolume)) {
        return;
    }
    const auto& clip = soundList[static_cast<size_t>(aIdx)];
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip) {
            source->volume = aVolume;
        }
    }
}

// --- music ----------------------------------------------------------------------

void SoundManager::PlayMusic(int32_t aIdx, bool aLoop, int32_t aTimeSamples) {
    if (aIdx < 0 || static_cast<size_t>(aIdx) >= musicList.size()) {
        return;
    }
    wantedMusic_ = aIdx;
    wantedMusicLoop_ = aLoop;
    if (capabilities.pMusic.canPlay) {
        StartMusic(aIdx, aLoop, aTimeSamples);
    }
}

void SoundManager::StartMusic(int32_t aIdx, bool aLoop, int32_t aTimeSamples) {
    zx::AudioSource* source = Source(kMusicSlot);
    if (source == nullptr) {
        return;
    }
    if (source->clip && source->isPlaying()) {
        ClearSlot(kMusicSlot, audio[kMusicSlot].pID);
    }
    SourceSlot& slot = audio[kMusicSlot];
    slot.pPaused = false;
    ++slot.pGeneration;
    source->clip = musicList[static_cast<size_t>(aIdx)];
    source->loop = aLoop;
    source->volume = capabilities.pMusic.pVolume;
    source->SetTimeSamples(aTimeSamples);
    source->Play();
    if (pPaused) {
        // Marked, so that resuming the manager starts it.
        source->Pause();
        slot.pPaused = true;
    }
}

void SoundManager::PlayMusic(std::string_view aName, bool aLoop, int32_t aTimeSamples) {
    PlayMusic(GetMusicIndexByName(aName), aLoop, aTimeSamples);
}

void SoundManager::CrossFadeMusic(int32_t aIdx, float aSeconds) {
    if (aIdx < 0 || static_cast<size_t>(aIdx) >= musicList.size()) {
        return;
    }
    const auto& clip = musicList[static_cast<size_t>(aIdx)];
    zx::AudioSource* music = Source(kMusicSlot);
    const bool on = capabilities.pMusic.canPlay;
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
        for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
            if (IsSlotFree(i)) {
                tail = i;
                break;
            }
        }
    }
    crossFade_ = CrossFade{};
    if (tail != 0) {
        zx::AudioSource* out = Source(tail);
        SourceSlot& slot = audio[tail];
        ++slot.pGeneration;
        slot.pPaused = false;
        slot.pFade = Fade::Null;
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
        music->volume = 0.0f;
        crossFade_.active = true;
        crossFade_.inGeneration = audio[kMusicSlot].pGeneration;
        crossFade_.seconds = seconds;
    } else {
        StopMusicTail();
    }
}

size_t SoundManager::GetMusicTailSlot() const {
    const size_t tail = crossFade_.tail;
    return tail != 0 && audio[tail].pGeneration == crossFade_.tailGeneration && HoldsClip(tail)
               ? tail
               : 0;
}

void SoundManager::StopMusicTail() {
    if (const size_t tail = GetMusicTailSlot(); tail != 0) {
        ClearSlot(tail, audio[tail].pID);
    }
    crossFade_ = CrossFade{};
}

void SoundManager::StopMusic() {
    wantedMusic_ = -1;
    StopMusicTail();
    if (HoldsClip(kMusicSlot)) {
        ClearSlot(kMusicSlot, audio[kMusicSlot].pID);
    }
}

void SoundManager::StopMusic(std::string_view aName) {
    if (wantedMusic_ >= 0 && musicList[static_cast<size_t>(wantedMusic_)] &&
        musicList[static_cast<size_t>(wantedMusic_)]->name() == aName) {
        wantedMusic_ = -1;
    }
    if (HoldsClip(kMusicSlot) && Source(kMusicSlot)->clip->name() == aName) {
        ClearSlot(kMusicSlot, audio[kMusicSlot].pID);
    }
}

void SoundManager::PauseMusic(bool aPause) {
    if (HoldsClip(kMusicSlot)) {
        PauseMusic(Source(kMusicSlot)->clip->name(), aPause);
    }
}

void SoundManager::PauseMusic(std::string_view aName, bool aPause) {
    if (!HoldsClip(kMusicSlot) || Source(kMusicSlot)->clip->name() != aName) {
        return;
    }
    zx::AudioSource* source = Source(kMusicSlot);
    SourceSlot& slot = audio[kMusicSlot];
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

bool SoundManager::IsMusicPlaying() const {
    return HoldsClip(kMusicSlot) && Source(kMusicSlot)->isPlaying();
}

bool SoundManager::IsMusicPlaying(std::string_view aName) const {
    return IsMusicPlaying() && Source(kMusicSlot)->clip->name() == aName;
}

float SoundManager::GetMusicPlayingTime() const {
    return IsMusicPlaying() ? Source(kMusicSlot)->time() : 0.0f;
}

int32_t SoundManager::GetMusicIndexByName(std::string_view aName) const {
    for (size_t i = 0; i < musicList.size(); ++i) {
        if (musicList[i] && musicList[i]->name() == aName) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t SoundManager::GetSoundIndexByName(std::string_view aName) const {
    for (size_t i = 0; i < soundList.size(); ++i) {
        if (soundList[i] && soundList[i]->name() == aName) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// --- effects ----------------------------------------------------------------------

int32_t SoundManager::PlaySound(int32_t aIdx, bool aLoop, float aDelay, float aVolume, float aPitch,
                                Fade aFade, float aFadeFrequency, float aFadeAmount) {
    if (!IsEffect(aIdx) || !capabilities.pSound.canPlay) {
        return -1;
    }
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        if (!IsSlotFree(i)) {
            continue;
        }
        SourceSlot& slot = audio[i];
        zx::AudioSource* source = Source(i);
        slot.pID = ++soundID;
        slot.pPaused = false;
        ++slot.pGeneration;
        source->clip = soundList[static_cast<size_t>(aIdx)];
        source->loop = aLoop;
        source->volume = aVolume;
        source->pitch = aPitch;
        if (aDelay > 0.0f) {
            source->PlayDelayed(aDelay);
        } else {
            source->Play();
            ApplyFade(i, aFade, aFadeFrequency, aFadeAmount);
        }
        return slot.pID;
    }
    zx::Log::Line("SoundManager: Need More AudioSource!!!");
    return -1;
}

int32_t SoundManager::PlaySound(int32_t aIdx) {
    return PlaySound(aIdx, false, 0.0f, capabilities.pSound.pVolume, 1.0f, Fade::Null, 0.0f, 0.0f);
}

int32_t SoundManager::PlaySound(int32_t aIdx, bool aLoop) {
    return PlaySound(aIdx, aLoop, 0.0f, capabilities.pSound.pVolume, 1.0f, Fade::Null, 0.0f, 0.0f);
}

int32_t SoundManager::PlaySound(int32_t aIdx, bool aLoop, float aPitch) {
    return PlaySound(aIdx, aLoop, 0.0f, capabilities.pSound.pVolume, aPitch, Fade::Null, 0.0f,
                     0.0f);
}

int32_t SoundManager::PlaySoundDelayed(int32_t aIdx, float aDelay) {
    return PlaySound(aIdx, false, aDelay, capabilities.pSound.pVolume, 1.0f, Fade::Null, 0.0f,
                     0.0f);
}

int32_t SoundManager::PlaySound(int32_t aIdx, float aDelay, float aVolume) {
    return PlaySound(aIdx, false, aDelay, PercentToVolume(aVolume), 1.0f, Fade::Null, 0.0f, 0.0f);
}

int32_t SoundManager::PlaySound(std::string_view aName) {
    return PlaySound(GetSoundIndexByName(aName));
}

int32_t SoundManager::PlaySound(int32_t aIdx, bool aLoop, int32_t& aSoundID) {
    aSoundID = PlaySound(aIdx, aLoop);
    return aSoundID;
}

int32_t SoundManager::PlaySound(int32_t aIdx, bool aLoop, float aVolume, Fade aFade,
                                float aFadeFrequency, float aFadeAmount) {
    return PlaySound(aIdx, aLoop, 0.0f, aVolume, 1.0f, aFade, aFadeFrequency, aFadeAmount);
}

int32_t SoundManager::PlaySound(int32_t aIdx, bool /*aLoop*/, float aDelay, float aVolume,
                                float aPitch, bool /*aUnique*/, float aUniqueAmount) {
    const float volume = PercentToVolume(aVolume);
    if (IsEffect(aIdx) && capabilities.pSound.canPlay) {
        const auto& clip = soundList[static_cast<size_t>(aIdx)];
        for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
            const zx::AudioSource* source = Source(i);
            if (source != nullptr && source->clip && source->isPlaying() &&
                source->clip->name() == clip->name() && source->time() < aUniqueAmount &&
                source->volume >= volume) {
                return -1;
            }
        }
    }
    return PlaySound(aIdx, false, aDelay, volume, aPitch, Fade::Null, 0.0f, 0.0f);
}

void SoundManager::StopSound(std::string_view aName, int32_t aSoundID) {
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        if (!HoldsClip(i)) {
            continue;
        }
        const bool match =
            aSoundID < 0 ? Source(i)->clip->name() == aName : audio[i].pID == aSoundID;
        if (match) {
            ClearSlot(i, -1);
            return;
        }
    }
}

void SoundManager::StopSound(int32_t aIdx) {
    StopSound(aIdx, -1);
}

void SoundManager::StopSound(int32_t aIdx, int32_t aSoundID) {
    if (IsEffect(aIdx)) {
        StopSound(soundList[static_cast<size_t>(aIdx)]->name(), aSoundID);
    }
}

void SoundManager::StopSound() {
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        if (HoldsClip(i)) {
            ClearSlot(i, 0);
        }
    }
}

void SoundManager::PauseSound(bool aPause) {
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        if (!HoldsClip(i)) {
            continue;
        }
        zx::AudioSource* source = Source(i);
        SourceSlot& slot = audio[i];
        if (aPause) {
            if (source->isPlaying()) {
                source->Pause();
                slot.pPaused = true;
            }
        } else if (slot.pPaused) {
            source->UnPause();
            slot.pPaused = false;
        }
    }
}

void SoundManager::mPause(bool aPause) {
    pPaused = aPause;
    PauseMusic(aPause);
    PauseSound(aPause);
}

bool SoundManager::IsSoundPlaying(int32_t aIdx) const {
    return IsSoundPlaying(aIdx, -1);
}

bool SoundManager::IsSoundPlaying(int32_t aIdx, int32_t aSoundID) const {
    if (!IsEffect(aIdx)) {
        return false;
    }
    const auto& clip = soundList[static_cast<size_t>(aIdx)];
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        const zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip &&
            (aSoundID < 0 || audio[i].pID == aSoundID)) {
            return source->isPlaying();
        }
    }
    return false;
}

float SoundManager::GetSoundLength(int32_t aIdx) const {
    if (!IsEffect(aIdx) || !capabilities.pSound.canPlay) {
        return 0.0f;
    }
    const auto& clip = soundList[static_cast<size_t>(aIdx)];
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        const zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip) {
            return clip->length();
        }
    }
    return 0.0f;
}

// --- fades --------------------------------------------------------------------------

void SoundManager::SetFadeIn(int32_t aIdx, float aFrequency, float aAmount) {
    if (aIdx == 0) {
        if (IsMusicPlaying()) {
            StartFadeIn(kMusicSlot, aFrequency, aAmount);
        }
        return;
    }
    if (!IsEffect(aIdx)) {
        return;
    }
    const auto& clip = soundList[static_cast<size_t>(aIdx)];
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip && source->isPlaying()) {
            StartFadeIn(i, aFrequency, aAmount);
        }
    }
}

void SoundManager::SetFadeOut(int32_t aIdx, float aFrequency, float aAmount) {
    if (aIdx == 0) {
        if (IsMusicPlaying()) {
            StartFadeOut(kMusicSlot, aFrequency, aAmount);
        }
        return;
    }
    if (!IsEffect(aIdx)) {
        return;
    }
    const auto& clip = soundList[static_cast<size_t>(aIdx)];
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip && source->isPlaying()) {
            StartFadeOut(i, aFrequency, aAmount);
        }
    }
}

void SoundManager::ApplyFade(size_t aSlot, Fade aFade, float aFrequency, float aAmount) {
    if (aFade == Fade::In) {
        StartFadeIn(aSlot, aFrequency, aAmount);
    } else if (aFade == Fade::Out) {
        StartFadeOut(aSlot, aFrequency, aAmount);
    }
}

// Each fade waits, changes the volume once, and waits again until it is done.
// It belongs to the sound it was started on: once the slot has been given
// another sound or let go of it, the fade ends without touching the slot.
void SoundManager::StartFadeIn(size_t aSlot, float aFrequency, float aAmount) {
    const float wait = FadeWait(aFrequency);
    const uint32_t generation = audio[aSlot].pGeneration;
    audio[aSlot].pFade = Fade::In;
    bool waited = false;
    zx::Scene::Get().StartRoutine(
        this, [this, aSlot, wait, aAmount, generation, waited]() mutable -> float {
            if (!waited) {
                waited = true;
                return wait;
            }
            SourceSlot& slot = audio[aSlot];
            if (slot.pGeneration != generation || !HoldsClip(aSlot)) {
                return -1.0f;
            }
            zx::AudioSource* source = Source(aSlot);
            source->volume = std::min(source->volume + aAmount, 1.0f);
            if (source->volume < 1.0f) {
                return wait;
            }
            slot.pFade = Fade::Null;
            return -1.0f;
        });
}

void SoundManager::StartFadeOut(size_t aSlot, float aFrequency, float aAmount) {
    const float wait = FadeWait(aFrequency);
    const uint32_t generation = audio[aSlot].pGeneration;
    audio[aSlot].pFade = Fade::Out;
    bool waited = false;
    zx::Scene::Get().StartRoutine(
        this, [this, aSlot, wait, aAmount, generation, waited]() mutable -> float {
            if (!waited) {
                waited = true;
                return wait;
            }
            SourceSlot& slot = audio[aSlot];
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

void SoundManager::mReset(bool aMusic, bool aSound) {
    if (aMusic) {
        wantedMusic_ = -1;
        StopMusicTail();
    }
    if (aMusic && HoldsClip(kMusicSlot)) {
        ClearSlot(kMusicSlot, 0);
    }
    if (aSound) {
        StopSound();
    }
}

// --- slots --------------------------------------------------------------------------

zx::AudioSource* SoundManager::Source(size_t aSlot) const {
    return aSlot < audio.size() ? audio[aSlot].pSource.get() : nullptr;
}

bool SoundManager::HoldsClip(size_t aSlot) const {
    const zx::AudioSource* source = Source(aSlot);
    return source != nullptr && source->clip != nullptr;
}

bool SoundManager::IsEffect(int32_t aIdx) const {
    return aIdx >= 0 && static_cast<size_t>(aIdx) < soundList.size() &&
           soundList[static_cast<size_t>(aIdx)] != nullptr;
}

bool SoundManager::IsSlotFree(size_t aSlot) const {
    const zx::AudioSource* source = Source(aSlot);
    return source != nullptr && !source->isPlaying() && !audio[aSlot].pPaused;
}

void SoundManager::ClearSlot(size_t aSlot, int32_t aID) {
    SourceSlot& slot = audio[aSlot];
    slot.pID = aID;
    slot.pPaused = false;
    slot.pFade = Fade::Null;
    ++slot.pGeneration;
    if (zx::AudioSource* source = Source(aSlot)) {
        source->Stop();
        source->clip = nullptr;
    }
}

float SoundManager::PercentToVolume(float aVolume) const {
    if (!(aVolume > 0.0f)) {
        return 0.0f;
    }
    return std::min(aVolume, 100.0f) * capabilities.pSound.pVolume / 100.0f;
}
