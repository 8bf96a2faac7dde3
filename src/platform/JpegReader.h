#pragma once
// JPEG files go through libjpeg-turbo, a decoder hardened against hostile
// files, and never through stb_image (whose JPEG decoder trusts a file's
// tables and bit counts). Image::Decode and Image::ReadSize call these for
// every file that begins with a JPEG's start marker.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zx::jpeg {

/// The file begins with a JPEG's start-of-image marker.
bool IsJpeg(const uint8_t* data, size_t size);

/// The size the frame header declares, without decoding a pixel. False with
/// the reason when the header cannot be read.
bool ReadSize(const uint8_t* data, size_t size, int& width, int& height, std::string* error);

/// Decodes to four bytes a pixel, rows from the top. With `maxSide` above 0 a
/// picture wider or taller than that is refused from its header, before any
/// pixel memory is taken. Any damage the decoder notices (a file cut short,
/// corrupt data it would paper over) refuses the picture: nothing half-drawn
/// is shown.
bool Decode(const uint8_t* data, size_t size, int maxSide, int& width, int& height,
            std::vector<uint8_t>& rgba, std::string* error);

}  // namespace zx::jpeg
