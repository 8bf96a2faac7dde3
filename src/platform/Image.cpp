// The one file that compiles stb's image code; its functions stay private to
// this file so another user of stb in the program can never collide with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
// JPEG files are decoded by libjpeg-turbo (platform/JpegReader.h); stb's own
// JPEG decoder is left out, so no file can reach it.
#define STBI_NO_JPEG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/Image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/JpegReader.h"

namespace zx {
namespace {

// stb's callback returns nothing, so a short write only sets the stream's error flag; WritePng
// checks that with ferror before closing.
void WriteToFile(void* context, void* data, int size) {
    auto* file = static_cast<std::FILE*>(context);
    std::fwrite(data, 1, static_cast<size_t>(size), file);
}

}  // namespace

bool Image::ReadSize(const uint8_t* data, size_t size, int& width, int& height,
                     std::string* error) {
    // stb takes the length as an int, so more than INT32_MAX bytes are refused before the cast
    // below could turn the size negative.
    if (data == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        if (error) {
            *error = "no picture data";
        }
        return false;
    }
    if (jpeg::IsJpeg(data, size)) {
        return jpeg::ReadSize(data, size, width, height, error);
    }
    int channels = 0;
    if (stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels) == 0) {
        if (error) {
            *error = std::string("not a picture stb can read (") + stbi_failure_reason() + ")";
        }
        return false;
    }
    return true;
}

// The length test runs first, so memcmp never reads past a shorter buffer. Decode and ReadSize
// route by jpeg::IsJpeg instead, which looks at two bytes.
bool Image::LooksLikeJpeg(const uint8_t* data, size_t size) {
    static constexpr uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
    return size >= sizeof kJpeg && std::memcmp(data, kJpeg, sizeof kJpeg) == 0;
}

// `out` is written only after decoding has succeeded, so a failed call leaves the caller's picture
// as it was. For JPEG bytes jpeg::Decode applies maxSide itself; other bytes are measured by
// ReadSize first.
bool Image::Decode(const uint8_t* data, size_t size, Image& out, std::string* error, int maxSide) {
    int w = 0, h = 0, channels = 0;
    if (data != nullptr && size > 0 && jpeg::IsJpeg(data, size)) {
        std::vector<uint8_t> rgba;
        if (!jpeg::Decode(data, size, maxSide, w, h, rgba, error)) {
            return false;
        }
        out.width = w;
        out.height = h;
        out.rgba = std::move(rgba);
        return true;
    }
    if (!ReadSize(data, size, w, h, error)) {
        return false;
    }
    // Zero or less means no limit. With maxSide 4096 a 5000 x 10 header stops here, since one side
    // over the limit is enough.
    if (maxSide > 0 && (w <= 0 || h <= 0 || w > maxSide || h > maxSide)) {
        if (error) {
            *error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels, more than " + std::to_string(maxSide) + " x " +
                     std::to_string(maxSide);
        }
        return false;
    }
    // The final 4 makes stb expand every format to RGBA, so the buffer holds w * h * 4 bytes;
    // `channels` receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        if (error) {
            *error = std::string("not a picture stb can read (") + stbi_failure_reason() + ")";
        }
        return false;
    }
    if (maxSide > 0 && (w > maxSide || h > maxSide)) {
        // The header and the decoder disagreed; the limit holds all the same.
        stbi_image_free(pixels);
        if (error) {
            *error = "the picture decodes larger than its header says";
        }
        return false;
    }
    out.width = w;
    out.height = h;
    // Widened before multiplying: 30000 x 30000 pixels take 3,600,000,000 bytes, more than an int
    // holds.
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    stbi_image_free(pixels);
    return true;
}

// Decodes without a size limit, as maxSide stays 0. An empty file opens but fails in ReadSize with
// "no picture data".
bool Image::Load(const std::string& path, Image& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) {
            *error = "cannot open " + path;
        }
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::string why;
    if (!Decode(bytes.data(), bytes.size(), out, &why)) {
        if (error) {
            *error = path + ": " + why;
        }
        return false;
    }
    return true;
}

std::vector<uint8_t> Image::EncodeJpeg(int quality) const {
    std::vector<uint8_t> out;
    // stb gets a bare pointer and reads width * height * 4 bytes from it, so the buffer must match
    // the sides exactly.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4u) {
        return out;
    }
    // stb delivers the file in pieces, so each call appends. Capturing nothing lets the lambda
    // convert to a plain function pointer; the vector travels as the context.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        const auto* begin = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    if (stbi_write_jpg_to_func(append, &out, width, height, 4, rgba.data(), quality) == 0) {
        out.clear();
    }
    return out;
}

bool Image::WritePng(const std::string& path, std::string* error) const {
    // Checked before fopen, because "wb" would already have emptied an existing file of that name.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4u) {
        if (error) {
            *error = "the picture for " + path + " is empty";
        }
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        if (error) {
            *error = "cannot write " + path + ": " + std::strerror(errno);
        }
        return false;
    }
    int ok = stbi_write_png_to_func(WriteToFile, file, width, height, 4, rgba.data(), width * 4);
    // Flushing pushes out what stdio still buffers, so a full disk shows up while the result can
    // still become false.
    bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    // fclose and remove may overwrite errno, so the reason is kept first.
    int savedErrno = errno;
    std::fclose(file);
    if (ok == 0 || !flushed) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        if (error) {
            *error = "cannot write " + path + ": " + std::strerror(savedErrno);
        }
        return false;
    }
    return true;
}

namespace {
// Halves rounded up, across then down: the same bytes the GL driver's own
// mipmaps hold, so the text looks exactly as it did.
unsigned Mean(unsigned a, unsigned b) {
    return (a + b + 1) / 2;
}
}  // namespace

// `rgba` must hold width * height * 4 bytes; nothing here checks it. An odd side loses its last
// column or row: 5 wide gives 2, built from columns 0 to 3. A 1 x 1 picture comes back unchanged.
std::vector<uint8_t> HalveRgba(const std::vector<uint8_t>& rgba, int width, int height) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    // A side of one pixel stays one: its pixel counts twice in each mean.
    const size_t dx = width > 1 ? 4 : 0;
    const size_t row = static_cast<size_t>(width) * 4;
    const size_t dy = height > 1 ? row : 0;
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        const uint8_t* top = rgba.data() + static_cast<size_t>(height > 1 ? 2 * y : y) * row;
        const uint8_t* bottom = top + dy;
        uint8_t* dst = out.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            // Each output pixel spans two source pixels of four bytes, hence 8: for width 8, x = 3
            // starts at byte 24 and averages pixels 6 and 7.
            const size_t at = static_cast<size_t>(width > 1 ? 8 * x : 4 * x);
            for (size_t c = 0; c < 4; ++c) {
                const unsigned upper = Mean(top[at + c], top[at + dx + c]);
                const unsigned lower = Mean(bottom[at + c], bottom[at + dx + c]);
                // Rounding twice can exceed the plain mean: 0 and 1 above 0 and 0 give 1 and 0,
                // then 1, though all four average 0.25.
                dst[4 * x + c] = static_cast<uint8_t>(Mean(upper, lower));
            }
        }
    }
    return out;
}

}  // namespace zx
