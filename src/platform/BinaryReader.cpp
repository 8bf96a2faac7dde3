/*
 * Decodes little-endian fields from a borrowed byte span, moving pos_ forward as it goes. Reads
 * check the remaining length through Need before touching the data, and Seek refuses positions
 * past the end, so pos_ stays within the span. Strings pass through SanitizeUtf8, so callers get
 * valid UTF-8.
 */
#include "platform/BinaryReader.h"

#include <cstring>

namespace zx {

// Compares with what is left instead of adding n to pos_, so a huge length cannot wrap around.
void BinaryReader::Need(size_t n) const {
    if (n > remaining()) {
        throw ReadError("Unable to read beyond the end of the stream.");
    }
}

// The first byte is the lowest: 01 02 00 00 gives 1 + 2 * 256 = 513. A failed read leaves pos_
// where it was.
int32_t BinaryReader::ReadInt32() {
    Need(4);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) {
        u |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
    }
    pos_ += 4;
    return static_cast<int32_t>(u);
}

int64_t BinaryReader::ReadInt64() {
    Need(8);
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) {
        u |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    }
    pos_ += 8;
    return static_cast<int64_t>(u);
}

bool BinaryReader::ReadBool() {
    return ReadByte() != 0;
}

uint8_t BinaryReader::ReadByte() {
    Need(1);
    return data_[pos_++];
}

float BinaryReader::ReadFloat() {
    uint32_t u = static_cast<uint32_t>(ReadInt32());
    float f;
    // Copies the bit pattern; a numeric cast would convert the integer's value instead.
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// Seven bits a byte, lowest group first: AC 02 gives 0x2C + (2 << 7) = 300. A fifth byte with its
// high bit still set throws.
uint32_t BinaryReader::Read7BitEncodedInt() {
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        uint8_t b = ReadByte();
        value |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) {
            return value;
        }
    }
    throw ReadError("Too many bytes in what should have been a 7-bit encoded integer.");
}

std::string BinaryReader::ReadString() {
    uint32_t length = Read7BitEncodedInt();
    // Must come before the view is built, since the length is taken from the data itself.
    Need(length);
    std::string_view raw(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    return SanitizeUtf8(raw);
}

void BinaryReader::Seek(size_t position) {
    if (position > data_.size()) {
        throw ReadError(
            "An attempt was made to move the position before the beginning "
            "or beyond the end of the stream.");
    }
    pos_ = position;
}

std::string BinaryReader::SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = 0, n = text.size();
    while (i < n) {
        unsigned char c = s[i];
        size_t len = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        }
        // Fails for a stray continuation byte, where len is still 0, and for a sequence cut off by
        // the end of the text.
        bool ok = len != 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                ok = false;
            } else {
                cp = (cp << 6) | (s[i + k] & 0x3F);
            }
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are invalid too.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) ||
                   (len == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
            ok = false;
        }
        if (ok) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            // Only one byte is skipped, so decoding resumes at the next one: a lone E2 82 becomes
            // two U+FFFD.
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return out;
}

}  // namespace zx
