/*
 * Copies counters and measurements from the running game into one flat record and prints that
 * record as JSON. Collect takes the loop's frame statistics and the static session and log
 * counters, then the profile, economy and replay verdict where they exist; a field without a
 * source keeps its default. ToJson works from the copied fields alone and adds the replay entry
 * through ReplayJson. Collect does not set firstFrameSeconds, so it prints as null unless a caller
 * fills it in before ToJson.
 */
#include "app/RunReport.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__APPLE__)
#include <sys/resource.h>
#endif

#include "core/GameRegistry.h"
#include "core/GameSession.h"
#include "economy/Economy.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "profile/ProfileManager.h"
#include "replay/ReplayDeck.h"

double RunReport::PeakResidentMb() {
#if defined(__linux__)
    // The kernel's high-water mark of this process image's own memory. The
    // resource usage's maximum would be wrong: it survives exec, so a large
    // process that starts the game would lend it its own peak.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // With start position 0, rfind can match at the beginning and nowhere else, so this is a
        // starts-with test. The label is six characters long, which substr skips; the stream then
        // passes over the blanks and leaves the unit after the number unread. A figure of 204800
        // kB gives 200.0.
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kib = 0.0;
            if (fields >> kib) {
                return kib / 1024.0;
            }
        }
    }
#endif
#if defined(__APPLE__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) {
        return static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0);  // bytes there
    }
#endif
    return 0.0;
}

RunReport RunReport::Collect(const zx::FrameStats& stats) {
    RunReport r;
    r.frames = stats.frames;
    r.runsFinished = GameSession::runsFinished;
    r.errors = zx::Log::ErrorCount();
    r.warnings = zx::Log::WarningCount();
    r.frameMedianMs = stats.medianMs;
    r.frameP99Ms = stats.p99Ms;
    r.sceneMedianMs = stats.sceneMedianMs;
    r.sceneP99Ms = stats.sceneP99Ms;
    r.wallSeconds = stats.wallSeconds;
    // Both rates stay 0 when no wall time was measured, which avoids a division by zero. With 3600
    // frames and 60 simulated seconds in 20 wall seconds, simFps is 180 and realTimeSpeed is 3.
    r.simFps =
        stats.wallSeconds > 0.0 ? static_cast<double>(stats.frames) / stats.wallSeconds : 0.0;
    r.realTimeSpeed = stats.wallSeconds > 0.0 ? stats.simulatedSeconds / stats.wallSeconds : 0.0;
    r.menuReadySeconds = GameSession::menuReadySeconds;
    r.busiestMs = stats.busiestMedianMs;
    r.busiestMeshes = stats.busiestLoad;
    r.peakRssMb = PeakResidentMb();
    if (const ProfileManager* profile = GameRegistry::profileManager.get()) {
        r.money = profile->GetShopTokens();
        r.bestScore = profile->GetScoreBest();
        r.hoarded = profile->StatGetHoarded();
        r.profit = profile->StatGetProfit();
        r.gamesPlayed = profile->StatGetGamesPlayed();
        // Until the economy has loaded its working copy, the profile's levels are the truth.
        const auto idle = profile->GetIdleData();
        r.strength = idle.strengthLevel;
        r.speed = idle.speedLevel;
        r.skipping = idle.skippingLevel;
        r.offline = idle.offlineLevel;
        r.targetLevel = idle.targetLevel;
    }
    // Has to come after the profile block, because it overwrites the five levels read there. The
    // instance alone is not enough: without the flag, an economy that has not loaded yet would
    // replace the saved levels.
    const Economy* economy = Economy::GetInstance();
    if (economy != nullptr && Economy::idleSystemInitialized) {
        r.strength = economy->strengthLevel;
        r.speed = economy->speedLevel;
        r.skipping = economy->skippingLevel;
        r.offline = economy->offlineLevel;
        r.targetLevel = economy->targetLevel;
    }
    if (const ReplayDeck::Verdict& v = ReplayDeck::verdict(); v.done) {
        r.replayJudged = true;
        r.replaySame = v.same;
        r.replayFirstDifference = v.firstDifference;
        r.replayFrames = v.replayed.frames;
        r.replayHoard = v.replayed.hoard;
        r.replayObjects = v.replayed.objects;
        r.replayEndReason = v.replayed.endReason;
        r.replayPaid = v.replayed.paid;
    }
    return r;
}

std::string RunReport::ReplayJson() const {
    if (!replayJudged) {
        return {};
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  ",\n \"replay\": {\"same\": %s, \"first_difference\": %d, \"frames\": %d, "
                  "\"hoard\": %d, \"objects\": %d, \"end_reason\": %d, \"paid\": %lld}",
                  replaySame ? "true" : "false", replayFirstDifference, replayFrames, replayHoard,
                  replayObjects, replayEndReason, static_cast<long long>(replayPaid));
    return text;
}

namespace {

/// A figure with `digits` decimals, or null for a negative (not measured) one.
std::string OrNull(double value, int digits) {
    // Zero counts as measured; the sign alone marks a missing figure, which matches the -1
    // defaults. With three digits, 0 gives 0.000, 2.5 gives 2.500 and -1 gives null.
    if (value < 0.0) {
        return "null";
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

}  // namespace

std::string RunReport::ToJson() const {
    const std::string menuReady = OrNull(menuReadySeconds, 3);
    char buffer[1024];
    // The strings returned by OrNull and ReplayJson live until the end of this whole call, so
    // their c_str pointers stay valid while snprintf reads them. The arguments must follow the
    // order and types of the format. A busiest cost below zero prints as null and forces its mesh
    // count to 0.0.
    std::snprintf(buffer, sizeof buffer,
                  "{\"frames\": %lld, \"runs_finished\": %lld, \"money\": %lld,\n"
                  " \"levels\": {\"strength\": %d, \"speed\": %d, \"skipping\": %d, "
                  "\"offline\": %d},\n"
                  " \"target_level\": %d, \"best_score\": %d,\n"
                  " \"stats\": {\"hoarded\": %lld, \"profit\": %lld, \"games_played\": %lld},\n"
                  " \"log\": {\"errors\": %lld, \"warnings\": %lld},\n"
                  " \"frame_ms\": {\"median\": %.4f, \"p99\": %.4f},\n"
                  " \"scene_ms\": {\"median\": %.4f, \"p99\": %.4f}, \"wall_s\": %.3f,\n"
                  " \"peak_rss_mb\": %.1f, \"menu_ready_s\": %s, \"sim_fps\": %.1f,\n"
                  " \"real_time_speed\": %.2f,\n"
                  " \"first_frame_s\": %s, \"busiest_ms\": %s, \"busiest_meshes\": %.1f%s}\n",
                  static_cast<long long>(frames), static_cast<long long>(runsFinished),
                  static_cast<long long>(money), strength, speed, skipping, offline, targetLevel,
                  bestScore, static_cast<long long>(hoarded), static_cast<long long>(profit),
                  static_cast<long long>(gamesPlayed), static_cast<long long>(errors),
                  static_cast<long long>(warnings), frameMedianMs, frameP99Ms, sceneMedianMs,
                  sceneP99Ms, wallSeconds, peakRssMb, menuReady.c_str(), simFps, realTimeSpeed,
                  OrNull(firstFrameSeconds, 4).c_str(), OrNull(busiestMs, 4).c_str(),
                  busiestMs < 0.0 ? 0.0 : busiestMeshes, ReplayJson().c_str());
    return buffer;
}
