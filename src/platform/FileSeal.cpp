/*
 * Appends a 16-byte seal to a body and, on opening, uses it to tell sealed, unsealed and broken
 * files apart. Open hands back views into the caller's bytes, so these must outlive the result.
 */
#include "platform/FileSeal.h"

#include <algorithm>
#include <cstring>

#include "platform/Checksum.h"

namespace zx {
namespace {

constexpr uint8_t kMagic[4] = {'Z', 'X', 'S', '1'};
// The magic and the time, 12 bytes: the check value cannot cover itself.
constexpr size_t kCheckedPart = FileSeal::kSize - 4;

void PutLittle(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

uint64_t GetLittle(const uint8_t* at, int bytes) {
    uint64_t value = 0;
    // From the last byte down, as that is the highest: 34 12 reads as 0x1234.
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | at[i];
    }
    return value;
}

}  // namespace

std::vector<uint8_t> FileSeal::Sealed(std::span<const uint8_t> body, int64_t writtenAt) {
    std::vector<uint8_t> out(body.begin(), body.end());
    out.reserve(body.size() + kSize);
    out.insert(out.end(), std::begin(kMagic), std::end(kMagic));
    PutLittle(out, static_cast<uint64_t>(writtenAt), 8);
    // Must come last: the sum covers all that is in `out` so far, and is computed before its own
    // bytes are added.
    PutLittle(out, Checksum::Crc32(out), 4);
    return out;
}

FileSeal::Opened FileSeal::Open(std::span<const uint8_t> file) {
    Opened out;
    out.body = file;
    if (file.size() < kSize) {
        return out;
    }
    const size_t at = file.size() - kSize;
    if (std::memcmp(file.data() + at, kMagic, sizeof kMagic) != 0) {
        return out;
    }
    const auto check = static_cast<uint32_t>(GetLittle(file.data() + at + kCheckedPart, 4));
    if (Checksum::Crc32(file.first(at + kCheckedPart)) != check) {
        out.state = Opened::State::Broken;
        return out;
    }
    out.state = Opened::State::Sealed;
    out.body = file.first(at);
    out.writtenAt = static_cast<int64_t>(GetLittle(file.data() + at + 4, 8));
    return out;
}

}  // namespace zx
