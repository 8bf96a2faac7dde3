/*
 * Turns each collected run into one CSV row at the end of a file. Open hooks two callbacks into
 * the economy: one notes the frame and time at which a run starts, the other takes the differences
 * at the collect, reads the rest from the profile, economy and craft, and hands the row to Append.
 * In between, a driver may report flight frames, from which the longest empty stretch is kept. All
 * of this is static state, so one series is recorded at a time, and an empty path means none.
 */
#include "app/RunSeries.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/GameRegistry.h"
#include "core/GameSession.h"
#include "economy/Economy.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "profile/ProfileManager.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

std::string RunSeries::path_;
int64_t RunSeries::startFrame_ = 0;
double RunSeries::startSeconds_ = 0.0;
bool RunSeries::warned_ = false;
bool RunSeries::watched_ = false;
double RunSeries::emptyStretch_ = 0.0;
double RunSeries::longestEmpty_ = 0.0;

// The hooks are installed even for an empty path; RecordCollectedRun then returns early through
// Recording. Clearing warned_ lets a new file report its first failure again.
void RunSeries::Open(const std::string& path) {
    path_ = path;
    warned_ = false;
    Economy::onRunStart = MarkRunStart;
    Economy::onRunCollected = RecordCollectedRun;
}

void RunSeries::Reset() {
    path_.clear();
    startFrame_ = 0;
    startSeconds_ = 0.0;
    warned_ = false;
    watched_ = false;
    emptyStretch_ = 0.0;
    longestEmpty_ = 0.0;
}

void RunSeries::MarkRunStart() {
    startFrame_ = zx::Time::frameCount;
    startSeconds_ = zx::Time::realtimeSinceStartup;
    watched_ = false;
    emptyStretch_ = 0.0;
    longestEmpty_ = 0.0;
}

void RunSeries::NoteFlightFrame(bool somethingReachable, double seconds) {
    watched_ = true;
    emptyStretch_ = somethingReachable ? 0.0 : emptyStretch_ + seconds;
    longestEmpty_ = std::max(longestEmpty_, emptyStretch_);
}

void RunSeries::RecordCollectedRun(int64_t earnings, bool targetReached) {
    if (!Recording()) {
        return;
    }
    RunSeriesRow row;
    row.run = GameSession::runsFinished;
    row.frames = zx::Time::frameCount - startFrame_;
    row.seconds = zx::Time::realtimeSinceStartup - startSeconds_;
    row.earnings = earnings;
    row.targetReached = targetReached;
    if (const ProfileManager* profile = GameRegistry::profileManager.get()) {
        row.money = profile->GetShopTokens();
        row.bestScore = profile->GetScoreBest();
        row.hoardedTotal = profile->StatGetHoarded();
    }
    if (const Economy* economy = Economy::GetInstance()) {
        row.strength = economy->strengthLevel;
        row.speed = economy->speedLevel;
        row.skipping = economy->skippingLevel;
        row.offline = economy->offlineLevel;
        row.targetLevel = economy->targetLevel;
    }
    if (const RunEngine* engine = GameRegistry::engine.script()) {
        if (const PlayerCraft* craft = engine->jumper.get()) {
            row.hoarded = craft->hoardedObjectsThisRun;
            // The craft counts from -1 (not wanted); the player sees level + 1.
            row.wanted = craft->wantedLevel + 1;
            row.flightSeconds = craft->flightSeconds;
            row.shieldLow = craft->hasWarnedShieldLow;
            row.endReason = PlayerCraft::EndReasonWord(craft->endReason);
            row.shieldHits = craft->shieldHits;
        }
    }
    // Without a report from a driver the column stays blank, which keeps an unwatched run apart
    // from a watched one whose longest stretch was 0.000.
    if (watched_) {
        row.longestEmptySeconds = longestEmpty_;
    }
    Append(row);
}

std::string RunSeries::FormatRow(const RunSeriesRow& r) {
    char buffer[512];
    // The column order must stay that of kHeader. This call writes the first twelve columns and
    // ends with a comma, so the thirteenth, hoarded, can follow directly. Optional values that are
    // not set leave their column blank but still get their comma, so the row keeps its twenty
    // columns.
    std::snprintf(buffer, sizeof buffer, "%lld,%lld,%.3f,%lld,%lld,%d,%d,%d,%d,%d,%d,%d,",
                  static_cast<long long>(r.run), static_cast<long long>(r.frames), r.seconds,
                  static_cast<long long>(r.money), static_cast<long long>(r.earnings),
                  r.targetReached ? 1 : 0, r.strength, r.speed, r.skipping, r.offline,
                  r.targetLevel, r.bestScore);
    std::string line = buffer;
    if (r.hoarded) {
        line += std::to_string(*r.hoarded);
    }
    line += ',';
    line += std::to_string(r.hoardedTotal);
    line += ',';
    if (r.wanted) {
        line += std::to_string(*r.wanted);
    }
    line += ',';
    auto seconds = [&line](const std::optional<double>& v) {
        if (v) {
            char text[32];
            std::snprintf(text, sizeof text, "%.3f", *v);
            line += text;
        }
        line += ',';
    };
    seconds(r.flightSeconds);
    seconds(r.longestEmptySeconds);
    if (r.shieldLow) {
        line += *r.shieldLow ? '1' : '0';
    }
    line += ',';
    // Written without quotes, so the word must contain no comma or line break.
    line += r.endReason;
    line += ',';
    if (r.shieldHits) {
        line += std::to_string(*r.shieldHits);
    }
    line += '\n';
    return line;
}

bool RunSeries::Append(const RunSeriesRow& row) {
    if (path_.empty()) {
        return false;
    }
    std::string text;
    bool ok = false;
    int error = 0;
    if (std::FILE* f = std::fopen(path_.c_str(), "a+b")) {
        if (std::fseek(f, 0, SEEK_END) == 0) {
            const long size = std::ftell(f);
            if (size <= 0) {
                text = kHeader;
                text += '\n';
            } else if (std::fseek(f, size - 1, SEEK_SET) == 0 && std::fgetc(f) != '\n') {
                // A row cut short by an earlier crash: end it, so this one stays whole.
                text = '\n';
            }
        }
        text += FormatRow(row);
        ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (!ok) {
            error = errno;
        }
        // Buffered data may not reach the disk until fclose, so a full disk can show up here
        // first. The file is closed in either case; checking ok second keeps the error number of
        // an earlier failed write.
        if (std::fclose(f) != 0 && ok) {
            ok = false;
            error = errno;
        }
    } else {
        error = errno;
    }
    if (!ok && !warned_) {
        warned_ = true;
        zx::Log::Line("WARNING: RunSeries::Append -> Exception: cannot write the run series " +
                      path_ + ": " + std::strerror(error != 0 ? error : EIO) +
                      "; the game plays on and reports no further failures");
    }
    return ok;
}
