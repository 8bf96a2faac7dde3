/*
 * Turns WAV and Ogg Vorbis bytes into 16-bit mono or stereo clips and uploads their samples to
 * OpenAL the first time a buffer is asked for. The loaders end in FromSamples and the constructor,
 * which fix the format and the length; a clip decoded in pieces gets its length up front and a
 * silent list that DecodeSome fills from the front. buffer() finishes any decoding, uploads, and
 * drops the samples of a clip with a source. ReleaseBuffer undoes the upload, after which buffer()
 * goes through Reload to get dropped samples back.
 */
#include "platform/AudioClip.h"

#include <AL/al.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/OggVorbis.h"

namespace zx {

namespace {

// Reads four bytes, lowest first: 24 08 00 00 in hex gives 0x0824, or 2084. The caller makes sure
// that at + 3 is inside the list.
uint32_t GetU32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Returns false so that a failed check can report its reason and leave in one statement; a null
// `error` drops the reason.
bool Fail(std::string* error, const std::string& why) {
    if (error) {
        *error = why;
    }
    return false;
}

}  // namespace

std::vector<uint8_t> AudioClip::BoundedRiff(const std::vector<uint8_t>& bytes, std::string* error) {
    std::vector<uint8_t> out = bytes;
    if (!BoundRiff(out, error)) {
        return {};
    }
    return out;
}

// Walks the chunks and lowers each size that runs past the end. In a 50-byte file, a chunk header
// at 36 claiming 1000 bytes has room for 50 - 36 - 8 = 6, so 6 is written back and the walk ends
// at 50.
bool AudioClip::BoundRiff(std::vector<uint8_t>& out, std::string* error) {
    constexpr size_t kHeader = 12;
    constexpr size_t kChunkHeader = 8;
    if (out.size() < kHeader || std::memcmp(out.data(), "RIFF", 4) != 0 ||
        std::memcmp(out.data() + 8, "WAVE", 4) != 0) {
        return Fail(error, "not a RIFF WAVE file");
    }
    // The RIFF size counts what follows its own field, hence the 8 bytes less; the length check
    // above keeps this from wrapping.
    PutU32(out, 4, static_cast<uint32_t>(out.size() - 8));
    size_t at = kHeader;
    // The padding byte can carry `at` one past the end, so this test has to come before `room` is
    // computed, or that subtraction would wrap.
    while (at + kChunkHeader <= out.size()) {
        const size_t room = out.size() - at - kChunkHeader;
        const uint32_t declared = GetU32(out, at + 4);
        const size_t size = std::min<size_t>(declared, room);
        if (size != declared) {
            PutU32(out, at + 4, static_cast<uint32_t>(size));
        }
        // Chunks are padded to an even length.
        at += kChunkHeader + size + (size & 1u);
    }
    return true;
}

namespace {

bool UsableSize(const std::vector<uint8_t>& bytes, std::string* error) {
    if (!bytes.empty() && bytes.size() <= AudioClip::kMaxWavBytes) {
        return true;
    }
    return Fail(error, bytes.empty()
                           ? "empty file"
                           : "the file has " + std::to_string(bytes.size()) +
                                 " bytes, more than the " +
                                 std::to_string(AudioClip::kMaxWavBytes) + " a clip may have");
}

}  // namespace

// The size is checked before the copy, so an oversized file is not duplicated. The explicit
// temporary picks the overload that takes its bytes over; passing `bytes` itself would call this
// one again.
std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, const std::vector<uint8_t>& bytes,
                                              std::string* error) {
    if (!UsableSize(bytes, error)) {
        return nullptr;
    }
    return FromWav(std::move(name), std::vector<uint8_t>(bytes), error);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::vector<uint8_t>&& bytes,
                                              std::string* error) {
    // The size goes first: it also keeps the byte count within the int that SDL_RWFromConstMem
    // takes.
    if (!UsableSize(bytes, error) || !BoundRiff(bytes, error)) {
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close `rw`, on failure too. `rw` reads straight from `bytes`, so those must
    // stay alive until this call returns.
    if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &format, &data, &length) == nullptr) {
        Fail(error, SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t>().swap(bytes);  // SDL holds the samples now
    // OpenAL takes mono or stereo; anything wider is mixed down to stereo.
    const int channels = format.channels >= 2 ? 2 : 1;
    std::vector<int16_t> samples;
    if (data == nullptr || length == 0) {
        // A data chunk without samples: a silent clip (and no copy from nowhere).
        SDL_FreeWAV(data);
        return FromSamples(std::move(name), {}, channels, format.freq);
    }
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, so only sample format and channel count can change. SDL
    // answers 0 when nothing needs converting and a negative number on error.
    const int built = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq,
                                        AUDIO_S16SYS, static_cast<Uint8>(channels), format.freq);
    if (built < 0) {
        Fail(error, SDL_GetError());
        SDL_FreeWAV(data);
        return nullptr;
    }
    if (built == 0 && Audio::IsTurnedOff()) {
        // Nothing will play it: the clip keeps the length the samples would give it.
        SDL_FreeWAV(data);
        // An empty list gives a count of 0, so the count is set afterwards: 400000 bytes of stereo
        // are 200000 values, or 100000 per channel.
        auto clip = FromSamples(std::move(name), {}, channels, format.freq);
        const size_t values = length / sizeof(int16_t);
        clip->sampleCount_ = static_cast<int>(values / static_cast<size_t>(clip->channels_));
        return clip;
    }
    if (built == 0) {
        samples.resize(length / sizeof(int16_t));
        if (!samples.empty()) {
            std::memcpy(samples.data(), data, samples.size() * sizeof(int16_t));
        }
    } else {
        // SDL converts in place, so the buffer needs room for the largest intermediate stage: 1000
        // bytes with a len_mult of 4 take 4000.
        const size_t workSize = static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult);
        if (cvt.len_mult <= 0 || workSize > static_cast<size_t>(INT32_MAX)) {
            Fail(error, "the samples do not fit a conversion");
            SDL_FreeWAV(data);
            return nullptr;
        }
        std::vector<Uint8> work(workSize);
        std::memcpy(work.data(), data, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Fail(error, SDL_GetError());
            SDL_FreeWAV(data);
            return nullptr;
        }
        // len_cvt is the size of the finished result, which can be smaller than the work buffer.
        samples.resize(static_cast<size_t>(std::max(cvt.len_cvt, 0)) / sizeof(int16_t));
        if (!samples.empty()) {
            std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
        }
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

// FromSamples sees an empty list and sets a count of 0, so the real length is stored after it. The
// list is then sized in full, because DecodeSome writes into it at an offset and does not grow it.
// With sound off no stream is kept, and decoding() is false from the start.
std::shared_ptr<AudioClip> AudioClip::FromOggVorbisInPieces(std::string name,
                                                            std::vector<uint8_t> bytes,
                                                            std::string* error) {
    std::unique_ptr<OggVorbisStream> stream = OggVorbisStream::Open(std::move(bytes), error);
    if (!stream) {
        return nullptr;
    }
    const int channels = std::min(stream->channels(), 2);
    auto clip = FromSamples(std::move(name), {}, channels, stream->frequency());
    clip->sampleCount_ = stream->length();
    if (!Audio::IsTurnedOff()) {
        clip->samples_.assign(static_cast<size_t>(stream->length()) * static_cast<size_t>(channels),
                              0);
        clip->stream_ = std::move(stream);
    }
    return clip;
}

// Clamps what the constructor divides by or length() relies on: 6 channels become 2, 0 become 1,
// and the frequency is at least 1.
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
    // Counted before the samples may be dropped below, so the length survives: 7 stereo values are
    // cut to 6, which makes 3 per channel.
    sampleCount_ = static_cast<int>(samples_.size() / static_cast<size_t>(channels_));
    if (Audio::IsTurnedOff()) {
        // Nothing will ever play it: only its length is read.
        std::vector<int16_t>().swap(samples_);  // frees the memory, not just the contents
    }
}

AudioClip::~AudioClip() {
    ReleaseBuffer();
}

// The reference is to the clip's own list, which buffer() empties for a clip with a source once
// OpenAL has its copy.
const std::vector<int16_t>& AudioClip::samples() const {
    FinishDecoding();
    return samples_;
}

// Counts in frames, not values: a stereo clip with 1000 frames done goes on at value 2000. With
// 2500 frames in all, calls for 1000 decode 1000, 1000 and 500, and the third returns false.
// `frames` must be positive, since a request for 0 ends the decoding.
bool AudioClip::DecodeSome(int frames) const {
    if (!stream_) {
        return false;
    }
    const int want = std::min(frames, sampleCount_ - decoded_);
    const int got = want > 0 ? stream_->Decode(samples_.data() + static_cast<size_t>(decoded_) *
                                                                     static_cast<size_t>(channels_),
                                               channels_, want)
                             : 0;
    decoded_ += got;
    // The stream's end (or a damaged page: what follows stays silent) ends the decoding.
    if (got <= 0 || decoded_ >= sampleCount_) {
        stream_.reset();
        return false;
    }
    return true;
}

// Loops because one call may yield fewer frames than asked for; it ends because a true result
// means that decoded_ has moved forward.
void AudioClip::FinishDecoding() const {
    while (DecodeSome(sampleCount_)) {
    }
}

int AudioClip::sampleCount() const {
    return sampleCount_;
}

float AudioClip::length() const {
    return static_cast<float>(sampleCount()) / static_cast<float>(frequency_);
}

unsigned AudioClip::buffer() {
    // The stream is tested before the device, and without a device nothing is decoded here.
    if (buffer_ == 0 && stream_ && Audio::IsAvailable()) {
        FinishDecoding();  // played before its turn came: decoded now, never silent
    }
    if (buffer_ != 0 || sampleCount_ == 0 || !Audio::IsAvailable()) {
        return buffer_;
    }
    // The count is not 0 at this point, so an empty list means an earlier upload gave the samples
    // away.
    if (samples_.empty() && !Reload()) {
        return 0;
    }
    // Clears any older error, so the check below answers for these calls alone.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
                 static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), frequency_);
    // On failure samples_ is left as it is and buffer_ stays 0, so a later call tries again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffer_ = id;
    Audio::Track(this);
    // A clip made in code has no source to read again and keeps its samples for the next device.
    if (!source_.empty()) {
        std::vector<int16_t>().swap(samples_);  // OpenAL has its copy; the file has ours
    }
    return buffer_;
}

// Loads a second clip from the source and takes its samples. Format and count must match, because
// this clip's length is already fixed.
bool AudioClip::Reload() {
    if (source_.empty()) {
        return false;
    }
    std::shared_ptr<AudioClip> again = Audio::Load(source_);
    if (again && again->stream_) {
        again->FinishDecoding();  // the device wants the whole clip now
    }
    if (!again || again->sampleCount_ != sampleCount_ || again->channels_ != channels_ ||
        again->frequency_ != frequency_ || again->samples_.empty()) {
        Log::Line("WARNING: Audio: clip \"" + source_ +
                  "\" is no longer what was loaded at the start; it stays silent");
        // Without a source, later calls stop at the first test instead of reading the file and
        // logging again.
        source_.clear();
        return false;
    }
    samples_ = std::move(again->samples_);
    return true;
}

void AudioClip::ReleaseBuffer() {
    if (buffer_ != 0) {
        // Sources still holding the buffer let go of it first, or OpenAL keeps it.
        Audio::Untrack(this);
        ALuint id = buffer_;
        alDeleteBuffers(1, &id);
        // Makes a second call do nothing, such as the destructor's after the device has closed.
        buffer_ = 0;
    }
}

}  // namespace zx
