#pragma once
// Plays the game's music and sound effects through a fixed pool of audio
// sources and keeps the two sound settings in "sound.dat".
//
// The pool is every AudioSource on the manager's own object, in component
// order: slot 0 plays the music, slots 1 .. n-1 the effects, so at most n-1
// effects sound at once. Effects are addressed by their index in the effect
// list, the clips of the folder "Sounds" found by the names of
// GameDefs::kSoundNames; the music list is GameDefs::kMusicNames from
// "Musics". A clip that is missing or damaged is one WARNING and a silent
// clip in its place: every other sound stays itself.
//
// sound.dat is exactly 2 bytes: music on, then sound on (1 = on, 0 = off; any
// non-zero byte reads as on). The volumes are not stored.
//
// Switching music off stops it at once. The manager keeps the music it was
// last asked to play (also while music is off) until it is asked to stop it,
// and switching music back on starts that music again from its start: an
// unmute at the main menu brings the menu music back. Switching effects off
// refuses new effects; the menus stop the ones that play.
//
// A slot the manager paused keeps its sound: it is not handed to a new effect
// until it is resumed, stopped or reset.
//
// A change of music can cross-fade: the music that plays moves, at its play
// position, to a free effect slot and sinks to silence there while the new
// music climbs on slot 0 from silence to the music volume. Whatever silences
// the music (switching it off, stopping it, a reset) silences that tail too.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "sound/SoundDefs.h"

class SoundManager : public zx::Component {
public:
    using DataInfo = SoundDefs::DataInfo;
    using Capabilities = SoundDefs::Capabilities;

    static constexpr int32_t kLoadAudioStepCount = 3;
    /// Size of "sound.dat".
    static constexpr size_t kFileSize = 2;

    enum class Fade {
        Null = 0,  ///< no fade runs on the slot
        In = 1,    ///< the volume climbs towards 1
        Out = 2,   ///< the volume sinks to 0, then the slot stops and lets go of its clip
    };

    /// One source of the pool.
    struct SourceSlot {
        int32_t id = -1;      ///< sound id of what plays on it; -1 when created
        bool paused = false;  ///< paused by the manager, to be resumed by it
        zx::Ref<zx::AudioSource> source;
        Fade fade = Fade::Null;
        /// Counts the sounds the slot has been given or let go of; a fade ends
        /// when the slot has moved on from the sound it was started for.
        uint32_t generation = 0;
    };

    int32_t soundID = 0;   ///< last sound id handed out; ids are 1, 2, 3, ...
    std::string filePath;  ///< the save folder followed by "sound.dat"
    Capabilities capabilities{true, 1.0f};
    std::vector<SourceSlot> audio;
    std::vector<std::shared_ptr<zx::AudioClip>> musicList;  ///< by GameDefs::kMusicNames
    std::vector<std::shared_ptr<zx::AudioClip>> soundList;  ///< by GameDefs::kSoundNames
    int32_t loadStep = 0;                                   ///< 0 .. 3
    bool paused = false;                                    ///< the whole manager is paused

    /// Builds the pool from the object's audio sources and sets the file path.
    void Awake() override;
    /// Steps a cross-fade of the music (real time; held while the manager is paused).
    void Update() override;
    /// The application going to the background pauses everything; coming back resumes it.
    void OnApplicationPause(bool paused) override;
    const zx::MessageTable* GetMessageTable() const override;

    // --- loading and settings ----------------------------------------------
    /// One step per call (music clips, effect clips, settings); true once all are done.
    bool LoadAudio();
    /// The clips `names` of `folder`, in that order (see the top of this file).
    static std::vector<std::shared_ptr<zx::AudioClip>> LoadClips(
        std::string_view folder, std::span<const char* const> names);
    /// Loads sound.dat, or writes it with the current settings when there is none.
    void Initiate();
    bool LoadData();
    bool SaveData();
    /// Reads the two flags in order into `aCapabilities`; whatever is missing keeps its value.
    /// False, with the reason in `aError`, when the bytes end early.
    static bool ReadData(std::span<const uint8_t> bytes, Capabilities& capabilities,
                         std::string* error);
    static std::vector<uint8_t> WriteData(const Capabilities& capabilities);

    /// Music switched off stops; switched on, the music last asked for starts (see above).
    void SetCapabilities(bool canPlayMusic, bool canPlaySound, bool saveData);
    /// Toggles music on or off.
    void SetMusicCapabilities(bool saveData);
    void SetMusicCapabilities(bool canPlayMusic, bool saveData);
    bool GetMusicCapabilities() const { return capabilities.music.canPlay; }
    /// Toggles sound effects on or off.
    void SetSoundCapabilities(bool saveData);
    void SetSoundCapabilities(bool canPlaySound, bool saveData);
    bool GetSoundCapabilities() const { return capabilities.sound.canPlay; }

    // --- volumes -------------------------------------------------------------
    /// Music volume (0 .. 1), applied to slot 0 at once.
    void SetMusicVolume(float volume);
    /// Applies a volume to slot aIdx only; the stored music volume is unchanged.
    void SetMusicVolume(int32_t idx, float volume);
    /// Slot 0's volume if it holds a clip, else 0.
    float GetMusicVolume() const;
    void SetPitchMusic(float value);
    /// Sound-effects volume (0 .. 1), applied to every effect slot at once.
    void SetSoundVolume(float volume);
    /// Only a volume at most the sound-effects volume: applied to every slot holding effect aIdx.
    void SetSoundVolume(int32_t idx, float volume);

    // --- music (slot 0) -----------------------------------------------------
    /// Ignored for an index outside the music list. With music off nothing plays,
    /// but the request is kept for when music is switched on again.
    void PlayMusic(int32_t idx, bool loop, int32_t timeSamples);
    void PlayMusic(std::string_view name, bool loop, int32_t timeSamples);
    void StopMusic();
    void StopMusic(std::string_view name);
    /// Seconds of a cross-fade between the flight's music and the screens' music.
    static constexpr float kMusicCrossFadeSeconds = 1.5f;
    /// Changes to music aIdx, looped, cross-fading over aSeconds (see above). Music aIdx
    /// already on slot 0, or already asked for while music is off, changes nothing, so
    /// this may be called every frame. With music off the request is kept, as by PlayMusic.
    void CrossFadeMusic(int32_t idx, float aSeconds);
    /// The effect slot the outgoing music sinks on during a cross-fade, else 0.
    size_t GetMusicTailSlot() const;
    void PauseMusic(bool pause);
    void PauseMusic(std::string_view name, bool pause);
    bool IsMusicPlaying() const;
    bool IsMusicPlaying(std::string_view name) const;
    /// Play position in seconds while the music plays, else 0.
    float GetMusicPlayingTime() const;
    /// First index whose clip is called exactly aName, else -1.
    int32_t GetMusicIndexByName(std::string_view name) const;
    int32_t GetSoundIndexByName(std::string_view name) const;

    // --- effects (slots 1 .. n-1) -------------------------------------------
    // Every form returns the new sound id, or -1 when the request was dropped
    // (bad index, sound off, every effect slot busy, or a unique repeat). Where
    // not said otherwise: not looped, no delay, the sound-effects volume,
    // pitch 1, no fade.

    /// The master form; aVolume is used as passed (0 .. 1). A delayed sound gets no fade.
    int32_t PlaySound(int32_t idx, bool loop, float delay, float volume, float pitch, Fade fade,
                      float fadeFrequency, float fadeAmount);
    int32_t PlaySound(int32_t idx);
    int32_t PlaySound(int32_t idx, bool loop);
    /// Loop and pitch as passed (hostile units vary the pitch).
    int32_t PlaySound(int32_t idx, bool loop, float pitch);
    /// Plays after aDelay seconds.
    int32_t PlaySoundDelayed(int32_t idx, float delay);
    /// Plays effect aIdx; the volume in percent of the sound-effects volume. Returns the sound id
    /// or -1.
    virtual int32_t PlaySound(int32_t idx, float delay, float volume);
    int32_t PlaySound(std::string_view name);
    /// The sound id also goes to aSoundID.
    int32_t PlaySound(int32_t idx, bool loop, int32_t& soundID);
    int32_t PlaySound(int32_t idx, bool loop, float volume, Fade fade, float fadeFrequency,
                      float fadeAmount);
    /// Volume in percent as in PlaySound(aIdx, aDelay, aVolume). Dropped while some effect slot
    /// plays the same clip, has played it for less than aUniqueAmount seconds and is at least as
    /// loud. aLoop and aUnique change nothing: the sound never loops and is always unique.
    int32_t PlaySound(int32_t idx, bool loop, float delay, float aVolume, float pitch, bool unique,
                      float uniqueAmount);
    // The delay form has its own name: with a loop flag beside it, a call such as
    // PlaySound(aIdx, 1) could not say which of the two it means.
    int32_t PlaySound(int32_t idx, float delay) = delete;
    int32_t PlaySound(int32_t idx, double delay) = delete;

    /// With aSoundID < 0 the first effect slot holding a clip called aName, else the first
    /// effect slot with that id (the name is then not compared): stopped and cleared.
    void StopSound(std::string_view name, int32_t soundID);
    void StopSound(int32_t idx);
    void StopSound(int32_t idx, int32_t soundID);
    /// Stops and clears every effect slot.
    void StopSound();
    void PauseSound(bool pause);
    /// Pauses (true) or resumes (false) music and effects.
    void Pause(bool pause);
    void UMSG_PAUSE_SOUND() { Pause(true); }
    void UMSG_RESUME_SOUND() { Pause(false); }
    bool IsSoundPlaying(int32_t idx) const;
    bool IsSoundPlaying(int32_t idx, int32_t soundID) const;
    /// Length in seconds of effect aIdx while an effect slot holds it, else 0.
    float GetSoundLength(int32_t idx) const;

    /// aIdx 0: the music slot while it plays; otherwise every effect slot playing effect aIdx.
    void SetFadeIn(int32_t idx, float frequency, float amount);
    void SetFadeOut(int32_t idx, float frequency, float amount);
    /// Stops and clears the music slot and/or every effect slot (id 0, pause mark cleared).
    void Reset(bool music, bool sound);

private:
    /// Music on -> off stops slot 0; off -> on starts the music last asked for.
    void ApplyMusicSwitch(bool wasOn);
    /// Starts music `aIdx` on slot 0 now, whatever the setting.
    void StartMusic(int32_t idx, bool loop, int32_t timeSamples);
    int32_t wantedMusic_ = -1;  ///< the music last asked for and not stopped since; -1 none
    bool wantedMusicLoop_ = true;

    /// A cross-fade under way: the incoming music on slot 0 and the outgoing tail.
    struct CrossFade {
        bool active = false;
        uint32_t inGeneration = 0;  ///< slot 0's generation when the new music started
        size_t tail = 0;            ///< effect slot of the outgoing music; 0 none
        uint32_t tailGeneration = 0;
        float tailFrom = 0.0f;  ///< the tail's volume when it began to sink
        float seconds = 0.0f;
        float elapsed = 0.0f;
    };
    CrossFade crossFade_;
    /// Stops the outgoing music of a cross-fade, if one still sounds.
    void StopMusicTail();

    zx::AudioSource* Source(size_t slot) const;
    bool HoldsClip(size_t slot) const;
    bool IsEffect(int32_t idx) const;
    bool IsSlotFree(size_t slot) const;
    /// Stops the slot, lets go of its clip, and gives it id `aID`.
    void ClearSlot(size_t aSlot, int32_t id);
    void ApplyFade(size_t slot, Fade fade, float frequency, float amount);
    float PercentToVolume(float volume) const;
};
