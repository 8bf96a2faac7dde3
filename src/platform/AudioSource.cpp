/*
 * Drives one OpenAL source per component, made when a sound first starts and given up in
 * ReleaseSource. Play starts at once through StartNow, while PlayDelayed only sets a countdown
 * that Update runs down before it calls the same StartNow. Update also stops a sound whose clip
 * was replaced and passes changed volume, pitch and loop on to OpenAL. A negative delay_ means no
 * start is waiting, and boundClip_ is the clip whose buffer hangs on the source, which may differ
 * from clip until the next Update.
 */
#include "platform/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "platform/Audio.h"
#include "platform/Time.h"

namespace zx {
namespace {

// Lower bound for pitch, since OpenAL accepts only values above zero.
constexpr float kMinPitch = 0.01f;

}  // namespace

AudioSource::~AudioSource() {
    ReleaseSource();
}

bool AudioSource::EnsureSource() {
    if (source_ != 0) {
        return true;
    }
    if (!Audio::IsAvailable()) {
        return false;
    }
    // Clears any older error, so the check below reports on alGenSources alone.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        return false;
    }
    source_ = id;
    // Sounds play as they are, at the listener, whatever the listener does.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    // No clamped volume or pitch can equal -1, so the next ApplySettings sends both to the new
    // source.
    appliedVolume_ = -1.0f;
    appliedPitch_ = -1.0f;
    Audio::Track(this);
    return true;
}

// Also forgets the bound clip, so a later start makes a new source and attaches the buffer again.
void AudioSource::ReleaseSource() {
    if (source_ != 0) {
        Audio::Untrack(this);
        ALuint id = source_;
        alSourceStop(id);
        alSourcei(id, AL_BUFFER, 0);
        alDeleteSources(1, &id);
        source_ = 0;
    }
    boundClip_ = nullptr;
}

// Sends only values that differ from the last ones sent. Volume is clamped to 0..1 and a
// non-finite one is silent; a non-finite pitch becomes 1.
void AudioSource::ApplySettings() {
    if (source_ == 0) {
        return;
    }
    const float v = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    if (v != appliedVolume_) {
        alSourcef(source_, AL_GAIN, v);
        appliedVolume_ = v;
    }
    const float p = std::isfinite(pitch) ? std::max(pitch, kMinPitch) : 1.0f;
    if (p != appliedPitch_) {
        alSourcef(source_, AL_PITCH, p);
        appliedPitch_ = p;
    }
    if (loop != appliedLoop_) {
        alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        appliedLoop_ = loop;
    }
}

void AudioSource::StartNow() {
    delay_ = -1.0f;
    paused_ = false;
    // The start position is used up even when the start fails below, so it serves one Play only.
    const int start = startSample_;
    startSample_ = 0;
    if (!clip || !EnsureSource()) {
        return;
    }
    const unsigned buffer = clip->buffer();
    if (buffer == 0) {
        return;
    }
    // OpenAL refuses a new AL_BUFFER on a playing or paused source, so the stop must come first.
    alSourceStop(source_);
    if (boundClip_ != clip.get()) {
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
        boundClip_ = clip.get();
    }
    // Makes the cached value differ from loop, so ApplySettings sends the flag on every start.
    appliedLoop_ = !loop;
    ApplySettings();
    if (start > 0 && start < clip->sampleCount()) {
        alSourcei(source_, AL_SAMPLE_OFFSET, start);
    }
    alSourcePlay(source_);
}

void AudioSource::Play() {
    StartNow();
}

void AudioSource::PlayDelayed(float seconds) {
    // Written as a negation so that NaN starts at once too, like zero and negative delays.
    if (!(seconds > 0.0f)) {
        StartNow();
        return;
    }
    if (!Audio::IsAvailable()) {
        return;
    }
    if (source_ != 0) {
        alSourceStop(source_);
    }
    delay_ = seconds;
    paused_ = false;
}

void AudioSource::Pause() {
    if (source_ != 0) {
        ALint state = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            alSourcePause(source_);
            paused_ = true;
        }
    }
    // A waiting start is paused as well: Update leaves the countdown alone while paused_ is set.
    if (delay_ >= 0.0f) {
        paused_ = true;
    }
}

void AudioSource::UnPause() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    // With a delay still pending, clearing paused_ is enough, as Update then resumes the
    // countdown.
    if (source_ != 0 && delay_ < 0.0f) {
        ALint state = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) {
            alSourcePlay(source_);
        }
    }
}

void AudioSource::Stop() {
    delay_ = -1.0f;
    paused_ = false;
    startSample_ = 0;
    if (source_ != 0) {
        alSourceStop(source_);
    }
}

bool AudioSource::isPlaying() const {
    if (paused_) {
        return false;
    }
    if (delay_ >= 0.0f) {
        return true;
    }
    if (source_ == 0) {
        return false;
    }
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

int AudioSource::timeSamples() const {
    if (source_ != 0 && boundClip_ != nullptr && delay_ < 0.0f) {
        ALint state = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING || state == AL_PAUSED) {
            ALint offset = 0;
            alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
            return offset;
        }
    }
    return startSample_;
}

void AudioSource::SetTimeSamples(int samples) {
    samples = std::max(samples, 0);
    if (source_ != 0 && boundClip_ != nullptr && delay_ < 0.0f) {
        ALint state = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING || state == AL_PAUSED) {
            // A position past the end is ignored while the sound plays or is paused; otherwise it
            // is stored below and StartNow checks it.
            if (samples < boundClip_->sampleCount()) {
                alSourcei(source_, AL_SAMPLE_OFFSET, samples);
            }
            return;
        }
    }
    startSample_ = samples;
}

float AudioSource::time() const {
    const AudioClip* c = boundClip_ != nullptr ? boundClip_ : clip.get();
    if (c == nullptr) {
        return 0.0f;
    }
    // At 44100 Hz, sample 22050 gives 0.5 s.
    return static_cast<float>(timeSamples()) / static_cast<float>(c->frequency());
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* c = clip.get();
    if (c == nullptr || !std::isfinite(seconds)) {
        return;
    }
    SetTimeSamples(static_cast<int>(std::max(seconds, 0.0f) * static_cast<float>(c->frequency())));
}

void AudioSource::Update() {
    // Runs before the clip check, so a clip replaced during the wait is already bound by StartNow
    // and is not stopped below.
    if (delay_ >= 0.0f && !paused_) {
        // Real time: a delayed sound still comes while the game is paused.
        delay_ -= Time::unscaledDeltaTime;
        if (delay_ <= 0.0f) {
            StartNow();
        }
    }
    if (source_ != 0 && boundClip_ != nullptr && boundClip_ != clip.get()) {
        // The clip was taken away or replaced: what was playing stops.
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        boundClip_ = nullptr;
    }
    ApplySettings();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace zx
