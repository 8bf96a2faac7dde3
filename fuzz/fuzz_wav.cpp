// Feeds arbitrary bytes to the WAV reader. Nothing crashes, nothing is copied
// from nowhere, and a clip never holds more than its file could carry: a
// header that claims more than the file holds is cut to it (the fuzzer's
// allocation limit makes any allocation sized by a claim a finding).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    const auto clip = zx::AudioClip::FromWav("fuzz", bytes, &error);
    if (clip == nullptr) {
        Require(!error.empty());
        return 0;
    }
    Require(clip->channels() == 1 || clip->channels() == 2);
    Require(clip->frequency() >= 1);
    Require(clip->samples().size() % static_cast<size_t>(clip->channels()) == 0);
    // The densest format SDL reads packs a 16-bit sample into 4 bits.
    Require(clip->samples().size() * sizeof(int16_t) <= 4 * size + 64);
    const std::vector<uint8_t> bounded = zx::AudioClip::BoundedRiff(bytes, &error);
    Require(bounded.size() == bytes.size());
    return 0;
}
