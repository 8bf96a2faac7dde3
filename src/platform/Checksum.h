#pragma once
// Check values of byte strings: they tell a damaged file from a whole one.
// They guard against damage (a flipped bit, a cut file), not against someone
// who means harm and can write the check value as easily as the file.

#include <cstdint>
#include <span>

namespace zx {

class Checksum {
public:
    Checksum() = delete;

    /// CRC-32 with the zlib polynomial (the value `crc32` of zlib and Python gives).
    /// It sees every change of up to 32 bits in a row, so every changed byte.
    static uint32_t Crc32(std::span<const uint8_t> bytes);
};

}  // namespace zx
