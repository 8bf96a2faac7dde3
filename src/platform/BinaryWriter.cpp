/*
 * Appends each field to the end of bytes_ in the layout BinaryReader reads back, so fields must be
 * read in the order they were written.
 */
#include "platform/BinaryWriter.h"

#include <cstring>

namespace zx {

void BinaryWriter::WriteInt32(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
}

void BinaryWriter::WriteInt64(int64_t v) {
    uint64_t u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) {
        bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
}

void BinaryWriter::WriteBool(bool v) {
    bytes_.push_back(v ? 1 : 0);
}

void BinaryWriter::WriteByte(uint8_t v) {
    bytes_.push_back(v);
}

// Stores the float's bit pattern, so NaN and negative zero keep their bits.
void BinaryWriter::WriteFloat(float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    WriteInt32(static_cast<int32_t>(u));
}

// 300 is written as AC 02: the low seven bits with the high bit set, then 300 >> 7 = 2. Zero still
// takes one byte.
void BinaryWriter::Write7BitEncodedInt(uint32_t v) {
    while (v >= 0x80) {
        bytes_.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(v));
}

void BinaryWriter::WriteString(std::string_view utf8) {
    Write7BitEncodedInt(static_cast<uint32_t>(utf8.size()));
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
}

void BinaryWriter::WriteBytes(const uint8_t* data, size_t size) {
    bytes_.insert(bytes_.end(), data, data + size);
}

}  // namespace zx
