#include "platform/AudioClip.h"

#include <AL/al.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/Audio.h"
#include "platform/OggVorbis.h"

namespace zx {

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, const std::vector<uint8_t>& bytes,
                                              std::string* error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        if (error) {
            *error = "empty or oversized file";
        }
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &format, &data, &length) == nullptr) {
        if (error) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    // OpenAL takes mono or stereo; anything wider is mixed down to stereo.
    const int channels = format.channels >= 2 ? 2 : 1;
    std::vector<int16_t> samples;
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq,
                                        AUDIO_S16SYS, static_cast<Uint8>(channels), format.freq);
    if (built < 0) {
        if (error) {
            *error = SDL_GetError();
        }
        SDL_FreeWAV(data);
        return nullptr;
    }
    if (built == 0) {
        samples.resize(length / sizeof(int16_t));
        std::memcpy(samples.data(), data, samples.size() * sizeof(int16_t));
    } else {
        std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
        std::memcpy(work.data(), data, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            if (error) {
                *error = SDL_GetError();
            }
            SDL_FreeWAV(data);
            return nullptr;
        }
        samples.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
        std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    }
    SDL_FreeWAV(data);
    return FromSamples(std::move(name), std::move(samples), channels, format.freq);
}

std::shared_ptr<AudioClip> AudioClip::FromOggVorbis(std::string name,
                                                    const std::vector<uint8_t>& bytes,
                                                    std::string* error) {
    DecodedSound sound;
    if (!DecodeOggVorbis(bytes, sound, error)) {
        return nullptr;
    }
    if (sound.channels > 2) {
        // OpenAL takes mono or stereo: the first two channels are kept.
        std::vector<int16_t> stereo;
        const size_t frames = sound.samples.size() / static_cast<size_t>(sound.channels);
        stereo.reserve(frames * 2);
        for (size_t i = 0; i < frames; ++i) {
            stereo.push_back(sound.samples[i * static_cast<size_t>(sound.channels)]);
            stereo.push_back(sound.samples[i * static_cast<size_t>(sound.channels) + 1]);
        }
        sound.samples = std::move(stereo);
        sound.channels = 2;
    }
    return FromSamples(std::move(name), std::move(sound.samples), sound.channels, sound.frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int channels, int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels >= 2 ? 2 : 1,
                                       std::max(frequency, 1));
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      frequency_(frequency) {
    // An odd sample left over from a stereo file would read past the end.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

AudioClip::~AudioClip() {
    ReleaseBuffer();
}

int AudioClip::sampleCount() const {
    return static_cast<int>(samples_.size() / static_cast<size_t>(channels_));
}

float AudioClip::length() const {
    return static_cast<float>(sampleCount()) / static_cast<float>(frequency_);
}

unsigned AudioClip::buffer() {
    if (buffer_ != 0 || samples_.empty() || !Audio::IsAvailable()) {
        return buffer_;
    }
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
                 static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), frequency_);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffer_ = id;
    Audio::Track(this);
    return buffer_;
}

void AudioClip::ReleaseBuffer() {
    if (buffer_ != 0) {
        // Sources still holding the buffer let go of it first, or OpenAL keeps it.
        Audio::Untrack(this);
        ALuint id = buffer_;
        alDeleteBuffers(1, &id);
        buffer_ = 0;
    }
}

}  // namespace zx
