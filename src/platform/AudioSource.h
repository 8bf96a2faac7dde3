#pragma once
// Plays one clip at a time, without position (the game's sounds are not 3D).
//
// `loop`, `volume` and `pitch` are plain fields: a change reaches the sound
// at the next Play or within the frame. Without an audio device every
// operation is a safe no-op and isPlaying() is false.

#include <memory>

#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace zx {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  ///< 0 .. 1
    float pitch = 1.0f;   ///< playback rate; kept above 0

    /// Starts the clip from the start position (time / timeSamples, then back to 0).
    void Play();
    /// Plays after `seconds` of real time (audio keeps time while the game is paused).
    void PlayDelayed(float seconds);
    void Pause();
    void UnPause();
    void Stop();
    /// Playing or waiting to start; false while paused, stopped or silent.
    bool isPlaying() const;

    /// Play position in seconds; before Play, the position Play starts from.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    void Update() override;
    void OnDisable() override;

private:
    friend class Audio;
    bool EnsureSource();
    void ApplySettings();
    void StartNow();
    void ReleaseSource();

    unsigned source_ = 0;
    const AudioClip* boundClip_ = nullptr;
    int startSample_ = 0;
    float delay_ = -1.0f;  // seconds until a delayed Play, negative when none
    bool paused_ = false;
    bool appliedLoop_ = false;
    float appliedVolume_ = -1.0f;
    float appliedPitch_ = -1.0f;
};

}  // namespace zx
