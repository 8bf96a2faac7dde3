/*
 * Replaces the running scene with a new one in a single pass. It copies out the session values
 * that must survive, resets the scene and the statics, puts the values back, chooses where the new
 * scene boots to, and then builds it. The order matters: a value read after the reset would be the
 * start value, and the boot target has to be in place before the scene is built.
 */
#include "app/SceneReboot.h"

#include <functional>

#include "app/GameStatics.h"
#include "app/RunSeries.h"
#include "content/Content.h"
#include "core/GameSession.h"
#include "core/SceneHelpers.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "popups/PlayerNotice.h"
#include "replay/ReplayDeck.h"
#include "replay/ReplayShelf.h"

bool RebootScene(std::string* error) {
    // What carries over.
    const bool headless = GameSession::headless;
    const bool autoplay = GameSession::autoplay;
    const int64_t maxRuns = GameSession::maxRuns;
    const std::string newsfeedUrl = GameSession::newsfeedUrl;
    const bool fixedSeed = GameSession::fixedSeed;
    const int64_t runsFinished = GameSession::runsFinished;
    const double menuReadySeconds = GameSession::menuReadySeconds;
    const bool sessionFrameClock = GameSession::frameClock;
    const std::function<int64_t()> clock = SceneHelpers::clockOverride;
    // The request for this reboot is itself held in GameSession's statics, so the target, the
    // record and the way back have to be copied before the reset.
    const GameSession::BootTarget target = GameSession::rebootTarget;
    const GameSession::BootTarget returnTo = GameSession::returnTo;
    const std::string recordPath = GameSession::rebootRecord;
    const std::string recordName = GameSession::rebootRecordName;
    const bool wasWatching = GameSession::watching;
    const bool watch = GameSession::rebootWatching;
    const std::string series = RunSeries::Path();
    const double time = zx::Time::time;
    const double realtime = zx::Time::realtimeSinceStartup;
    const int64_t frameCount = zx::Time::frameCount;

    zx::Scene::Reset();
    ResetGameStatics();

    GameSession::headless = headless;
    GameSession::autoplay = autoplay;
    GameSession::maxRuns = maxRuns;
    GameSession::fixedSeed = fixedSeed;
    GameSession::runsFinished = runsFinished;
    GameSession::menuReadySeconds = menuReadySeconds;
    // The clock goes on where it was: the calendar and the run series count from it.
    zx::Time::time = time;
    zx::Time::realtimeSinceStartup = realtime;
    zx::Time::frameCount = frameCount;
    // The flag and the clock function go back as a pair. Without a session frame clock, both keep
    // what the reset left.
    if (sessionFrameClock) {
        GameSession::frameClock = true;
        SceneHelpers::clockOverride = clock;
    }

    bool played = false;
    if (target == GameSession::BootTarget::Replay) {
        if (std::optional<RunRecord> record = ReplayShelf::Load(recordPath, error)) {
            ReplayDeck::Play(std::move(*record), recordName);
            GameSession::replaying = true;
            GameSession::watching = watch;
            GameSession::returnTo = returnTo;
            GameSession::rebootRecordName = recordName;
            GameSession::bootTarget = GameSession::BootTarget::Replay;
            played = true;
        } else {
            // When the record does not load, the scene is built for the place the player would
            // have returned to, and a notice gives the reason. A caller may pass a null error; the
            // notice then carries no reason.
            GameSession::bootTarget = returnTo;
            GameSession::backFromReplay = true;
            PlayerNotice::Post("REPLAY CANNOT PLAY", "This record cannot be played:\n" +
                                                         (error != nullptr ? *error : ""));
        }
    } else {
        GameSession::bootTarget = target;
        GameSession::backFromReplay = wasWatching;
    }
    if (!played) {
        // Back in the player's own game: the newsfeed and the run series carry on.
        GameSession::newsfeedUrl = newsfeedUrl;
        if (!series.empty()) {
            RunSeries::Open(series);
        }
    }
    content::BuildBootScene();
    ReplayDeck::Attach();
    // False in one case: a replay was asked for and its record did not load. Any other target
    // gives true, though played is false there.
    return played || target != GameSession::BootTarget::Replay;
}
