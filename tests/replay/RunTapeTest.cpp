// The tape keeps every frame's input exactly and small, and its reader names
// whatever is wrong with a damaged one instead of reading past it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Time.h"
#include "replay/RunTape.h"

namespace {

// Sets only the held state. The edges, down and up, stay zero, and a frame that needs one sets it
// itself.
TapeFrame Mouse(float x, float y, bool held) {
    TapeFrame f;
    f.input.mouse = {x, y};
    f.input.held = held ? 1 : 0;
    return f;
}

/// A run of frames with every kind of change a tape holds.
std::vector<TapeFrame> EveryKindOfChange() {
    // Most frames below are copied from the one before and then altered, so whatever is not reset
    // carries over. That is why edges, touches and events are cleared by hand once their frame is
    // stored.
    std::vector<TapeFrame> frames;
    frames.push_back(Mouse(384.0f, 380.0f, false));
    // A press, then a drag of quarter pixels, then nothing for a while.
    TapeFrame press = Mouse(384.0f, 380.0f, true);
    press.input.down = 1;
    frames.push_back(press);
    for (int i = 1; i <= 20; ++i) {
        // The steps grow with the square of i, from a quarter pixel to 100 pixels from the start
        // at i = 20. Multiples of 0.25 are exact in a float, so the positions can be compared for
        // equality.
        frames.push_back(Mouse(384.0f + 0.25f * static_cast<float>(i * i), 380.0f, true));
    }
    for (int i = 0; i < 30; ++i) {
        frames.push_back(frames.back());
        frames.back().input.down = 0;
    }
    // A release and a press in one frame: edges a held state alone does not tell.
    TapeFrame both = frames.back();
    // Held stays 1 from the frame before, so only the two edges tell that the button was let go
    // and pressed again.
    both.input.down = 1;
    both.input.up = 1;
    frames.push_back(both);
    TapeFrame release = Mouse(500.0f, 200.5f, false);
    release.input.up = 1;
    frames.push_back(release);
    // The keys: Escape down, held, up; Space pressed and let go within a frame.
    TapeFrame key = release;
    // Copied from the release, whose up edge belongs to that one frame and must not be repeated.
    key.input.up = 0;
    key.input.keyHeld = 1 << static_cast<int>(zx::Key::Escape);
    key.input.keyDown = key.input.keyHeld;
    frames.push_back(key);
    key.input.keyDown = 0;
    frames.push_back(key);
    key.input.keyHeld = 0;
    key.input.keyUp = 1 << static_cast<int>(zx::Key::Escape);
    // Space is in keyDown but not in keyHeld, so a tape that worked out the presses from the held
    // keys would lose it.
    key.input.keyDown = 1 << static_cast<int>(zx::Key::Space);
    frames.push_back(key);
    // Two fingers: one lands, moves and lifts; the other lands off the screen.
    TapeFrame touch = key;
    touch.input.keyUp = touch.input.keyDown = 0;
    // The finger ids, 7 and later -3, are neither in sequence nor all positive, and one position
    // lies below zero: the tape must keep such values as they are.
    touch.input.touches = {{7, {100.0f, 900.0f}, zx::TouchPhase::Began}};
    frames.push_back(touch);
    touch.input.touches = {{7, {101.25f, 880.0f}, zx::TouchPhase::Moved},
                           {-3, {-20.0f, 1100.75f}, zx::TouchPhase::Began}};
    frames.push_back(touch);
    touch.input.touches = {{7, {101.25f, 880.0f}, zx::TouchPhase::Ended},
                           {-3, {-20.0f, 1100.75f}, zx::TouchPhase::Stationary}};
    frames.push_back(touch);
    // Finger -3 goes from Stationary to gone without an Ended phase. The tape must store the list
    // it is given and not make up an ending.
    touch.input.touches.clear();
    frames.push_back(touch);
    // Frame times on the tick grid and off it, a pause and a resume.
    TapeFrame slow = touch;
    slow.frameTime = zx::Time::FrameTicksToSeconds(47);
    frames.push_back(slow);
    slow.frameTime = 0.0123456f;
    frames.push_back(slow);
    slow.frameTime = zx::Time::FrameTicksToSeconds(0);
    // Both events fall in one frame, so their order and their separate moments must be kept as
    // well.
    slow.events = {{TapeEvent::Pause, 638000000000000000}, {TapeEvent::Resume, 638000006000000000}};
    frames.push_back(slow);
    slow.events.clear();
    for (int i = 0; i < 200; ++i) {
        // Ends the tape with a long stretch in which nothing changes, which brings the whole to
        // 264 frames.
        frames.push_back(slow);
    }
    return frames;
}

std::vector<uint8_t> Written(const std::vector<TapeFrame>& frames) {
    TapeWriter w;
    for (const TapeFrame& f : frames) {
        w.Add(f);
    }
    // Frames in which nothing changes count too, although they may add no bytes.
    EXPECT_EQ(w.frames(), static_cast<int32_t>(frames.size()));
    return w.bytes();
}

}  // namespace

TEST(RunTape, EveryFrameReadsBackAsItWasWritten) {
    const std::vector<TapeFrame> frames = EveryKindOfChange();
    const std::vector<uint8_t> bytes = Written(frames);
    // The reader is told the number of frames, since still frames at the end leave too little in
    // the bytes to tell how many there were.
    TapeReader reader(bytes, static_cast<int32_t>(frames.size()));
    for (size_t i = 0; i < frames.size(); ++i) {
        // A fresh frame each time: what carries over from earlier frames has to come from the
        // reader, not from the caller's variable.
        TapeFrame got;
        ASSERT_TRUE(reader.Next(got)) << "frame " << i << ": " << reader.error();
        EXPECT_EQ(got, frames[i]) << "frame " << i;
    }
    TapeFrame more;
    // Next returns false both at the end and on damage. Only the error tells them apart, and it
    // stays empty at a proper end.
    EXPECT_FALSE(reader.Next(more));
    EXPECT_TRUE(reader.error().empty()) << reader.error();
    EXPECT_EQ(TapeReader::Check(bytes, static_cast<int32_t>(frames.size())), "");
}

TEST(RunTape, StillFramesCostNothingAndADragAboutTwoBytesAFrame) {
    std::vector<TapeFrame> still(600, Mouse(10.0f, 10.0f, false));
    // Eight bytes for all 600 frames together, the first position included.
    EXPECT_LE(Written(still).size(), 8u);
    std::vector<TapeFrame> drag;
    for (int i = 0; i < 600; ++i) {
        // Moves one pixel a frame and jumps back 39 every 40 frames, so now and then a larger step
        // has to fit in the average as well.
        drag.push_back(Mouse(384.0f + static_cast<float>(i % 40), 380.0f, true));
    }
    drag.front().input.down = 1;
    // Two bytes for each of 600 frames and 32 to spare for the start and the jumps: 1232 in all.
    EXPECT_LE(Written(drag).size(), 2u * 600u + 32u);
}

TEST(RunTape, ADamagedTapeIsNamedNotReadPast) {
    const std::vector<TapeFrame> frames = EveryKindOfChange();
    const std::vector<uint8_t> good = Written(frames);
    const auto n = static_cast<int32_t>(frames.size());
    // The number of frames belongs to the case, because some tapes are wrong only for the length
    // they are said to have.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t frames;
        const char* says;
    };
    std::vector<uint8_t> cut(good.begin(), good.end() - 3);
    // Apart from the first, the tapes are written by hand, and the count beside each is the one
    // the reader is told.
    const std::vector<Case> cases = {
        {"cut short", cut, n, "ends inside"},
        {"more entries than frames", {0x01, 0x02, 0x01, 0x02}, 1, "past its last frame"},
        {"an entry that changes nothing", {0x00}, 3, "changes nothing"},
        {"an entry past the last frame", {0x81, 0x05, 0x02}, 3, "outside the run's frames"},
        {"an unknown button bit", {0x04, 0x08}, 1, "button state"},
        {"eleven fingers", {0x10, 11}, 1, "more touches than fingers"},
        {"one finger twice", {0x10, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 1, "one finger touching twice"},
        {"a touch phase of 9", {0x10, 1, 0, 9, 0, 0}, 1, "a touch out of bounds"},
        {"a frame time of 300 ticks", {0x20, 0xAD, 0x02}, 1, "frame time out of bounds"},
        {"a frame time of -1 s",
         {0x20, 0x00, 0x00, 0x00, 0x80, 0xBF},
         1,
         "frame time out of bounds"},
        {"an event of kind 3", {0x40, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0}, 1, "unknown kind"},
        {"a mouse off by a billion pixels",
         {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
         1,
         "out of bounds"},
    };
    for (const Case& c : cases) {
        // A sound tape gives an empty string, in which none of the reasons can be found, so a
        // damaged tape that passes as sound fails here with its name.
        const std::string error = TapeReader::Check(c.bytes, c.frames);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": \"" << error << "\"";
    }
}
