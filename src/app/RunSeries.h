#pragma once
// The run series (--series FILE.csv): one CSV row per finished run, appended
// when the run's money is collected, so a long autoplay session can be read as
// the economy's progression. The balance simulator (tools/zxsim) reads it.
//
// A run is counted from the moment the economy readies it (the main menu
// loading the levels, or "play again") to the collect of its money: launch,
// flight and the end-of-run popups all fall inside it.

#include <cstdint>
#include <optional>
#include <string>

struct RunSeriesRow {
    int64_t run = 0;       ///< 1, 2, ... in this process
    int64_t frames = 0;    ///< frames the run lasted
    double seconds = 0.0;  ///< unscaled frame time the run lasted
    int64_t money = 0;     ///< balance after collecting
    int64_t earnings = 0;  ///< what the collect paid
    bool targetReached = false;
    int32_t strength = 0, speed = 0, skipping = 0, offline = 0;  ///< levels, from 0
    int32_t targetLevel = 0;
    int32_t bestScore = 0;
    std::optional<int64_t> hoarded;  ///< objects abducted in the run, when the craft is known
    int64_t hoardedTotal = 0;        ///< the profile's count over all runs
    /// Highest wanted level the run reached as shown to the player (0 = never
    /// wanted, 1 .. 5), when the craft is known.
    std::optional<int32_t> wanted;
    /// Seconds from the launch to the end of the flight, when the craft is known.
    std::optional<double> flightSeconds;
    /// Longest stretch of the flight, in seconds, with nothing the craft could
    /// abduct ahead of it, when a driver watched the ground (--autoplay).
    std::optional<double> longestEmptySeconds;
    /// "SHIELD LOW" was shown in the run, when the craft is known.
    std::optional<bool> shieldLow;
    /// How the run ended (PlayerCraft::EndReasonWord), when the craft is known.
    std::string endReason;
    /// Hostile shots the shield took, when the craft is known.
    std::optional<int32_t> shieldHits;
};

class RunSeries {
public:
    static constexpr const char* kHeader =
        "run,frames,seconds,money,earnings,target_reached,strength,speed,skipping,offline,"
        "target_level,best_score,hoarded,hoarded_total,wanted,flight_seconds,longest_empty_seconds,"
        "shield_low,end_reason,shield_hits";

    /// Starts recording into `path` (appending); an empty path stops recording.
    static void Open(const std::string& path);
    static bool Recording() { return !path_.empty(); }
    static const std::string& Path() { return path_; }

    /// The run the economy readies now starts counting here.
    static void MarkRunStart();
    /// Called by the economy when a run's money is collected: reads the state
    /// of the game and appends its row. Does nothing unless recording.
    static void RecordCollectedRun(int64_t earnings, bool targetReached);
    /// The driver's view of the ground during one flight frame: whether anything
    /// the craft could abduct lies ahead. The longest stretch without goes into
    /// the run's row.
    static void NoteFlightFrame(bool somethingReachable, double seconds);
    /// Appends one row (the header first when the file is new or empty). A
    /// failure is logged once as a warning; the game carries on.
    static bool Append(const RunSeriesRow& row);

    static std::string FormatRow(const RunSeriesRow& row);
    /// Back to not recording, no run start marked, no warning given.
    static void Reset();

private:
    static std::string path_;
    static int64_t startFrame_;
    static double startSeconds_;
    static bool warned_;
    static bool watched_;
    static double emptyStretch_;
    static double longestEmpty_;
};
