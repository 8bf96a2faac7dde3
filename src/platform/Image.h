#pragma once
// Reading and writing picture files (PNG, JPEG) through stb.

#include <cstdint>
#include <string>
#include <vector>

namespace zx {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< rows from the top, four bytes a pixel

    /// Decodes PNG, JPEG and the other formats stb_image knows. False with the reason on failure.
    static bool Decode(const uint8_t* data, size_t size, Image& out, std::string* error);
    static bool Load(const std::string& path, Image& out, std::string* error);
    /// Writes a PNG. False with the reason (and nothing left behind) on failure.
    bool WritePng(const std::string& path, std::string* error) const;
};

}  // namespace zx
