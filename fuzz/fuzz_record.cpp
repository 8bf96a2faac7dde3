// Feeds arbitrary bytes to the run record reader, twice: as they are, and with
// the checksum a record ends with put right, so the fuzzer reaches past it into
// the start state, the outcome and the tape. Nothing crashes; what the reader
// refuses it names; what it accepts writes back to the same bytes, and its tape
// reads to its last frame as the reader promised.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/Log.h"
#include "replay/RunRecord.h"
#include "replay/RunTape.h"
#include "spawn/PatternBinary.h"

namespace {

void Check(const std::vector<uint8_t>& bytes) {
    std::string error;
    const std::optional<RunRecord> record = RunRecord::Read(bytes, &error);
    if (!record) {
        Require(!error.empty());
        return;
    }
    Require(record->Write() == bytes);
    TapeReader tape(record->tape, record->outcome.frames);
    TapeFrame frame;
    int32_t frames = 0;
    while (tape.Next(frame)) {
        Require(frame.input.touches.size() <= TapeReader::kMaxTouches);
        Require(frame.frameTime >= 0.0f && frame.frameTime <= 1.0f);
        ++frames;
    }
    Require(tape.error().empty());
    Require(frames == record->outcome.frames);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zx::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    Check(bytes);
    if (size >= 4) {
        const uint32_t crc = PatternBinary::Crc32(std::span(data, size - 4));
        for (int i = 0; i < 4; ++i) {
            bytes[size - 4 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
        }
        Check(bytes);
    }
    return 0;
}
