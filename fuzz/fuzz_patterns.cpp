// Fuzzes the binary pattern loader. Odd first bytes feed the input as it is
// (header checks); even ones wrap the rest in a valid header and checksum so
// the fuzzer reaches the block, pattern and step decoding behind them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/BinaryWriter.h"
#include "spawn/PatternBinary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    std::vector<uint8_t> bytes;
    if ((data[0] & 1u) != 0) {
        bytes.assign(data + 1, data + size);
    } else {
        std::span<const uint8_t> body(data + 1, size - 1);
        zx::BinaryWriter w;
        w.WriteBytes(reinterpret_cast<const uint8_t*>(PatternBinary::kMagic), 4);
        w.WriteInt32(static_cast<int32_t>(PatternBinary::kVersion));
        w.WriteInt32(static_cast<int32_t>(PatternBinary::Crc32(body)));
        w.WriteBytes(body.data(), body.size());
        bytes = w.bytes();
    }
    PatternDefs::AllPatterns out;
    std::string error;
    if (PatternBinary::Read(bytes, out, error)) {
        // Whatever the loader accepts must obey the rules and survive a round trip.
        if (!PatternBinary::CheckAll(out).empty()) {
            std::abort();
        }
        PatternDefs::AllPatterns again;
        if (!PatternBinary::Read(PatternBinary::Write(out), again, error) || !(again == out)) {
            std::abort();
        }
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
