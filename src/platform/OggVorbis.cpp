// The one file that compiles stb_vorbis; it stays private to it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

#include "platform/OggVorbis.h"

#include <climits>
#include <cstdlib>

namespace zx {

// Hands the whole buffer to stb_vorbis in one call and copies the result into `out`, which is left
// as it was on every failure; `error` may be null.
bool DecodeOggVorbis(const std::vector<uint8_t>& bytes, DecodedSound& out, std::string* error) {
    // The decoder takes its length as an int, so a larger size would be cut by the cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        if (error) {
            *error = "empty or oversized file";
        }
        return false;
    }
    int channels = 0;
    int frequency = 0;
    short* data = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &frequency, &data);
    if (frames < 0 || data == nullptr || channels < 1 || frequency < 1) {
        std::free(data);
        if (error) {
            *error = "not a readable Ogg Vorbis stream";
        }
        return false;
    }
    out.channels = channels;
    out.frequency = frequency;
    // Frames count samples per channel, so 1000 stereo frames copy 2000 values; widening both
    // factors first keeps the product from overflowing an int. The decoder allocated `data` with
    // malloc, hence the free after the copy.
    out.samples.assign(data, data + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(data);
    return true;
}

}  // namespace zx
