#pragma once
// Little-endian field reader, the counterpart of BinaryWriter. Reading past
// the end, a 7-bit length longer than five bytes or a string longer than what
// is left throws zx::ReadError; the save-file loaders catch it, keep what they
// read so far and log the text.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zx {

class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BinaryReader {
public:
    /// Reads from bytes that must outlive the reader.
    explicit BinaryReader(std::span<const uint8_t> data) : data_(data) {}
    /// A temporary buffer would be gone before the first read.
    explicit BinaryReader(std::vector<uint8_t>&&) = delete;

    int32_t ReadInt32();
    int64_t ReadInt64();
    /// Any non-zero byte reads as true.
    bool ReadBool();
    uint8_t ReadByte();
    float ReadFloat();
    uint32_t Read7BitEncodedInt();
    /// The string's bytes; invalid UTF-8 sequences become U+FFFD.
    std::string ReadString();

    size_t position() const { return pos_; }
    size_t remaining() const { return data_.size() - pos_; }
    void Seek(size_t position);

    /// `text` with every invalid UTF-8 sequence replaced by U+FFFD.
    static std::string SanitizeUtf8(std::string_view text);

private:
    void Need(size_t n) const;

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

}  // namespace zx
