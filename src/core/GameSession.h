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
    /// A seed was given: the session repeats exactly.
    static bool fixedSeed;

    /// What the boot leads to once it has loaded.
    enum class BootTarget {
        MainMenu,       ///< the main menu (a cold start)
        Replay,         ///< the run of the record the replay deck holds
        LaunchScreen,   ///< straight into a run's launch screen
        LaunchOptions,  ///< the same, with the options open over it
    };
    static BootTarget bootTarget;
    /// A record plays (--replay, or watched from the menus): nothing of the
    /// player's is written (profile, sound settings, kept records, newsfeed).
    static bool replaying;
    /// The record is watched from the game's menus: leaving goes back to `returnTo`.
    static bool watching;
    static BootTarget returnTo;
    /// A new scene is wanted before the next frame (a replay to watch, or the way
    /// back from one): the application builds it, led to `rebootTarget`.
    static bool rebootPending;
    static BootTarget rebootTarget;
    /// The record the reboot plays, when it plays one (a save-folder path), and
    /// what the overlay calls it ("your best run").
    static std::string rebootRecord;
    static std::string rebootRecordName;
    /// The record the reboot plays is watched (an overlay, leaving goes back), not
    /// only checked (--replay's next record).
    static bool rebootWatching;
    /// The scene was built anew after a watched replay: the time spent watching
    /// is no time away (the economy stamps the profile instead of paying for it).
    static bool backFromReplay;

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

    /// The calendar date tests start seeded sessions at (2026-01-01 12:00, local).
    static int64_t SessionEpochTicks();
    /// Makes the game's calendar clock run with the frames instead of the wall:
    /// `epoch` now, plus the unscaled time stepped from here on. A seeded run
    /// without a window calls it (at the real moment it starts, or the one
    /// --clock-start gives), so offline earnings, ad pacing and the news date see
    /// the same moments however fast the machine is; a replay calls it with the
    /// moment its record holds.
    static void UseFrameClock(int64_t epoch);
    /// The calendar runs with the frames (UseFrameClock) rather than the wall.
    static bool frameClock;

    static void Reset();
};
