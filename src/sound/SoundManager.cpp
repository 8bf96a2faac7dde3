/*
 * Plays music and effects on a fixed pool of audio sources, the first for music and the rest for
 * effects, and keeps the two on/off switches in a small file. Awake collects the sources, then
 * LoadAudio is called until it returns true and brings in the clips and the settings. Music starts
 * in StartMusic, effects in the longest PlaySound, and explicit stops go through ClearSlot. Each
 * of these raises the slot's generation, by which a running fade or cross-fade notices that its
 * sound is gone. The track last asked for is remembered even while music is off, so that the
 * switch can start it.
 */
#include "sound/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "core/GameSession.h"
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
// Effects begin behind the music slot, which lets slot 0 stand for "no tail" in a cross-fade.
constexpr size_t kFirstEffectSlot = 1;

// A fade that is asked to wait no time at all still waits for the next frame,
// so a zero frequency cannot spin; a non-finite one would never come back.
float FadeWait(float frequency) {
    return std::isfinite(frequency) ? std::max(frequency, 0.0f) : 0.0f;
}

}  // namespace

void SoundManager::Awake() {
    // Slots follow the order in which the object lists its sources, so the first one listed
    // becomes the music source.
    audio.clear();
    for (zx::AudioSource* source : gameObject().GetComponents<zx::AudioSource>()) {
        SourceSlot slot;
        slot.source = source;
        audio.push_back(slot);
    }
    filePath = SceneHelpers::GetApplicationSavePath() + SoundDefs::kSoundDataFilename;
    // These defaults hold until the settings are loaded, and remain if the file cannot be read.
    capabilities = Capabilities(true, 1.0f);
}

void SoundManager::Update() {
    if (!crossFade_.active || paused) {
        return;
    }
    // Real time, so a fade does not stall under a paused game's time scale; one
    // long frame (a load) moves it at most a tenth of a second.
    crossFade_.elapsed += std::clamp(zx::Time::unscaledDeltaTime, 0.0f, 0.1f);
    // The share of the fade that is done. Half a second into a two-second fade it is 0.25: the new
    // track is at a quarter of the music volume, the tail at three quarters of where it began.
    const float k = crossFade_.seconds > 0.0f
                        ? std::clamp(crossFade_.elapsed / crossFade_.seconds, 0.0f, 1.0f)
                        : 1.0f;
    // If other music has taken the slot since the fade began, the generations differ and its
    // volume is left alone. The music volume is read afresh each frame, so a change during the
    // fade takes effect.
    if (audio.size() > kMusicSlot && audio[kMusicSlot].generation == crossFade_.inGeneration &&
        HoldsClip(kMusicSlot)) {
        Source(kMusicSlot)->volume = capabilities.music.volume * k;
    }
    const size_t tail = crossFade_.tail;
    if (tail != 0 && audio[tail].generation == crossFade_.tailGeneration && HoldsClip(tail)) {
        Source(tail)->volume = crossFade_.tailFrom * (1.0f - k);
        // The tail is silent by now; clearing it gives the effect slot back.
        if (k >= 1.0f) {
            ClearSlot(tail, audio[tail].id);
        }
    }
    if (k >= 1.0f) {
        crossFade_ = CrossFade{};
    }
}

void SoundManager::OnApplicationPause(bool paused) {
    // The parameter hides the member of the same name, which Pause sets.
    Pause(paused);
}

const zx::MessageTable* SoundManager::GetMessageTable() const {
    // Built on the first call and shared by all instances, so the returned pointer stays valid.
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
    // One step per call, so the loading can be spread over several frames. The settings come after
    // both clip lists.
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
        LoadData();
    } else {
        // With no file yet, the defaults from Awake are written out.
        SaveData();
    }
}

bool SoundManager::ReadData(std::span<const uint8_t> bytes, Capabilities& capabilities,
                            std::string* error) {
    try {
        zx::BinaryReader reader(bytes);
        // The order must match WriteData. The record is changed as it is read: if the second read
        // throws, the music flag has already been taken over.
        capabilities.music.canPlay = reader.ReadBool();
        capabilities.sound.canPlay = reader.ReadBool();
        return true;
    } catch (const zx::ReadError& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return false;
    }
}

std::vector<uint8_t> SoundManager::WriteData(const Capabilities& capabilities) {
    // One byte per switch, music first: music on and sound off gives 1, 0.
    return {static_cast<uint8_t>(capabilities.music.canPlay ? 1 : 0),
            static_cast<uint8_t>(capabilities.sound.canPlay ? 1 : 0)};
}

bool SoundManager::LoadData() {
    const zx::FileRead file = zx::Storage::Read(filePath, kFileSize);
    // On a failed read the capabilities keep the values they had.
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

bool SoundManager::SaveData() {
    if (GameSession::replaying) {
        return true;  // the replayed run's speaker presses are not the player's settings
    }
    std::string error;
    if (!zx::Storage::WriteAtomic(filePath, WriteData(capabilities), &error)) {
        zx::Log::Line("ERROR: clSoundManager::mSaveData -> Exception: " + error);
        return false;
    }
    return true;
}

void SoundManager::SetCapabilities(bool canPlayMusic, bool canPlaySound, bool saveData) {
    // Taken before the switch is overwritten, because ApplyMusicSwitch acts on the change and not
    // on the new value alone.
    const bool musicWasOn = capabilities.music.canPlay;
    capabilities.music.canPlay = canPlayMusic;
    capabilities.sound.canPlay = canPlaySound;
    ApplyMusicSwitch(musicWasOn);
    if (saveData) {
        SaveData();
    }
}

void SoundManager::SetMusicCapabilities(bool saveData) {
    SetMusicCapabilities(!capabilities.music.canPlay, saveData);
}

void SoundManager::SetMusicCapabilities(bool canPlayMusic, bool saveData) {
    const bool wasOn = capabilities.music.canPlay;
    capabilities.music.canPlay = canPlayMusic;
    ApplyMusicSwitch(wasOn);
    if (saveData) {
        SaveData();
    }
}

void SoundManager::ApplyMusicSwitch(bool wasOn) {
    const bool on = capabilities.music.canPlay;
    if (wasOn && !on) {
        // A muted game is silent now, not when the loop next ends.
        StopMusicTail();
        // The wanted track is not forgotten here, so switching music on again can bring it back.
        if (HoldsClip(kMusicSlot)) {
            ClearSlot(kMusicSlot, audio[kMusicSlot].id);
        }
    } else if (!wasOn && on && wantedMusic_ >= 0 && !IsMusicPlaying()) {
        // The old position is not kept: the remembered track starts again from its first sample.
        StartMusic(wantedMusic_, wantedMusicLoop_, 0);
    }
}

void SoundManager::SetSoundCapabilities(bool saveData) {
    SetSoundCapabilities(!capabilities.sound.canPlay, saveData);
}

void SoundManager::SetSoundCapabilities(bool canPlaySound, bool saveData) {
    // Effects already playing run on; the switch only makes PlaySound refuse new ones.
    capabilities.sound.canPlay = canPlaySound;
    if (saveData) {
        SaveData();
    }
}

// --- volumes ------------------------------------------------------------------

void SoundManager::SetMusicVolume(float volume) {
    // Kept even when there is no source, since StartMusic and the cross-fade take their level from
    // it. During a cross-fade the next Update replaces the value set on the source.
    capabilities.music.volume = volume;
    if (zx::AudioSource* source = Source(kMusicSlot)) {
        source->volume = volume;
    }
}

void SoundManager::SetMusicVolume(int32_t idx, float volume) {
    // Here idx counts slots, not tracks: 0 is the music source, 1 and up are effect sources. The
    // stored music volume does not change.
    if (idx < 0) {
        return;
    }
    if (zx::AudioSource* source = Source(static_cast<size_t>(idx))) {
        source->volume = volume;
    }
}

float SoundManager::GetMusicVolume() const {
    // Reads the source itself, so during a fade this is the momentary level; with no clip held it
    // is 0, whatever the setting.
    return HoldsClip(kMusicSlot) ? Source(kMusicSlot)->volume : 0.0f;
}

void SoundManager::SetPitchMusic(float value) {
    zx::AudioSource* source = Source(kMusicSlot);
    // StartMusic does not set the pitch, so a value given here stays on the source for the tracks
    // that follow.
    if (source != nullptr && source->isPlaying()) {
        source->pitch = value;
    }
}

void SoundManager::SetSoundVolume(float volume) {
    capabilities.sound.volume = volume;
    // This also levels sounds that were started with a volume of their own.
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        if (zx::AudioSource* source = Source(i)) {
            source->volume = volume;
        }
    }
}

void SoundManager::SetSoundVolume(int32_t idx, float volume) {
    // An effect can only be set at or below the general sound volume: at 0.8, a request for 0.5 is
    // taken and 0.9 is ignored. Written as a negation so that NaN is refused too.
    if (!IsEffect(idx) || !(volume <= capabilities.sound.volume)) {
        return;
    }
    const auto& clip = soundList[static_cast<size_t>(idx)];
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip) {
            source->volume = volume;
        }
    }
}

// --- music ----------------------------------------------------------------------

void SoundManager::PlayMusic(int32_t idx, bool loop, int32_t timeSamples) {
    if (idx < 0 || static_cast<size_t>(idx) >= musicList.size()) {
        return;
    }
    // Noted before the switch is asked, so a track requested while music is off starts when it is
    // switched on. The sample position is not remembered.
    wantedMusic_ = idx;
    wantedMusicLoop_ = loop;
    if (capabilities.music.canPlay) {
        StartMusic(idx, loop, timeSamples);
    }
}

void SoundManager::StartMusic(int32_t idx, bool loop, int32_t timeSamples) {
    // The index is not checked here: PlayMusic and CrossFadeMusic have checked it, and the
    // remembered track was checked when it was set.
    zx::AudioSource* source = Source(kMusicSlot);
    if (source == nullptr) {
        return;
    }
    if (source->clip && source->isPlaying()) {
        ClearSlot(kMusicSlot, audio[kMusicSlot].id);
    }
    SourceSlot& slot = audio[kMusicSlot];
    slot.paused = false;
    // Ends fades begun on the previous track. ClearSlot may have raised it just before; only the
    // difference matters.
    ++slot.generation;
    source->clip = musicList[static_cast<size_t>(idx)];
    source->loop = loop;
    source->volume = capabilities.music.volume;
    source->SetTimeSamples(timeSamples);
    source->Play();
    if (paused) {
        // Marked, so that resuming the manager starts it.
        source->Pause();
        slot.paused = true;
    }
}

void SoundManager::PlayMusic(std::string_view name, bool loop, int32_t timeSamples) {
    // An unknown name becomes -1, which the other overload ignores.
    PlayMusic(GetMusicIndexByName(name), loop, timeSamples);
}

void SoundManager::CrossFadeMusic(int32_t idx, float aSeconds) {
    if (idx < 0 || static_cast<size_t>(idx) >= musicList.size()) {
        return;
    }
    const auto& clip = musicList[static_cast<size_t>(idx)];
    zx::AudioSource* music = Source(kMusicSlot);
    const bool on = capabilities.music.canPlay;
    // Asking again for the current track does not restart it, so repeated calls do no harm. While
    // music is off, the remembered track alone decides.
    if (wantedMusic_ == idx && (!on || (music != nullptr && music->clip == clip))) {
        return;
    }
    wantedMusic_ = idx;
    wantedMusicLoop_ = true;
    if (!on || music == nullptr) {
        return;
    }
    // The music that sounds now becomes the tail, on a free effect slot; without
    // one it simply gives way.
    StopMusicTail();
    // An earlier tail has been cut off by now, so its slot may be picked again. If none is free
    // this stays 0 and the old track stops when the new one starts.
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
        // Retires any fade left from the effect that used this slot; the new number is recorded
        // below so that a later reuse can be noticed.
        ++slot.generation;
        slot.paused = false;
        slot.fade = Fade::Null;
        // All of this is copied before StartMusic takes over the music source, so the old track
        // carries on from the same sample at the same level.
        out->clip = music->clip;
        out->loop = music->loop;
        out->pitch = music->pitch;
        out->volume = music->volume;
        out->SetTimeSamples(music->timeSamples());
        out->Play();
        crossFade_.tail = tail;
        crossFade_.tailGeneration = slot.generation;
        // The momentary level, not the setting: a track still fading in at 0.4 goes down from 0.4
        // without a jump.
        crossFade_.tailFrom = music->volume;
    }
    StartMusic(idx, true, 0);
    // A negative or non-finite time counts as 0, which switches tracks at once and cuts the tail.
    const float seconds = std::isfinite(aSeconds) ? std::max(aSeconds, 0.0f) : 0.0f;
    if (seconds > 0.0f) {
        // Must follow StartMusic, which sets the full volume and gives the slot the generation
        // recorded here.
        music->volume = 0.0f;
        crossFade_.active = true;
        crossFade_.inGeneration = audio[kMusicSlot].generation;
        crossFade_.seconds = seconds;
    } else {
        StopMusicTail();
    }
}

size_t SoundManager::GetMusicTailSlot() const {
    const size_t tail = crossFade_.tail;
    // A tail that ended by itself leaves its slot free for an effect. The generation then differs
    // and the answer is 0, so the effect is not taken for music.
    return tail != 0 && audio[tail].generation == crossFade_.tailGeneration && HoldsClip(tail)
               ? tail
               : 0;
}

void SoundManager::StopMusicTail() {
    if (const size_t tail = GetMusicTailSlot(); tail != 0) {
        ClearSlot(tail, audio[tail].id);
    }
    // This also ends the new track's rise, which would leave it at a partial volume. The callers
    // here clear or restart the music afterwards, or have just started it at full level.
    crossFade_ = CrossFade{};
}

void SoundManager::StopMusic() {
    // Without this, switching music off and on would bring the stopped track back.
    wantedMusic_ = -1;
    StopMusicTail();
    if (HoldsClip(kMusicSlot)) {
        ClearSlot(kMusicSlot, audio[kMusicSlot].id);
    }
}

void SoundManager::StopMusic(std::string_view name) {
    // The remembered and the sounding track are compared separately: while music is off there may
    // be only a remembered one. The tail of a cross-fade is not touched.
    if (wantedMusic_ >= 0 && musicList[static_cast<size_t>(wantedMusic_)] &&
        musicList[static_cast<size_t>(wantedMusic_)]->name() == name) {
        wantedMusic_ = -1;
    }
    if (HoldsClip(kMusicSlot) && Source(kMusicSlot)->clip->name() == name) {
        ClearSlot(kMusicSlot, audio[kMusicSlot].id);
    }
}

void SoundManager::PauseMusic(bool pause) {
    if (HoldsClip(kMusicSlot)) {
        PauseMusic(Source(kMusicSlot)->clip->name(), pause);
    }
}

void SoundManager::PauseMusic(std::string_view name, bool pause) {
    if (!HoldsClip(kMusicSlot) || Source(kMusicSlot)->clip->name() != name) {
        return;
    }
    zx::AudioSource* source = Source(kMusicSlot);
    SourceSlot& slot = audio[kMusicSlot];
    if (pause) {
        // Only a playing track is marked, so resuming does not start one that had already ended.
        if (source->isPlaying()) {
            slot.paused = true;
            source->Pause();
        }
    } else if (slot.paused) {
        slot.paused = false;
        source->UnPause();
    }
}

bool SoundManager::IsMusicPlaying() const {
    return HoldsClip(kMusicSlot) && Source(kMusicSlot)->isPlaying();
}

bool SoundManager::IsMusicPlaying(std::string_view name) const {
    return IsMusicPlaying() && Source(kMusicSlot)->clip->name() == name;
}

float SoundManager::GetMusicPlayingTime() const {
    return IsMusicPlaying() ? Source(kMusicSlot)->time() : 0.0f;
}

int32_t SoundManager::GetMusicIndexByName(std::string_view name) const {
    // Null entries are skipped and the first match wins. The -1 for an unknown name is refused by
    // the methods that take an index.
    for (size_t i = 0; i < musicList.size(); ++i) {
        if (musicList[i] && musicList[i]->name() == name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t SoundManager::GetSoundIndexByName(std::string_view name) const {
    for (size_t i = 0; i < soundList.size(); ++i) {
        if (soundList[i] && soundList[i]->name() == name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// --- effects ----------------------------------------------------------------------

int32_t SoundManager::PlaySound(int32_t idx, bool loop, float delay, float volume, float pitch,
                                Fade fade, float fadeFrequency, float fadeAmount) {
    if (!IsEffect(idx) || !capabilities.sound.canPlay) {
        return -1;
    }
    // Takes the first free slot. When all are busy the request is dropped with a log line, and no
    // playing sound gives way.
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        if (!IsSlotFree(i)) {
            continue;
        }
        SourceSlot& slot = audio[i];
        zx::AudioSource* source = Source(i);
        // Each started sound gets a new number, so StopSound with an old one does not hit a later
        // sound in the same slot.
        slot.id = ++soundID;
        slot.paused = false;
        ++slot.generation;
        source->clip = soundList[static_cast<size_t>(idx)];
        source->loop = loop;
        source->volume = volume;
        source->pitch = pitch;
        // A delayed sound starts at its given volume; the fade arguments are used only when it
        // starts at once.
        if (delay > 0.0f) {
            source->PlayDelayed(delay);
        } else {
            source->Play();
            ApplyFade(i, fade, fadeFrequency, fadeAmount);
        }
        return slot.id;
    }
    zx::Log::Line("SoundManager: Need More AudioSource!!!");
    return -1;
}

int32_t SoundManager::PlaySound(int32_t idx) {
    return PlaySound(idx, false, 0.0f, capabilities.sound.volume, 1.0f, Fade::Null, 0.0f, 0.0f);
}

int32_t SoundManager::PlaySound(int32_t idx, bool loop) {
    return PlaySound(idx, loop, 0.0f, capabilities.sound.volume, 1.0f, Fade::Null, 0.0f, 0.0f);
}

int32_t SoundManager::PlaySound(int32_t idx, bool loop, float pitch) {
    return PlaySound(idx, loop, 0.0f, capabilities.sound.volume, pitch, Fade::Null, 0.0f, 0.0f);
}

int32_t SoundManager::PlaySoundDelayed(int32_t idx, float delay) {
    return PlaySound(idx, false, delay, capabilities.sound.volume, 1.0f, Fade::Null, 0.0f, 0.0f);
}

int32_t SoundManager::PlaySound(int32_t idx, float delay, float volume) {
    // This overload takes its volume in percent of the sound setting, while the one with fades
    // takes it from 0 to 1.
    return PlaySound(idx, false, delay, PercentToVolume(volume), 1.0f, Fade::Null, 0.0f, 0.0f);
}

int32_t SoundManager::PlaySound(std::string_view name) {
    return PlaySound(GetSoundIndexByName(name));
}

int32_t SoundManager::PlaySound(int32_t idx, bool loop, int32_t& soundID) {
    // The parameter hides the id counter of the same name. It receives the new id, or -1 when
    // nothing was started.
    soundID = PlaySound(idx, loop);
    return soundID;
}

int32_t SoundManager::PlaySound(int32_t idx, bool loop, float volume, Fade fade,
                                float fadeFrequency, float fadeAmount) {
    return PlaySound(idx, loop, 0.0f, volume, 1.0f, fade, fadeFrequency, fadeAmount);
}

int32_t SoundManager::PlaySound(int32_t idx, bool /*aLoop*/, float delay, float aVolume,
                                float pitch, bool /*aUnique*/, float uniqueAmount) {
    // Volume is in percent here as well. The sound never loops, and the search for a recent copy
    // is made on each call, whatever the two unnamed flags say.
    const float volume = PercentToVolume(aVolume);
    if (IsEffect(idx) && capabilities.sound.canPlay) {
        const auto& clip = soundList[static_cast<size_t>(idx)];
        for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
            const zx::AudioSource* source = Source(i);
            // A request is dropped when the same clip began less than uniqueAmount seconds ago and
            // is at least as loud. With 0.1, a copy 0.05 seconds in at volume 0.6 blocks a request
            // at 0.4 but not one at 0.8.
            if (source != nullptr && source->clip && source->isPlaying() &&
                source->clip->name() == clip->name() && source->time() < uniqueAmount &&
                source->volume >= volume) {
                return -1;
            }
        }
    }
    return PlaySound(idx, false, delay, volume, pitch, Fade::Null, 0.0f, 0.0f);
}

void SoundManager::StopSound(std::string_view name, int32_t soundID) {
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        if (!HoldsClip(i)) {
            continue;
        }
        // A negative id matches by name; otherwise the id alone decides and the name is ignored.
        // Only the first match in slot order is stopped.
        const bool match = soundID < 0 ? Source(i)->clip->name() == name : audio[i].id == soundID;
        if (match) {
            ClearSlot(i, -1);
            return;
        }
    }
}

void SoundManager::StopSound(int32_t idx) {
    StopSound(idx, -1);
}

void SoundManager::StopSound(int32_t idx, int32_t soundID) {
    if (IsEffect(idx)) {
        StopSound(soundList[static_cast<size_t>(idx)]->name(), soundID);
    }
}

void SoundManager::StopSound() {
    // The tail of a cross-fade sits on an effect slot and is cut here too; its changed generation
    // keeps Update away from the slot.
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        if (HoldsClip(i)) {
            ClearSlot(i, 0);
        }
    }
}

void SoundManager::PauseSound(bool pause) {
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        if (!HoldsClip(i)) {
            continue;
        }
        zx::AudioSource* source = Source(i);
        SourceSlot& slot = audio[i];
        if (pause) {
            // The mark keeps the slot from being reused while its sound waits, and tells the
            // resume which sounds to continue.
            if (source->isPlaying()) {
                source->Pause();
                slot.paused = true;
            }
        } else if (slot.paused) {
            source->UnPause();
            slot.paused = false;
        }
    }
}

void SoundManager::Pause(bool pause) {
    // Update and StartMusic read this flag: a cross-fade stands still, and music started meanwhile
    // waits for the resume. A tail is paused along with the effects.
    paused = pause;
    PauseMusic(pause);
    PauseSound(pause);
}

bool SoundManager::IsSoundPlaying(int32_t idx) const {
    return IsSoundPlaying(idx, -1);
}

bool SoundManager::IsSoundPlaying(int32_t idx, int32_t soundID) const {
    if (!IsEffect(idx)) {
        return false;
    }
    const auto& clip = soundList[static_cast<size_t>(idx)];
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        const zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip && (soundID < 0 || audio[i].id == soundID)) {
            return source->isPlaying();
        }
    }
    return false;
}

float SoundManager::GetSoundLength(int32_t idx) const {
    // Gives a length only while some source still holds the clip, playing or finished. An effect
    // that no slot holds gives 0, as does any effect while sound is off.
    if (!IsEffect(idx) || !capabilities.sound.canPlay) {
        return 0.0f;
    }
    const auto& clip = soundList[static_cast<size_t>(idx)];
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        const zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip) {
            return clip->length();
        }
    }
    return 0.0f;
}

// --- fades --------------------------------------------------------------------------

void SoundManager::SetFadeIn(int32_t idx, float frequency, float amount) {
    // Index 0 means the music here, so the first effect in the list cannot be reached through this
    // method.
    if (idx == 0) {
        if (IsMusicPlaying()) {
            ApplyFade(kMusicSlot, Fade::In, frequency, amount);
        }
        return;
    }
    if (!IsEffect(idx)) {
        return;
    }
    const auto& clip = soundList[static_cast<size_t>(idx)];
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip && source->isPlaying()) {
            ApplyFade(i, Fade::In, frequency, amount);
        }
    }
}

void SoundManager::SetFadeOut(int32_t idx, float frequency, float amount) {
    // Index 0 is the music, as in SetFadeIn. Music faded to silence is still remembered as wanted,
    // so switching music off and on starts it again.
    if (idx == 0) {
        if (IsMusicPlaying()) {
            ApplyFade(kMusicSlot, Fade::Out, frequency, amount);
        }
        return;
    }
    if (!IsEffect(idx)) {
        return;
    }
    const auto& clip = soundList[static_cast<size_t>(idx)];
    for (size_t i = kFirstEffectSlot; i < audio.size(); ++i) {
        zx::AudioSource* source = Source(i);
        if (source != nullptr && source->clip == clip && source->isPlaying()) {
            ApplyFade(i, Fade::Out, frequency, amount);
        }
    }
}

// Each fade waits, changes the volume once, and waits again until it is done:
// a fade in ends at full volume, a fade out at silence, where the slot lets its
// sound go. A fade belongs to the sound it was started on: once the slot has
// been given another sound or let go of it, the fade ends without touching the slot.
void SoundManager::ApplyFade(size_t aSlot, Fade fade, float frequency, float amount) {
    if (fade == Fade::Null) {
        return;
    }
    const bool in = fade == Fade::In;
    const float wait = FadeWait(frequency);
    // Captured now, so the routine can tell later whether the slot still belongs to this sound.
    const uint32_t generation = audio[aSlot].generation;
    audio[aSlot].fade = fade;
    bool waited = false;
    zx::Scene::Get().StartRoutine(
        this, [this, aSlot, in, wait, amount, generation, waited]() mutable -> float {
            // The first call only asks for the wait, so the volume first changes one interval
            // after the start. A result of -1 ends the routine.
            if (!waited) {
                waited = true;
                return wait;
            }
            SourceSlot& slot = audio[aSlot];
            if (slot.generation != generation || !HoldsClip(aSlot)) {
                return -1.0f;
            }
            zx::AudioSource* source = Source(aSlot);
            // Fading out from 0.5 by 0.2 gives 0.3, 0.1 and then 0, where the slot is cleared. The
            // amount must be above 0 for a fade to reach its end.
            source->volume = in ? std::min(source->volume + amount, 1.0f)
                                : std::max(source->volume - amount, 0.0f);
            if (in ? source->volume < 1.0f : source->volume > 0.0f) {
                return wait;
            }
            if (in) {
                slot.fade = Fade::Null;
            } else {
                ClearSlot(aSlot, slot.id);
            }
            return -1.0f;
        });
}

// --- reset --------------------------------------------------------------------------

void SoundManager::Reset(bool music, bool sound) {
    if (music) {
        // Forgotten even when nothing sounds, so that a later switch-on stays silent.
        wantedMusic_ = -1;
        StopMusicTail();
    }
    if (music && HoldsClip(kMusicSlot)) {
        ClearSlot(kMusicSlot, 0);
    }
    if (sound) {
        StopSound();
    }
}

// --- slots --------------------------------------------------------------------------

zx::AudioSource* SoundManager::Source(size_t slot) const {
    // Null for a slot beyond the pool, so callers can ask for the music source even when the
    // object has none.
    return slot < audio.size() ? audio[slot].source.get() : nullptr;
}

bool SoundManager::HoldsClip(size_t slot) const {
    const zx::AudioSource* source = Source(slot);
    // Holding a clip does not mean playing: a finished sound keeps its clip until the slot is
    // reused or cleared.
    return source != nullptr && source->clip != nullptr;
}

bool SoundManager::IsEffect(int32_t idx) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. A null entry in
    // the list counts as no effect.
    return idx >= 0 && static_cast<size_t>(idx) < soundList.size() &&
           soundList[static_cast<size_t>(idx)] != nullptr;
}

bool SoundManager::IsSlotFree(size_t slot) const {
    const zx::AudioSource* source = Source(slot);
    // A paused sound is not playing either, so without the mark a new effect could take its slot.
    return source != nullptr && !source->isPlaying() && !audio[slot].paused;
}

void SoundManager::ClearSlot(size_t aSlot, int32_t id) {
    // The slot must exist, since it is indexed before the source is tested. The id is what the
    // slot keeps: its own to leave it unchanged, or -1 or 0 to drop it. Volume and pitch stay on
    // the source until the next sound.
    SourceSlot& slot = audio[aSlot];
    slot.id = id;
    slot.paused = false;
    slot.fade = Fade::Null;
    ++slot.generation;
    if (zx::AudioSource* source = Source(aSlot)) {
        source->Stop();
        source->clip = nullptr;
    }
}

float SoundManager::PercentToVolume(float volume) const {
    // The negated test sends NaN to silence along with zero and negative values.
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    // With the sound setting at 0.8, 50 percent gives 0.4, and 250 counts as 100 and gives 0.8.
    return std::min(volume, 100.0f) * capabilities.sound.volume / 100.0f;
}
