#include "replay/ReplayDeck.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "core/GameRegistry.h"
#include "core/GameSession.h"
#include "core/SceneHelpers.h"
#include "economy/Economy.h"
#include "economy/UpgradePanel.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Storage.h"
#include "platform/Time.h"
#include "profile/ProfileManager.h"
#include "replay/ReplayShelf.h"
#include "replay/RunState.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

namespace {

struct Deck {
    bool attached = false;
    bool playing = false;
    // This frame as the game is given it (recorded, or read from the record).
    TapeFrame frame;
    std::vector<TapeEvent> pendingEvents;
    zx::InputFrame watcher;
    /// The watcher's whole input, set aside while the record's frame plays.
    std::shared_ptr<const zx::Input::Held> watcherState;

    // The run being recorded or played.
    bool inRun = false;
    bool collected = false;
    RunRecord::Outcome outcome;
    /// The deck turned the calendar into the run's frame clock (a session on the wall clock).
    bool anchoredCalendar = false;

    // Recording.
    RunRecord record;
    TapeWriter tape;
    std::optional<RunRecord> lastKept;
    std::string everyRunFolder;
    int32_t runsKept = 0;

    // Playing.
    std::optional<RunRecord> played;
    std::string playedName;
    std::optional<TapeReader> reader;
    int32_t playedFrame = -1;
    /// The device this process plays with, while a record of the other kind plays.
    std::optional<bool> ownDesktopDevice;
    ReplayDeck::Verdict verdict;
};

Deck& D() {
    static Deck deck;
    return deck;
}

/// The game's calendar for a run: the frames' clock, started at `moment`.
void AnchorCalendar(int64_t moment) {
    GameSession::UseFrameClock(moment);
}

void ReleaseCalendar() {
    Deck& d = D();
    if (d.anchoredCalendar) {
        d.anchoredCalendar = false;
        GameSession::frameClock = false;
        SceneHelpers::clockOverride = nullptr;
    }
}

bool OnPause(bool paused) {
    Deck& d = D();
    if (d.playing) {
        // While the record plays, its pauses and resumes reach the game, not the watcher's.
        return !d.inRun;
    }
    if (d.inRun) {
        if (!paused && d.anchoredCalendar) {
            // Time away passes on the wall: the run's calendar takes it up again there.
            AnchorCalendar(SceneHelpers::WallNowTicks());
        }
        d.pendingEvents.push_back(
            {paused ? TapeEvent::Pause : TapeEvent::Resume, SceneHelpers::LocalNowTicks()});
    }
    return true;
}

void Deliver(const std::vector<TapeEvent>& events) {
    for (const TapeEvent& e : events) {
        AnchorCalendar(e.moment);
        zx::Scene::Get().DeliverApplicationPause(e.kind == TapeEvent::Pause);
    }
}

RunRecord::Outcome CurrentOutcome(int32_t frames, int64_t paid) {
    RunRecord::Outcome o;
    o.frames = frames;
    o.paid = paid;
    if (const Economy* economy = Economy::GetInstance()) {
        o.hoard = economy->runScore;
        o.endReason = economy->runEndReason;
    }
    if (const RunEngine* engine = GameRegistry::engine.script()) {
        if (const PlayerCraft* craft = engine->jumper.get()) {
            o.objects = craft->hoardedObjectsThisRun;
        }
    }
    return o;
}

void StartRecording(uint32_t seed) {
    Deck& d = D();
    RunRecord::Start& s = d.record.start;
    s = RunRecord::Start{};
    s.version = RunRecord::GameVersion();
    ReplayDeck::ScreenSize(s.screenWidth, s.screenHeight);
    s.touchDevice = !zx::Input::IsDesktopDevice();
    s.seed = seed;
    if (!GameSession::frameClock) {
        AnchorCalendar(SceneHelpers::WallNowTicks());
        d.anchoredCalendar = true;
    }
    s.moment = SceneHelpers::LocalNowTicks();
    s.time = zx::Time::time;
    s.realtime = zx::Time::realtimeSinceStartup;
    s.frameCount = zx::Time::frameCount;
    s.fixedPhase = zx::Scene::Get().fixedStepPhase();
    s.timeScale = zx::Time::timeScale;
    if (const Economy* economy = Economy::GetInstance()) {
        s.offlineWaiting = economy->delayedIdleEarningsEvaluationRequest;
        s.offlineWaitingSince = s.offlineWaiting ? economy->delayedData.lastSession : 0;
    }
    if (const ProfileManager* profile = GameRegistry::profileManager.get()) {
        s.profile = ProfileManager::WriteData(profile->data);
    }
    // The launch screen opens on the tab the player used last; taps land on what it shows.
    s.openTab = UpgradePanel::activeTab;
    d.tape = TapeWriter{};
    d.record.checks.clear();
    // What happened before the run's frame is the start state's, not the run's.
    d.frame.events.clear();
    d.frame.frameTime = zx::Time::unscaledDeltaTime;
    d.inRun = true;
    d.collected = false;
}

void StartPlaying() {
    Deck& d = D();
    const RunRecord& r = *d.played;
    const RunRecord::Start& s = r.start;
    zx::Random::InitState(s.seed);
    zx::Scene& scene = zx::Scene::Get();
    scene.ShiftClock(s.time - zx::Time::time);
    zx::Time::realtimeSinceStartup = s.realtime;
    zx::Time::frameCount = s.frameCount;
    zx::Time::timeScale = s.timeScale;
    scene.SetFixedStepPhase(s.fixedPhase);
    AnchorCalendar(s.moment);
    d.ownDesktopDevice = zx::Input::IsDesktopDevice();
    zx::Input::SetDesktopDevice(!s.touchDevice);
    if (ProfileManager* profile = GameRegistry::profileManager.get()) {
        ProfileManager::ReadData(s.profile, profile->data, nullptr);
    }
    UpgradePanel::activeTab = s.openTab;
    if (Economy* economy = Economy::GetInstance()) {
        economy->TakeLevelsFromProfile();
        economy->delayedIdleEarningsEvaluationRequest = s.offlineWaiting;
        economy->delayedData.lastSession = s.offlineWaitingSince;
    }
    d.reader.emplace(r.tape, r.outcome.frames);
    d.playedFrame = 0;
    TapeFrame first;
    d.reader->Next(first);
    Deliver(first.events);
    d.watcherState = zx::Input::SaveState();
    zx::Input::RestoreFrame(first.input);
    zx::Time::unscaledDeltaTime = first.frameTime;
    zx::Time::deltaTime = first.frameTime * zx::Time::timeScale;
    d.frame = first;
    d.inRun = true;
    d.collected = false;
}

void Judge(bool ended) {
    Deck& d = D();
    ReplayDeck::Verdict& v = d.verdict;
    const RunRecord& r = *d.played;
    v.done = true;
    v.replayed = d.outcome;
    v.same = ended && d.outcome == r.outcome;
    const std::string recorded = "recorded " + r.outcome.Describe();
    const std::string replayed = ended ? "replayed " + d.outcome.Describe()
                                       : "replayed no collect by frame " +
                                             std::to_string(d.playedFrame) +
                                             ", where the record ends";
    if (v.same && v.firstDifference >= 0) {
        // The end is the recorded one, the way there was not: a sign of a build that
        // computes the game differently, worth a look even though the run agrees.
        v.text = "WARNING: replay " + d.playedName + " ends as recorded (" + r.outcome.Describe() +
                 "), but its state differs from frame " + std::to_string(v.firstDifference) +
                 " of the run on";
    } else if (v.same) {
        v.text = "replay " + d.playedName + ": played as recorded (" + r.outcome.Describe() + ")";
    } else if (v.firstDifference >= 0) {
        v.text = "ERROR: replay " + d.playedName + " differs from its record from frame " +
                 std::to_string(v.firstDifference) + " of the run on (" + recorded + "; " +
                 replayed + ")";
    } else {
        v.text = "ERROR: replay " + d.playedName +
                 " differs from its record in its outcome only; every frame's check agrees (" +
                 recorded + "; " + replayed + ")";
    }
    if (v.same && v.firstDifference < 0) {
        zx::Log::Notice(v.text);  // the terminal says so too: a replay is asked for
    } else {
        zx::Log::Line(v.text);
    }
    d.inRun = false;
    d.reader.reset();
}

}  // namespace

void ReplayDeck::Attach() {
    D().attached = true;
    zx::Scene::Get().SetPauseHook(OnPause);
}

void ReplayDeck::Record() {
    Deck& d = D();
    d.playing = false;
    d.played.reset();
    d.reader.reset();
    d.inRun = false;
    d.verdict = Verdict{};
}

void ReplayDeck::Play(RunRecord record, std::string name) {
    Deck& d = D();
    d.playing = true;
    d.played = std::move(record);
    d.playedName = std::move(name);
    d.reader.reset();
    d.inRun = false;
    d.playedFrame = -1;
    d.verdict = Verdict{};
}

bool ReplayDeck::playing() {
    return D().playing;
}

const ReplayDeck::Verdict& ReplayDeck::verdict() {
    return D().verdict;
}

const zx::InputFrame& ReplayDeck::watcherInput() {
    return D().watcher;
}

const RunRecord* ReplayDeck::lastKept() {
    return D().lastKept ? &*D().lastKept : nullptr;
}

void ReplayDeck::KeepEveryRunIn(const std::string& folder) {
    D().everyRunFolder = folder;
}

void ReplayDeck::ScreenSize(int32_t& width, int32_t& height) {
    width = zx::Screen::width();
    height = zx::Screen::height();
}

void ReplayDeck::BeforeFrame() {
    Deck& d = D();
    if (!d.playing) {
        d.frame.input = zx::Input::CaptureFrame();
        d.frame.events = std::move(d.pendingEvents);
        d.pendingEvents.clear();
        return;
    }
    d.watcher = zx::Input::CaptureFrame();
    if (!d.inRun) {
        return;
    }
    d.watcherState = zx::Input::SaveState();
    TapeFrame next;
    if (!d.reader->Next(next)) {
        return;  // cannot happen after the record's last frame: AfterFrame judged it there
    }
    ++d.playedFrame;
    Deliver(next.events);
    zx::Input::RestoreFrame(next.input);
    d.frame = std::move(next);
}

float ReplayDeck::FrameTime(float backendSeconds) {
    Deck& d = D();
    if (d.playing) {
        return d.inRun ? d.frame.frameTime : backendSeconds;
    }
    d.frame.frameTime = backendSeconds;
    return backendSeconds;
}

void ReplayDeck::AfterFrame() {
    Deck& d = D();
    if (!d.inRun) {
        return;
    }
    const uint8_t check = RunState::Read().Check();
    if (d.playing) {
        // The next frame's events go on from the watcher's own input, not the record's.
        zx::Input::LoadState(d.watcherState);
        d.watcherState.reset();
        const int recorded = d.played->Check(d.playedFrame);
        if (d.verdict.firstDifference < 0 && recorded >= 0 && recorded != check) {
            d.verdict.firstDifference = d.playedFrame;
        }
        if (d.collected) {
            Judge(true);
        } else if (d.playedFrame + 1 >= d.played->outcome.frames) {
            Judge(false);
        }
        return;
    }
    d.record.SetCheck(d.tape.frames(), check);
    d.tape.Add(d.frame);
    if (d.tape.frames() > RunRecord::kMaxFrames) {
        zx::Log::Line("WARNING: the run is longer than a record keeps; it is not recorded");
        d.inRun = false;
        ReleaseCalendar();
        return;
    }
    if (!d.collected) {
        return;
    }
    d.inRun = false;
    ReleaseCalendar();
    d.record.outcome = d.outcome;
    d.record.outcome.frames = d.tape.frames();
    d.record.tape = d.tape.bytes();
    if (!GameSession::replaying) {
        ReplayShelf::Keep(d.record);
        if (!d.everyRunFolder.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "run-%04d.zxr", ++d.runsKept);
            std::string error;
            if (!zx::Storage::WriteAtomic(d.everyRunFolder + "/" + name, d.record.Write(),
                                          &error)) {
                zx::Log::Line("WARNING: the run's record was not written: " + error);
            }
        }
    }
    d.lastKept = d.record;
}

void ReplayDeck::RunStarting() {
    Deck& d = D();
    if (d.playing && d.played && d.playedFrame < 0) {
        StartPlaying();
        return;
    }
    // Each run draws from a generator of its own seed, so it replays without the
    // session before it.
    const uint32_t seed = zx::Random::NextSeed();
    zx::Random::InitState(seed);
    d.inRun = false;
    if (d.attached && !d.playing) {
        StartRecording(seed);
    }
}

void ReplayDeck::RunCollected(int64_t paid) {
    Deck& d = D();
    if (!d.inRun || d.collected) {
        return;
    }
    d.collected = true;
    const int32_t frames = d.playing ? d.playedFrame + 1 : d.tape.frames() + 1;
    d.outcome = CurrentOutcome(frames, paid);
}

void ReplayDeck::Reset() {
    ReleaseCalendar();
    if (D().ownDesktopDevice) {
        // A phone that watched a desktop's run reads fingers again, and the other way round.
        zx::Input::SetDesktopDevice(*D().ownDesktopDevice);
    }
    const std::string folder = D().everyRunFolder;
    const int32_t kept = D().runsKept;
    D() = Deck{};
    // The process's own setting and count, across scenes.
    D().everyRunFolder = folder;
    D().runsKept = kept;
}
