#pragma once
// Little-endian field writer for the game's save files. Strings are written
// as their UTF-8 byte count in the 7-bit variable-length form (seven bits a
// byte, least significant group first, high bit set on every byte but the
// last) followed by the bytes.

#include <cstdint>
#include <string_view>
#include <vector>

namespace zx {

class BinaryWriter {
public:
    void WriteInt32(int32_t v);
    void WriteInt64(int64_t v);
    void WriteBool(bool v);
    void WriteByte(uint8_t v);
    void WriteFloat(float v);
    void Write7BitEncodedInt(uint32_t v);
    void WriteString(std::string_view utf8);
    void WriteBytes(const uint8_t* data, size_t size);

    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace zx
