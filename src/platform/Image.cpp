// The one file that compiles stb's image code; its functions stay private to
// this file so another user of stb in the program can never collide with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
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

namespace zx {
namespace {

void WriteToFile(void* context, void* data, int size) {
    auto* file = static_cast<std::FILE*>(context);
    std::fwrite(data, 1, static_cast<size_t>(size), file);
}

// This release of stb_image trusts a JPEG's structure: a Huffman table of more
// than 256 symbols writes past the decoder's tables; a scan that uses a
// Huffman or quantization table the file never defined reads memory nobody
// wrote (its search for a code can then run past the table); and so does a
// scan that refines coefficients no first scan began, or a component that no
// scan fills. No valid JPEG does any of this, so such a file is refused before
// stb reads it. The walk visits
// every marker segment, the ones between the scans of a progressive file
// included; bytes past the end read as 0, as stb reads them. Empty when the
// file is sound (or no JPEG), else what is wrong.
std::string JpegTablesProblem(const uint8_t* d, size_t n) {
    if (n < 2 || d[0] != 0xFF || d[1] != 0xD8) {
        return {};
    }
    auto at = [d, n](size_t i) -> unsigned { return i < n ? d[i] : 0u; };
    bool huffman[2][4] = {};  // [DC, AC][table]
    bool quantization[4] = {};
    std::vector<unsigned> frameIds;     // each frame component's id
    std::vector<unsigned> frameTables;  // and its quantization table
    std::vector<bool> begun;            // a scan has filled it (its first DC scan when progressive)
    bool progressive = false;
    auto everyComponentFilled = [&]() -> std::string {
        for (bool filled : begun) {
            if (!filled) {
                return "a JPEG component is filled by no scan";
            }
        }
        return {};
    };
    size_t i = 2;
    while (i + 1 < n) {
        if (d[i] != 0xFF) {
            ++i;  // entropy-coded data of a scan
            continue;
        }
        const unsigned marker = d[i + 1];
        if (marker == 0xFF) {
            ++i;  // a fill byte
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 ||
            (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;  // a stuffed zero, TEM, SOI, a restart: no length follows
            continue;
        }
        if (marker == 0xD9) {
            return everyComponentFilled();  // end of image
        }
        const size_t length = (at(i + 2) << 8) | at(i + 3);
        const size_t begin = i + 4;
        const size_t end = i + 2 + length;
        if (marker == 0xC4) {  // DHT
            for (size_t table = begin; table < end && table < n;) {
                size_t symbols = 0;
                for (size_t k = 1; k <= 16; ++k) {
                    symbols += at(table + k);
                }
                if (symbols > 256) {
                    return "a JPEG Huffman table holds more than 256 symbols";
                }
                const unsigned kind = at(table) >> 4;
                const unsigned id = at(table) & 15;
                if (kind <= 1 && id <= 3) {
                    huffman[kind][id] = true;
                }
                table += 17 + symbols;
            }
        } else if (marker == 0xDB) {  // DQT
            for (size_t table = begin; table < end && table < n;) {
                const unsigned precision = at(table) >> 4;
                quantization[at(table) & 3] = true;
                table += 1 + (precision != 0 ? 128 : 64);
            }
        } else if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {  // SOF
            progressive = marker == 0xC2;
            frameIds.clear();
            frameTables.clear();
            const unsigned components = at(begin + 5);
            for (unsigned c = 0; c < components; ++c) {
                frameIds.push_back(at(begin + 6 + 3 * c));
                frameTables.push_back(at(begin + 6 + 3 * c + 2) & 3);
            }
            begun.assign(components, false);
        } else if (marker == 0xDA) {  // SOS
            for (unsigned table : frameTables) {
                if (!quantization[table]) {
                    return "a JPEG scan uses a quantization table the file never defines";
                }
            }
            const unsigned components = at(begin);
            const unsigned spectralStart = at(begin + 1 + 2 * components);
            const unsigned approximationHigh = at(begin + 3 + 2 * components) >> 4;
            const bool usesDc = !progressive || (spectralStart == 0 && approximationHigh == 0);
            const bool usesAc = !progressive || spectralStart > 0;
            const bool first = !progressive || (spectralStart == 0 && approximationHigh == 0);
            for (unsigned c = 0; c < components; ++c) {
                const unsigned tables = at(begin + 2 + 2 * c);
                if ((usesDc && !huffman[0][(tables >> 4) & 3]) ||
                    (usesAc && !huffman[1][tables & 3])) {
                    return "a JPEG scan uses a Huffman table the file never defines";
                }
                const unsigned id = at(begin + 1 + 2 * c);
                for (size_t k = 0; k < frameIds.size(); ++k) {
                    if (frameIds[k] != id) {
                        continue;
                    }
                    if (!first && !begun[k]) {
                        return "a JPEG scan refines a component no first scan began";
                    }
                    begun[k] = begun[k] || first;
                    break;
                }
            }
        }
        i = std::max(end, i + 2);
    }
    return everyComponentFilled();
}

}  // namespace

bool Image::ReadSize(const uint8_t* data, size_t size, int& width, int& height,
                     std::string* error) {
    if (data == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        if (error) {
            *error = "no picture data";
        }
        return false;
    }
    if (const std::string problem = JpegTablesProblem(data, size); !problem.empty()) {
        if (error) {
            *error = problem;
        }
        return false;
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

bool Image::LooksLikeJpeg(const uint8_t* data, size_t size) {
    static constexpr uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
    return size >= sizeof kJpeg && std::memcmp(data, kJpeg, sizeof kJpeg) == 0;
}

bool Image::Decode(const uint8_t* data, size_t size, Image& out, std::string* error, int maxSide) {
    int w = 0, h = 0, channels = 0;
    if (!ReadSize(data, size, w, h, error)) {
        return false;
    }
    if (maxSide > 0 && (w <= 0 || h <= 0 || w > maxSide || h > maxSide)) {
        if (error) {
            *error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels, more than " + std::to_string(maxSide) + " x " +
                     std::to_string(maxSide);
        }
        return false;
    }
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
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    stbi_image_free(pixels);
    return true;
}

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
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4u) {
        return out;
    }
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
    bool flushed = std::fflush(file) == 0 && !std::ferror(file);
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

}  // namespace zx
