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

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace zx {

// Decodes the whole file in one call and leaves out untouched on failure. The size check is there
// because stb_vorbis takes the length as an int.
bool DecodeOggVorbis(const std::vector<uint8_t>& bytes, DecodedSound& out, std::string* error) {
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
        // Freeing a null pointer does nothing, so one path serves both a failed decode and a
        // result with unusable values.
        std::free(data);
        if (error) {
            *error = "not a readable Ogg Vorbis stream";
        }
        return false;
    }
    out.channels = channels;
    out.frequency = frequency;
    // A frame holds one sample for each channel, so 1000 stereo frames are 2000 values. Both
    // factors are widened first so the product is not computed in int.
    out.samples.assign(data, data + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(data);
    return true;
}

// Takes the bytes over, because stb_vorbis keeps reading from that memory while the stream is
// open. On a later failure the unique_ptr destroys the stream, whose destructor closes the decoder
// if it was opened.
std::unique_ptr<OggVorbisStream> OggVorbisStream::Open(std::vector<uint8_t> bytes,
                                                       std::string* error) {
    auto fail = [error](const char* why) {
        if (error) {
            *error = why;
        }
        return nullptr;
    };
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        return fail("empty or oversized file");
    }
    std::unique_ptr<OggVorbisStream> stream(new OggVorbisStream());
    stream->bytes_ = std::move(bytes);
    int status = 0;
    stream->vorbis_ = stb_vorbis_open_memory(
        stream->bytes_.data(), static_cast<int>(stream->bytes_.size()), &status, nullptr);
    if (stream->vorbis_ == nullptr) {
        return fail("not a readable Ogg Vorbis stream");
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream->vorbis_);
    const unsigned length = stb_vorbis_stream_length_in_samples(stream->vorbis_);
    // The sample count over all channels must fit an int: for stereo the limit is 1073741823
    // frames.
    if (info.channels < 1 || info.sample_rate < 1 || length == 0 ||
        length > static_cast<unsigned>(INT_MAX / std::max(info.channels, 1))) {
        return fail("not a readable Ogg Vorbis stream (no length)");
    }
    // Reading the length sought to the end: back to the first sample.
    if (stb_vorbis_seek_start(stream->vorbis_) == 0) {
        return fail("not a readable Ogg Vorbis stream (cannot rewind)");
    }
    stream->channels_ = info.channels;
    stream->frequency_ = static_cast<int>(info.sample_rate);
    stream->length_ = static_cast<int>(length);
    return stream;
}

// The decoder is closed in the destructor's body, while bytes_, which it reads from, still exists.
OggVorbisStream::~OggVorbisStream() {
    if (vorbis_ != nullptr) {
        stb_vorbis_close(vorbis_);
    }
}

// Returns the frames decoded, which may be fewer than asked for and is 0 at the end. If keep
// exceeds the stream's channels, the output is still packed by channels_: a mono stream gives one
// value per frame even for keep = 2.
int OggVorbisStream::Decode(int16_t* out, int keep, int frames) {
    if (frames <= 0 || keep < 1) {
        return 0;
    }
    if (keep >= channels_) {
        return stb_vorbis_get_samples_short_interleaved(vorbis_, channels_, out,
                                                        frames * channels_);
    }
    // Decoded with all channels first; the buffer is a member, so later calls can reuse its
    // memory.
    chunk_.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels_));
    const int got = stb_vorbis_get_samples_short_interleaved(vorbis_, channels_, chunk_.data(),
                                                             static_cast<int>(chunk_.size()));
    for (int i = 0; i < got; ++i) {
        for (int c = 0; c < keep; ++c) {
            // Keeps the first channels of each frame and drops the rest. With 6 channels and keep
            // = 2, frame 3 copies chunk_[18] and chunk_[19] to out[6] and out[7].
            out[i * keep + c] = chunk_[static_cast<size_t>(i * channels_ + c)];
        }
    }
    return got;
}

}  // namespace zx
