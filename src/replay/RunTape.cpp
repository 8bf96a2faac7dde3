/*
 * Packs the frames of a run into a byte tape and unpacks them again, spending no bytes on a frame
 * that only repeats the one before. Writer and reader both start from a default TapeFrame and step
 * it with Unchanged(), so a change to either side's idea of an unchanged frame breaks the other.
 * The writer notes only differences, as entries that carry their distance from the entry before.
 * The reader takes an entry's head early, holds it until its frame comes up, then decodes the body
 * onto the predicted state. Its first error sticks and ends the reading.
 */
#include "replay/RunTape.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Time.h"

namespace {

constexpr uint8_t kMouseX = 1;
constexpr uint8_t kMouseY = 2;
constexpr uint8_t kButtons = 4;
constexpr uint8_t kKeys = 8;
constexpr uint8_t kTouches = 16;
constexpr uint8_t kFrameTime = 32;
constexpr uint8_t kEvents = 64;
// The seven change flags fill the low 7 bits of an entry's head exactly, and the frame gap starts
// at bit 7. An eighth flag would run into the gap.
constexpr uint8_t kKnownFlags = 127;
constexpr uint8_t kExplicitEdges = 128;
/// Quarter pixels a position may stand from the origin: far off any screen.
constexpr int64_t kMaxQuarterPixels = int64_t{1} << 24;
constexpr int64_t kMaxMoment = 3155378975999999999;  // the last tick of year 9999

// Positions are rounded before they are subtracted, so rounding errors don't add up over a long
// drag. A move from 10.3 to 10.6 is 41 to 42 quarters: a step of 1, replayed as 10.5.
int64_t Quarters(float v) {
    return std::llround(static_cast<double>(v) * 4.0);
}

// The high bit of a byte says that more follow. 300 becomes 0xAC 0x02: the low seven bits (0x2C)
// with the high bit set, then the remaining 2. Zero still takes one byte.
void PutVarint(std::vector<uint8_t>& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

// The right shift gives all ones for a negative number and zero otherwise, so the XOR flips
// negatives into the odd numbers: -3 is stored as 5, 3 as 6. Steps from -64 to 63 thus fit in one
// byte.
void PutSigned(std::vector<uint8_t>& out, int64_t v) {
    PutVarint(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}

/// The edges a change of held bits makes on its own.
uint8_t Presses(uint8_t held, uint8_t before) {
    // With held 3 and before 1, bit 1 is new and the result is 2. Swap the two and Releases()
    // gives 2.
    return static_cast<uint8_t>(held & ~before);
}
uint8_t Releases(uint8_t held, uint8_t before) {
    return static_cast<uint8_t>(~held & before);
}

const zx::Touch* Finger(const std::vector<zx::Touch>& touches, int id) {
    for (const zx::Touch& t : touches) {
        if (t.fingerId == id) {
            return &t;
        }
    }
    return nullptr;
}

/// The frame that follows `before` when nothing changes: the same state, no edges, no events.
TapeFrame Unchanged(const TapeFrame& before) {
    TapeFrame f = before;
    f.input.down = f.input.up = 0;
    f.input.keyDown = f.input.keyUp = 0;
    f.events.clear();
    return f;
}

}  // namespace

// --- writing -----------------------------------------------------------------------

void TapeWriter::Add(const TapeFrame& frame) {
    // The prediction is compared with the whole frame, edges and events included. A button that
    // stays held costs nothing, while a second press edge without a change of held bits still gets
    // an entry.
    const TapeFrame expected = Unchanged(last_);
    if (frame == expected) {
        last_ = frame;
        ++frames_;
        return;
    }
    const zx::InputFrame& in = frame.input;
    const zx::InputFrame& was = last_.input;
    // Edges are stored only when the held bits can't explain them. A click that starts and ends
    // within one frame has held 0, down 1 and up 1, so it is written as 128, then 1 + 8 = 9.
    const bool buttonEdges =
        in.down != Presses(in.held, was.held) || in.up != Releases(in.held, was.held);
    const bool keyEdges = in.keyDown != Presses(in.keyHeld, was.keyHeld) ||
                          in.keyUp != Releases(in.keyHeld, was.keyHeld);
    // The head written below joins these flags to the gap since the last entry. After an entry at
    // frame 5, a mouse x change at frame 8 has gap 2 and head 2 * 128 + 1 = 257, two bytes. The
    // fields must follow in the order the reader tests the flags.
    uint8_t flags = 0;
    flags |= in.mouse.x != was.mouse.x ? kMouseX : 0;
    flags |= in.mouse.y != was.mouse.y ? kMouseY : 0;
    flags |= in.held != was.held || buttonEdges ? kButtons : 0;
    flags |= in.keyHeld != was.keyHeld || keyEdges ? kKeys : 0;
    flags |= in.touches != was.touches ? kTouches : 0;
    flags |= frame.frameTime != last_.frameTime ? kFrameTime : 0;
    flags |= frame.events.empty() ? 0 : kEvents;

    // One byte for the commonest entry's head: the next frame, a change of a few kinds.
    PutVarint(bytes_, static_cast<uint64_t>(frames_ - lastEntry_ - 1) << 7 | flags);
    if ((flags & kMouseX) != 0) {
        PutSigned(bytes_, Quarters(in.mouse.x) - Quarters(was.mouse.x));
    }
    if ((flags & kMouseY) != 0) {
        PutSigned(bytes_, Quarters(in.mouse.y) - Quarters(was.mouse.y));
    }
    if ((flags & kButtons) != 0) {
        bytes_.push_back(static_cast<uint8_t>(in.held | (buttonEdges ? kExplicitEdges : 0)));
        if (buttonEdges) {
            bytes_.push_back(static_cast<uint8_t>(in.down | in.up << 3));
        }
    }
    if ((flags & kKeys) != 0) {
        // Every key bit is taken (the back key is the eighth), so the edge flag goes below them.
        PutVarint(bytes_, static_cast<uint64_t>(in.keyHeld) << 1 | (keyEdges ? 1 : 0));
        if (keyEdges) {
            bytes_.push_back(in.keyDown);
            bytes_.push_back(in.keyUp);
        }
    }
    if ((flags & kTouches) != 0) {
        // Any change rewrites the whole list, fingers at rest included, because the reader
        // replaces its list with this one. A count of 0 means no touches remain.
        PutVarint(bytes_, in.touches.size());
        for (const zx::Touch& t : in.touches) {
            PutSigned(bytes_, t.fingerId);
            bytes_.push_back(static_cast<uint8_t>(t.phase));
            const zx::Touch* before = Finger(was.touches, t.fingerId);
            const glm::vec2 base = before != nullptr ? before->position : glm::vec2(0.0f);
            PutSigned(bytes_, Quarters(t.position.x) - Quarters(base.x));
            PutSigned(bytes_, Quarters(t.position.y) - Quarters(base.y));
        }
    }
    if ((flags & kFrameTime) != 0) {
        // Ticks are used only if they convert back to exactly the same float, since a replay needs
        // the identical frame time. A frame of 40 ticks is written as 41, which leaves 0 free to
        // mark raw bits.
        const int64_t ticks =
            std::llround(static_cast<double>(frame.frameTime) * zx::Time::kFrameTicksPerSecond);
        if (ticks >= 0 && ticks <= zx::Time::kMaxFrameTicks &&
            zx::Time::FrameTicksToSeconds(static_cast<int>(ticks)) == frame.frameTime) {
            PutVarint(bytes_, static_cast<uint64_t>(ticks) + 1);
        } else {
            // A frame time off the tick grid (a backend of a test): kept to the bit.
            PutVarint(bytes_, 0);
            uint32_t bits = 0;
            std::memcpy(&bits, &frame.frameTime, sizeof bits);
            for (int i = 0; i < 4; ++i) {
                bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
            }
        }
    }
    if ((flags & kEvents) != 0) {
        PutVarint(bytes_, frame.events.size());
        for (const TapeEvent& e : frame.events) {
            bytes_.push_back(e.kind);
            const auto moment = static_cast<uint64_t>(e.moment);
            for (int i = 0; i < 8; ++i) {
                bytes_.push_back(static_cast<uint8_t>(moment >> (8 * i)));
            }
        }
    }
    // Only a written entry moves this on. Silent frames raise the frame count alone, so the next
    // entry's gap covers them.
    lastEntry_ = frames_;
    last_ = frame;
    ++frames_;
}

// --- reading -----------------------------------------------------------------------

TapeReader::TapeReader(std::span<const uint8_t> bytes, int32_t frames)
    : bytes_(bytes), frames_(frames) {}

// Keeps the first reason only and returns false, so a caller can return its result directly. The
// number is that of the frame being built, which may come before the frame a bad entry names.
bool TapeReader::Fail(const std::string& why) {
    if (error_.empty()) {
        error_ = "frame " + std::to_string(next_) + ": " + why;
    }
    return false;
}

bool TapeReader::Next(TapeFrame& frame) {
    if (!error_.empty() || next_ >= frames_) {
        return false;
    }
    // A new head is read only once the one before has been used up. When the bytes run out, the
    // remaining frames simply repeat the last state.
    if (entryFrame_ < 0 && pos_ < bytes_.size() && !ReadEntry()) {
        return false;
    }
    // The copy keeps the previous frame intact while the new one is overwritten: edges and
    // position steps are worked out against it, and the touch list is cleared before its old
    // places are looked up.
    const TapeFrame before = state_;
    state_ = Unchanged(before);
    if (entryFrame_ == next_) {
        entryFrame_ = -1;
        // The entry's body, read into the frame that follows `before`.
        const auto byte = [this](uint8_t& out) {
            if (pos_ >= bytes_.size()) {
                return false;
            }
            out = bytes_[pos_++];
            return true;
        };
        const auto varint = [this](uint64_t& out) {
            out = 0;
            for (int shift = 0; shift < 64; shift += 7) {
                if (pos_ >= bytes_.size()) {
                    return false;
                }
                const uint8_t b = bytes_[pos_++];
                out |= static_cast<uint64_t>(b & 0x7F) << shift;
                if ((b & 0x80) == 0) {
                    // The tenth byte lands at shift 63, where just one bit of a 64-bit value is
                    // left, so anything above 1 there is refused instead of being cut off.
                    return shift < 63 || b <= 1;
                }
            }
            return false;
        };
        const auto zigzag = [&varint](int64_t& out) {
            uint64_t v = 0;
            if (!varint(v)) {
                return false;
            }
            // Undoes PutSigned(): 5 gives 2 ^ -1 = -3, and 6 gives 3 ^ 0 = 3.
            out = static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
            return true;
        };
        const auto position = [&zigzag](float base, float& out) {
            int64_t d = 0;
            // The step is bounded before it is added, so the sum can't overflow. Twice the limit
            // is enough to cross from one edge to the other. Within the limit every quarter count
            // fits a float exactly, so the next step starts from the same whole number.
            if (!zigzag(d) || d > 2 * kMaxQuarterPixels || d < -2 * kMaxQuarterPixels) {
                return false;
            }
            const int64_t q = Quarters(base) + d;
            if (q > kMaxQuarterPixels || q < -kMaxQuarterPixels) {
                return false;
            }
            out = static_cast<float>(q) * 0.25f;
            return true;
        };
        const uint8_t flags = entryFlags_;
        zx::InputFrame& in = state_.input;
        const zx::InputFrame& was = before.input;
        if (((flags & kMouseX) != 0 && !position(was.mouse.x, in.mouse.x)) ||
            ((flags & kMouseY) != 0 && !position(was.mouse.y, in.mouse.y))) {
            return Fail("a mouse position out of bounds");
        }
        if ((flags & kButtons) != 0) {
            uint8_t held = 0;
            // Bits 3 to 6 have no meaning here and must be clear; bit 7 announces the edge byte.
            // In that byte the top two bits must be clear.
            if (!byte(held) || (held & 0x78) != 0) {
                return Fail("a button state out of bounds");
            }
            in.held = held & 7;
            in.down = Presses(in.held, was.held);
            in.up = Releases(in.held, was.held);
            if ((held & kExplicitEdges) != 0) {
                uint8_t edges = 0;
                if (!byte(edges) || (edges & 0xC0) != 0) {
                    return Fail("button edges out of bounds");
                }
                in.down = edges & 7;
                in.up = static_cast<uint8_t>(edges >> 3);
            }
        }
        if ((flags & kKeys) != 0) {
            constexpr uint8_t kKeyBits = (1 << zx::InputFrame::kKeys) - 1;
            uint64_t state = 0;
            // Bit 0 says whether edge bytes follow, and the held keys sit above it: 10 means keys
            // 5 with no edge bytes.
            if (!varint(state) || (state >> 1 & ~uint64_t{kKeyBits}) != 0) {
                return Fail("a key state out of bounds");
            }
            in.keyHeld = static_cast<uint8_t>(state >> 1);
            in.keyDown = Presses(in.keyHeld, was.keyHeld);
            in.keyUp = Releases(in.keyHeld, was.keyHeld);
            if ((state & 1) != 0) {
                if (!byte(in.keyDown) || !byte(in.keyUp) || (in.keyDown & ~kKeyBits) != 0 ||
                    (in.keyUp & ~kKeyBits) != 0) {
                    return Fail("key edges out of bounds");
                }
            }
        }
        if ((flags & kTouches) != 0) {
            uint64_t count = 0;
            if (!varint(count) || count > kMaxTouches) {
                return Fail("more touches than fingers");
            }
            in.touches.clear();
            for (uint64_t i = 0; i < count; ++i) {
                int64_t id = 0;
                uint8_t phase = 0;
                if (!zigzag(id) || id < INT32_MIN || id > INT32_MAX || !byte(phase) ||
                    phase > static_cast<uint8_t>(zx::TouchPhase::Canceled)) {
                    return Fail("a touch out of bounds");
                }
                zx::Touch t;
                t.fingerId = static_cast<int>(id);
                t.phase = static_cast<zx::TouchPhase>(phase);
                // Places are looked up by finger number, so a number listed twice would make the
                // next frame's base ambiguous.
                if (Finger(in.touches, t.fingerId) != nullptr) {
                    return Fail("one finger touching twice");
                }
                const zx::Touch* old = Finger(was.touches, t.fingerId);
                const glm::vec2 base = old != nullptr ? old->position : glm::vec2(0.0f);
                if (!position(base.x, t.position.x) || !position(base.y, t.position.y)) {
                    return Fail("a touch position out of bounds");
                }
                in.touches.push_back(t);
            }
        }
        if ((flags & kFrameTime) != 0) {
            uint64_t v = 0;
            if (!varint(v) || v > static_cast<uint64_t>(zx::Time::kMaxFrameTicks) + 1) {
                return Fail("a frame time out of bounds");
            }
            if (v > 0) {
                state_.frameTime = zx::Time::FrameTicksToSeconds(static_cast<int>(v - 1));
            } else {
                uint32_t bits = 0;
                for (int i = 0; i < 4; ++i) {
                    uint8_t b = 0;
                    if (!byte(b)) {
                        return Fail("the tape ends inside a frame time");
                    }
                    bits |= static_cast<uint32_t>(b) << (8 * i);
                }
                float t = 0.0f;
                std::memcpy(&t, &bits, sizeof t);
                // Written as a negated range test so that NaN, which fails every comparison, is
                // refused too.
                if (!(t >= 0.0f && t <= 1.0f)) {
                    return Fail("a frame time out of bounds");
                }
                state_.frameTime = t;
            }
        }
        if ((flags & kEvents) != 0) {
            uint64_t count = 0;
            if (!varint(count) || count == 0 || count > kMaxEvents) {
                return Fail("an event count out of bounds");
            }
            for (uint64_t i = 0; i < count; ++i) {
                uint8_t kind = 0;
                uint64_t moment = 0;
                if (!byte(kind) || (kind != TapeEvent::Pause && kind != TapeEvent::Resume)) {
                    return Fail("an event of unknown kind");
                }
                for (int b = 0; b < 8; ++b) {
                    uint8_t part = 0;
                    if (!byte(part)) {
                        return Fail("the tape ends inside an event");
                    }
                    moment |= static_cast<uint64_t>(part) << (8 * b);
                }
                // Compared unsigned, so a negative moment shows up as a huge number and is refused
                // by the same test.
                if (moment > static_cast<uint64_t>(kMaxMoment)) {
                    return Fail("an event's moment is no date");
                }
                state_.events.push_back(
                    {static_cast<TapeEvent::Kind>(kind), static_cast<int64_t>(moment)});
            }
        }
    }
    frame = state_;
    ++next_;
    // The last frame must use up the tape exactly. The caller's frame is already filled at this
    // point, but the false result marks the tape as bad.
    if (next_ == frames_ && (entryFrame_ >= 0 || pos_ != bytes_.size())) {
        return Fail("the tape goes on past its last frame");
    }
    return true;
}

bool TapeReader::ReadEntry() {
    uint64_t head = 0;
    int shift = 0;
    for (;;) {
        // A head may take at most six bytes, which keeps the shift well inside 64 bits. A longer
        // one fails with the same message as a tape that stops short.
        if (pos_ >= bytes_.size() || shift > 35) {
            return Fail("the tape ends inside an entry");
        }
        const uint8_t b = bytes_[pos_++];
        head |= static_cast<uint64_t>(b & 0x7F) << shift;
        shift += 7;
        if ((b & 0x80) == 0) {
            break;
        }
    }
    entryFlags_ = static_cast<uint8_t>(head & kKnownFlags);
    if (entryFlags_ == 0) {
        return Fail("an entry that changes nothing");
    }
    // Reverses the writer's gap: after an entry at frame 5, head 257 gives 5 + 1 + 2 = 8 with flag
    // 1. The sum is never below the entry before plus one, so entries can't go backwards, and 64
    // bits keep a huge gap from wrapping before the bounds test.
    const int64_t at = static_cast<int64_t>(lastEntry_) + 1 + static_cast<int64_t>(head >> 7);
    if (at >= frames_) {
        return Fail("an entry outside the run's frames");
    }
    entryFrame_ = static_cast<int32_t>(at);
    lastEntry_ = entryFrame_;
    return true;
}

// The frame count has to come from outside, because unchanged frames at the end leave no bytes to
// count them by. Next() returns false both at the end and on damage; only damage sets the error
// returned here.
std::string TapeReader::Check(std::span<const uint8_t> bytes, int32_t frames) {
    TapeReader reader(bytes, frames);
    TapeFrame frame;
    while (reader.Next(frame)) {
    }
    return reader.error();
}
