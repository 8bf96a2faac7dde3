#pragma once
// The frames of a run as its record keeps them: the input layer's state, the
// frame time and the pauses and resumes, written only where they change.
//
// Before the first frame the state is "nothing held, the mouse at 0,0, no
// touches, 40 ticks a frame". Each entry then names a frame and what changed:
//
//   varint   head: (frames since the entry before - 1) * 128 + what follows, the sum
//            of 1 mouse x, 2 mouse y, 4 buttons, 8 keys, 16 touches, 32 frame time,
//            64 events (not 0: an entry changes something; the first entry counts
//            its frames from -1). The commonest entry, the next frame's mouse, has a
//            one-byte head.
//   mouse    zigzag varint dx, then dy, in quarter pixels (each only when it changed)
//   buttons  byte: held bits (0 primary, 1 right, 2 middle), +128 when the edges
//            follow as a byte (down bits, up bits << 3); otherwise a press is a
//            button held now and not before, a release the other way round
//   keys     byte: held bits in Key order, +128 when a down byte and an up byte follow
//   touches  varint count (at most 10), then each: zigzag varint finger, byte phase
//            (0 began .. 4 canceled), zigzag varints x, y in quarter pixels, from
//            the finger's place a frame before where it was there, else from 0,0
//   time     varint ticks + 1 (1/2400 s); 0 when the four bytes of a float follow
//   events   varint count (at most 8), then each: byte kind (1 pause, 2 resume),
//            int64 the calendar moment (ticks) the game was given with it
//
// Varints are 7 bits a byte, least significant first; zigzag maps 0, -1, 1, -2 ..
// to 0, 1, 2, 3 ..

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Input.h"

struct TapeEvent {
    enum Kind : uint8_t { Pause = 1, Resume = 2 };
    Kind kind = Pause;
    int64_t moment = 0;
    bool operator==(const TapeEvent&) const = default;
};

struct TapeFrame {
    zx::InputFrame input;
    float frameTime = 1.0f / 60.0f;
    std::vector<TapeEvent> events;
    bool operator==(const TapeFrame&) const = default;
};

/// Appends frames to a tape, one a frame, in order.
class TapeWriter {
public:
    void Add(const TapeFrame& frame);
    int32_t frames() const { return frames_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    TapeFrame last_;
    int32_t frames_ = 0;
    int32_t lastEntry_ = -1;
};

/// Reads a tape's frames in order, checking every field.
class TapeReader {
public:
    static constexpr size_t kMaxTouches = 10;
    static constexpr size_t kMaxEvents = 8;

    /// `bytes` must outlive the reader; the tape holds `frames` frames.
    TapeReader(std::span<const uint8_t> bytes, int32_t frames);
    /// The next frame; false at the end or (with error() set) on a damaged tape.
    bool Next(TapeFrame& frame);
    const std::string& error() const { return error_; }
    int32_t frame() const { return next_; }
    /// Reads every frame; empty when the whole tape is sound, else what is wrong.
    static std::string Check(std::span<const uint8_t> bytes, int32_t frames);

private:
    bool ReadEntry();
    bool Fail(const std::string& why);

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    int32_t frames_ = 0;
    int32_t next_ = 0;
    int32_t entryFrame_ = -1;  ///< the frame the entry read ahead changes; -1: none read
    int32_t lastEntry_ = -1;   ///< the frame of the last entry read
    uint8_t entryFlags_ = 0;   ///< what the entry read ahead changes
    TapeFrame state_;
    std::string error_;
};
