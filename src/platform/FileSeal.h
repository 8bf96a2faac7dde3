#pragma once
// A seal at the end of a saved file: 16 bytes that say whether the bytes
// before it are the ones that were written, and when they were written.
//
//   offset from the seal  size  field
//     0                    4    "ZXS1"
//     4                    8    int64, little-endian: when the file was written
//                               (whatever clock the writer uses; the profile's
//                               is the local clock's 100-ns ticks)
//    12                    4    uint32, little-endian: CRC-32 of every byte
//                               before this field, the body and the seal's
//                               first 12 bytes
//
// The body is left as it is, byte for byte: a reader that knows only the body
// reads its fields from the start and never looks past them. Any change of a
// byte in the body or the seal breaks the seal; so does a cut. A change in the
// seal's first four bytes makes a sealed file look unsealed: a reader that
// still takes unsealed files (written before there were seals) takes only
// those that are whole files of that older form.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zx {

class FileSeal {
public:
    FileSeal() = delete;

    static constexpr size_t kSize = 16;

    /// The body followed by its seal.
    static std::vector<uint8_t> Sealed(std::span<const uint8_t> body, int64_t writtenAt);

    struct Opened {
        enum class State {
            Sealed,    ///< the last 16 bytes are a seal that fits the bytes before them
            Unsealed,  ///< the file ends in no seal at all
            Broken,    ///< the file ends in a seal that does not fit: damage
        };
        State state = State::Unsealed;
        /// The bytes before the seal (the whole file when it has none).
        std::span<const uint8_t> body;
        int64_t writtenAt = 0;  ///< only when sealed
    };
    /// Looks at the end of `file` for a seal.
    static Opened Open(std::span<const uint8_t> file);
};

}  // namespace zx
