#pragma once
// A sound held in memory as interleaved 16-bit samples (mono or stereo).
// Clips are shared: the sound banks keep them and audio sources point at them.
// The OpenAL buffer is made the first time a source plays the clip; a clip read
// from a file then lets its own copy of the samples go (OpenAL holds them) and
// reads the file again should the device be opened anew. With sound turned off
// (headless runs) a clip keeps its length and format but no samples.
// A clip from an Ogg Vorbis file may come with its length only and its samples
// decoded a piece at a time (Audio::DecodeFor, a slice each frame), so a start does
// not wait for a whole sound bank's decoding; whatever asks for its samples or
// plays it before then has it finished at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zx {

class OggVorbisStream;

class AudioClip {
public:
    /// The largest WAV file read: four times the longest music loop the game
    /// ships. What a file decodes to is bounded by its size.
    static constexpr size_t kMaxWavBytes = 32u * 1024u * 1024u;

    /// Decodes WAV bytes (any format SDL reads), converted to 16-bit, one or two
    /// channels at the file's rate. nullptr with the reason in `error` when the
    /// bytes are not a readable WAV. A chunk that claims more bytes than the file
    /// holds is cut to what is there (a recording cut short plays as far as it
    /// goes); a file without samples is a silent clip.
    static std::shared_ptr<AudioClip> FromWav(std::string name, const std::vector<uint8_t>& bytes,
                                              std::string* error);
    /// The same on bytes it may change and let go: a file read for the clip is cut
    /// to size in place and freed as soon as it is decoded, so a music loop is held
    /// twice at most while it loads, not four times.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::vector<uint8_t>&& bytes,
                                              std::string* error);
    /// Decodes Ogg Vorbis bytes (mono or stereo); nullptr with the reason in `error`
    /// when the bytes are not a readable Ogg Vorbis stream.
    static std::shared_ptr<AudioClip> FromOggVorbis(std::string name,
                                                    const std::vector<uint8_t>& bytes,
                                                    std::string* error);
    /// The same clip, its format and length read now and its samples decoded as
    /// DecodeSome is called (none with sound turned off); nullptr with the reason in
    /// `error` when the bytes are not a readable Ogg Vorbis stream.
    static std::shared_ptr<AudioClip> FromOggVorbisInPieces(std::string name,
                                                            std::vector<uint8_t> bytes,
                                                            std::string* error);
    /// A clip from samples made in code (interleaved when `channels` is 2).
    /// The RIFF chunks of a WAV file with every chunk size cut to the bytes the
    /// file really holds, so no reader allocates what a header merely claims.
    /// Empty with the reason in `error` when the bytes are no RIFF WAVE file.
    static std::vector<uint8_t> BoundedRiff(const std::vector<uint8_t>& bytes, std::string* error);
    /// BoundedRiff in place; false with the reason when the bytes are no RIFF WAVE file.
    static bool BoundRiff(std::vector<uint8_t>& bytes, std::string* error);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int channels, int frequency);

    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    /// Every sample (a clip still being decoded is finished first).
    const std::vector<int16_t>& samples() const;
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    /// Samples per channel.
    int sampleCount() const;
    /// Seconds.
    float length() const;

    /// True while samples remain to be decoded.
    bool decoding() const { return stream_ != nullptr; }
    /// Decodes up to `frames` more sample frames; true while more remain.
    bool DecodeSome(int frames) const;

    /// The resource the clip was read from (Audio::Load): the samples can be read again.
    void SetSource(std::string resourceName) { source_ = std::move(resourceName); }
    /// The OpenAL buffer, made on first use; 0 without an audio device or samples.
    unsigned buffer();
    /// Forgets the OpenAL buffer (the device is closing).
    void ReleaseBuffer();

private:
    void FinishDecoding() const;
    /// The samples read again from the source; false (and a log line) when they differ.
    bool Reload();

    std::string name_;
    std::string source_;
    // Filled by the decoding (mutable: a clip's samples are what the file holds,
    // whenever they are decoded); the samples past `decoded_` are silence until then.
    mutable std::vector<int16_t> samples_;
    mutable std::unique_ptr<OggVorbisStream> stream_;
    mutable int decoded_ = 0;  // sample frames decoded so far
    int sampleCount_ = 0;      // per channel
    int channels_;
    int frequency_;
    unsigned buffer_ = 0;
};

}  // namespace zx
