#pragma once
// Settings given on the command line and counters of this process that the
// report and the run limits read. The game plays without any of them.

#include <cstdint>
#include <string>

struct GameSession {
    // --- settings ------------------------------------------------------------
    static bool headless;            ///< no window, no rendering, no audio device
    static bool autoplay;            ///< a driver plays through the input layer
    static int64_t maxRuns;          ///< quit after this many finished runs; -1 = no limit
    static std::string newsfeedUrl;  ///< base address of the newsfeed server; empty = no download
    /// A seed was given: whatever would reseed the shared generator from the
    /// clock reseeds it from the generator itself, so the run repeats exactly.
    static bool fixedSeed;

    // --- counters ------------------------------------------------------------
    static int64_t runsFinished;  ///< runs whose money has been collected in this process
    /// Seconds from the start of the process to the first frame the main menu
    /// took input; below zero until then.
    static double menuReadySeconds;
    /// Why the boot could not go on (damaged game data); empty while all is
    /// well. The executable stops at the end of the frame and exits with status 1.
    static std::string bootFailure;

    /// The main menu is idle; only the first call counts.
    static void MarkMenuReady();
    /// Stops the boot; the first reason given is kept.
    static void FailBoot(const std::string& why);
    /// Wall seconds since the process started (the loader's work included where the system says).
    static double SecondsSinceProcessStart();

    /// The calendar date a replayed session starts at (2026-01-01 12:00, local).
    static int64_t SessionEpochTicks();
    /// Makes the game's calendar clock run with the frames instead of the wall:
    /// the session epoch plus the unscaled time stepped so far. A seeded run
    /// without a window calls it, so offline earnings, ad pacing and the news
    /// date see the same moments in every replay, however fast the machine is.
    static void UseFrameClock();

    static void Reset();
};
