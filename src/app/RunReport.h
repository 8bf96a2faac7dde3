#pragma once
// The JSON report written at exit with --report: frames, runs, money, track
// levels, best score, profile statistics, log counts, the frame cost (and that
// of the busiest stretch of a flight), peak memory, the times to the first
// frame and to the main menu, and the loop's speed.

#include <cstdint>
#include <string>

namespace zx {
struct FrameStats;
}

struct RunReport {
    int64_t frames = 0;
    int64_t runsFinished = 0;
    int64_t money = 0;
    int32_t strength = 0, speed = 0, skipping = 0, offline = 0;
    int32_t targetLevel = 0;
    int32_t bestScore = 0;
    int64_t hoarded = 0, profit = 0, gamesPlayed = 0;
    int64_t errors = 0, warnings = 0;
    double frameMedianMs = 0, frameP99Ms = 0;  ///< the whole frame, events to the frame shown
    double sceneMedianMs = 0, sceneP99Ms = 0;  ///< the scene's frame alone
    double wallSeconds = 0;
    double peakRssMb = 0;          ///< the most memory the process has held, resident
    double menuReadySeconds = -1;  ///< process start to the idle main menu; below zero: not reached
    /// Process start to the first frame shown (a window's second picture, after
    /// the black one it opens with); below zero where nothing is shown.
    double firstFrameSeconds = -1;
    /// The median whole-frame cost of the 120 flight frames that drew the most
    /// meshes, and their mean mesh count; below zero without such frames.
    double busiestMs = -1;
    double busiestMeshes = 0;
    double simFps = 0;         ///< frames per wall second of the loop
    double realTimeSpeed = 0;  ///< game seconds played per wall second
    /// A record was played to its end (--replay, --watch): how it compared.
    bool replayJudged = false;
    bool replaySame = false;
    int32_t replayFirstDifference = -1;
    int32_t replayFrames = 0, replayHoard = 0, replayObjects = 0, replayEndReason = 0;
    int64_t replayPaid = 0;

    /// The most memory this process image has held resident, in MiB (0 where
    /// the system cannot say).
    static double PeakResidentMb();
    /// Reads the game's state as it stands now.
    static RunReport Collect(const zx::FrameStats& stats);
    std::string ToJson() const;

private:
    /// The "replay" entry, with its leading comma; empty when nothing was judged.
    std::string ReplayJson() const;
};
