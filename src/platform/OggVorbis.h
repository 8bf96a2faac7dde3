#pragma once
// Ogg Vorbis decoding (stb_vorbis): the browser build ships its sounds and music
// compressed this way.

#include <cstdint>
#include <string>
#include <vector>

namespace zx {

struct DecodedSound {
    std::vector<int16_t> samples;  ///< interleaved when stereo
    int channels = 0;
    int frequency = 0;
};

/// Decodes a whole Ogg Vorbis file. False, with the reason in `error`, for bytes
/// that are not a readable Ogg Vorbis stream.
bool DecodeOggVorbis(const std::vector<uint8_t>& bytes, DecodedSound& out, std::string* error);

}  // namespace zx
