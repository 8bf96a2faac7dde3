#pragma once
// Ogg Vorbis decoding (stb_vorbis): the browser build ships its sounds and music
// compressed this way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace zx {

struct DecodedSound {
    std::vector<int16_t> samples;  ///< interleaved when stereo
    int channels = 0;
    int frequency = 0;
};

/// Decodes a whole Ogg Vorbis file. False, with the reason in `error`, for bytes
/// that are not a readable Ogg Vorbis stream.
bool DecodeOggVorbis(const std::vector<uint8_t>& bytes, DecodedSound& out, std::string* error);

/// An Ogg Vorbis file decoded a piece at a time: its format and length are read when
/// it opens, its samples as Decode is called, so a long piece of music need not be
/// decoded in one go.
class OggVorbisStream {
public:
    /// The stream's headers read; nullptr, with the reason in `error`, for bytes that
    /// are not a readable Ogg Vorbis stream or whose length cannot be read.
    static std::unique_ptr<OggVorbisStream> Open(std::vector<uint8_t> bytes, std::string* error);
    ~OggVorbisStream();
    OggVorbisStream(const OggVorbisStream&) = delete;
    OggVorbisStream& operator=(const OggVorbisStream&) = delete;

    /// The file's channels (the clip keeps at most two), rate and samples per channel.
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int length() const { return length_; }
    /// Decodes up to `frames` sample frames into `out` (interleaved, `keep` channels:
    /// the file's first ones); the frames decoded, 0 at the end of the stream.
    int Decode(int16_t* out, int keep, int frames);

private:
    OggVorbisStream() = default;
    std::vector<uint8_t> bytes_;  // stb_vorbis reads from these as it decodes
    stb_vorbis* vorbis_ = nullptr;
    std::vector<int16_t> chunk_;  // the file's every channel, before extra ones are dropped
    int channels_ = 0;
    int frequency_ = 0;
    int length_ = 0;
};

}  // namespace zx
