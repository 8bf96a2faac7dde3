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
    /// With `maxSide` above 0, a picture wider or taller than that is refused from its
    /// header alone, before a byte of pixels is decoded or allocated.
    static bool Decode(const uint8_t* data, size_t size, Image& out, std::string* error,
                       int maxSide = 0);
    /// The size a picture's header declares, without decoding it. False when the
    /// bytes are no picture stb knows.
    static bool ReadSize(const uint8_t* data, size_t size, int& width, int& height,
                         std::string* error);
    /// The bytes begin as a JPEG file does.
    static bool LooksLikeJpeg(const uint8_t* data, size_t size);
    static bool Load(const std::string& path, Image& out, std::string* error);
    /// The picture as a JPEG file's bytes (quality 1..100); empty for an empty picture.
    std::vector<uint8_t> EncodeJpeg(int quality = 90) const;
    /// Writes a PNG. False with the reason (and nothing left behind) on failure.
    bool WritePng(const std::string& path, std::string* error) const;
};

/// The next smaller level of a mipmap chain, of half the sides (a side of one stays one):
/// each pixel the mean of the 2 x 2 (or 2 x 1) it covers, rounded as the GL
/// driver rounds its own mipmaps. Meant for sides that
/// are powers of two; `rgba` holds `width` x `height` pixels, four bytes each.
std::vector<uint8_t> HalveRgba(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace zx
