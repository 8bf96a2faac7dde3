#pragma once
// A run's record: what decides the run, and nothing else, in the .zxr format.
//
// A run is decided by the state it starts from (the game's version, the virtual
// screen, the generator's seed for the run, the calendar moment, the scene's
// clock, the player's profile) and by what reaches the game on each frame (the
// input layer's state, the frame time, pauses and resumes). The record holds
// those, the run's outcome (frames, hoard, objects, why it ended, money paid) to
// compare a replay with, and a 4-bit check a frame to name the first frame a
// replay parts from it (within a frame or two: a state that parts stays apart,
// and each frame's check tells it from the recorded one 15 times in 16).
//
// The file, little-endian (the README's "Run records" has the same table):
//
//   "ZXRP"               4 bytes, the magic
//   int32 format         1
//   string version       the game's version (7-bit length, UTF-8, at most 32 bytes)
//   int32 width, height  the virtual screen the run was played on (pixels)
//   byte  device         0 the mouse played, 1 fingers did
//   int32 seed           the shared generator's seed for the run
//   int64 moment         the calendar at the run's start (100 ns ticks, local)
//   int64 time           the scene's clock (seconds, a double's bits)
//   int64 realtime       seconds since the start, unscaled (a double's bits)
//   int64 frame count    the scene's frame count
//   int64 fixed phase    how far the fixed steps were into their next (a double's bits)
//   float time scale     1 while the game runs
//   byte  flags          bit 0: an offline evaluation was waiting
//   int64 waiting since  its last-session moment (ticks; 0 when none waits)
//   byte  open tab       the upgrade panel's tab the launch screen opens on (0 .. 3)
//   int32 profile size   124, then the profile as profiles.dat holds it
//   int32 frames, hoard, objects, end reason; int64 money paid   the outcome
//   int32 tape size, then the tape (see RunTape.h)
//   int32 check bytes    0 or (frames + 1) / 2, then the bytes: 4 bits a frame, the
//                        even frames' in the low half
//   int32 CRC-32         of every byte before it (the zlib polynomial)
//
// A record is at most kMaxBytes and kMaxFrames long. Read() checks everything,
// the tape included, and names what is wrong; a record of another format or
// another version of the game is refused with the version it names.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct RunRecord {
    static constexpr char kMagic[4] = {'Z', 'X', 'R', 'P'};
    static constexpr int32_t kFormat = 2;
    /// The largest file: a half-hour run of steady dragging fits several times over.
    static constexpr size_t kMaxBytes = 1024 * 1024;
    /// Half an hour at 60 frames a second; a longer run is not kept.
    static constexpr int32_t kMaxFrames = 108000;
    static constexpr size_t kMaxVersionBytes = 32;
    static constexpr int32_t kMinScreenSide = 256;
    static constexpr int32_t kMaxScreenSide = 4096;

    struct Start {
        std::string version;
        int32_t screenWidth = 0;
        int32_t screenHeight = 0;
        bool touchDevice = false;
        uint32_t seed = 0;
        int64_t moment = 0;
        double time = 0.0;
        double realtime = 0.0;
        int64_t frameCount = 0;
        double fixedPhase = 0.0;
        float timeScale = 1.0f;
        bool offlineWaiting = false;
        int64_t offlineWaitingSince = 0;
        int32_t openTab = 0;
        std::vector<uint8_t> profile;
    };
    struct Outcome {
        int32_t frames = 0;
        int32_t hoard = 0;      ///< the run's score
        int32_t objects = 0;    ///< objects hoarded in the run
        int32_t endReason = 0;  ///< PlayerCraft::EndReason
        int64_t paid = 0;       ///< money the collect paid
        bool operator==(const Outcome&) const = default;
        /// "612 frames, hoard 4,210, 6 objects, hold full, 4,210K paid"
        std::string Describe() const;
    };

    Start start;
    Outcome outcome;
    std::vector<uint8_t> tape;
    std::vector<uint8_t> checks;  ///< 4 bits a frame; empty when the record has none

    /// Frame `frame`'s check, or -1 when the record has none.
    int Check(int32_t frame) const;
    /// Sets frame `frame`'s check (`checks` grows as needed).
    void SetCheck(int32_t frame, uint8_t check);

    std::vector<uint8_t> Write() const;
    /// The record in `bytes`, or nothing with the reason in `error`.
    static std::optional<RunRecord> Read(std::span<const uint8_t> bytes, std::string* error);
    /// The game's version as records name it.
    static std::string GameVersion();
};
