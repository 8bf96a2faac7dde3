#pragma once
// Records every run the player plays, and plays a record back.
//
// A run starts when the game flow sets it up (RunStarting, the launch screen's
// first frame) and ends when its money is collected (RunCollected). Recording,
// the deck draws the run's own seed for the shared generator, notes the state
// the run starts from, and then, once a frame, the input layer's state, the
// frame time and the pauses and resumes the game was given; at the collect it
// keeps the record on the shelf. Playing, it puts the record's start state in
// place instead (the seed, the scene's clock and calendar, the profile), gives
// the game the record's frames in place of the backend's, and at the collect
// compares the outcome with the recorded one: the verdict names the first frame
// whose check differs.
//
// The application calls the three frame hooks from its frame loop (Attach says
// it does); without them (tests that step scenes themselves) runs are still
// seeded per run but nothing is recorded.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Input.h"
#include "replay/RunRecord.h"
#include "replay/RunTape.h"

class ReplayDeck {
public:
    /// The state of a replay.
    struct Verdict {
        bool done = false;
        bool same = false;
        /// The first frame whose check differs; -1 when none did.
        int32_t firstDifference = -1;
        RunRecord::Outcome replayed;
        /// One line for the log: what was played and how it compares.
        std::string text;
    };

    /// The frame hooks are called from here on, in a scene of its own (the pause
    /// hook is set on the current scene).
    static void Attach();
    /// From the next run on, records runs (the default).
    static void Record();
    /// The next run plays `record` (`name` says which, in the verdict).
    static void Play(RunRecord record, std::string name);
    static bool playing();
    static const Verdict& verdict();
    /// The input the backend gave while a replay plays (a watching player's: the
    /// replay's overlay reads it; the game reads the record's).
    static const zx::InputFrame& watcherInput();
    /// The last record this process kept, for the tests and the page's link.
    static const RunRecord* lastKept();
    /// Also writes every run's record into `folder` (run-0001.zxr, run-0002.zxr, ...;
    /// tools and figures); empty: only the shelf's.
    static void KeepEveryRunIn(const std::string& folder);

    // --- the frame (the application's frame loop) --------------------------------------------
    /// After the backend's events (and the autoplay driver), before the scene's frame.
    static void BeforeFrame();
    /// The frame time the scene steps by, given the backend's.
    static float FrameTime(float backendSeconds);
    /// After the scene's frame.
    static void AfterFrame();

    // --- the run (the game flow and the economy) ----------------------------------------------
    /// A run is being set up: nothing of it has happened yet.
    static void RunStarting();
    /// The run's money was collected.
    static void RunCollected(int64_t paid);

    /// The virtual screen runs are played on: a record keeps it, a replay needs it.
    /// The one place that reads it (a screen that follows the device's shape sets
    /// it here too).
    static void ScreenSize(int32_t& width, int32_t& height);

    /// Forgets everything (tests, between scenes of a test).
    static void Reset();
};
