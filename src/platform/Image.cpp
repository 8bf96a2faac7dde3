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

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zx {
namespace {

void WriteToFile(void* context, void* data, int size) {
    auto* file = static_cast<std::FILE*>(context);
    std::fwrite(data, 1, static_cast<size_t>(size), file);
}

}  // namespace

bool Image::Decode(const uint8_t* data, size_t size, Image& out, std::string* error) {
    if (data == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        if (error) {
            *error = "no picture data";
        }
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        if (error) {
            *error = std::string("not a picture stb can read (") + stbi_failure_reason() + ")";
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
