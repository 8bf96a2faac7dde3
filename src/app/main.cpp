// zantorix: the game. Without flags it opens a window and plays; the flags
// exist for tests, benchmarks and tools.

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/FlagChecks.h"
#include "app/RunReport.h"
#include "app/RunSeries.h"
#include "app/SceneReboot.h"
#include "app/ScreenLayoutReport.h"
#include "app/StateProbe.h"
#include "content/Content.h"
#include "core/GameRegistry.h"
#include "core/GameSession.h"
#include "core/SceneHelpers.h"
#include "menus/DesktopKeys.h"
#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Font.h"
#include "platform/FrameLoop.h"
#include "platform/GlRenderer.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Storage.h"
#include "platform/WindowBackend.h"
#include "popups/PlayerNotice.h"
#include "profile/ProfileManager.h"
#include "replay/ReplayDeck.h"
#include "replay/RunRecord.h"
#include "run/PlayerCraft.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/web/WebPage.h"
#endif

namespace {

struct Options {
    bool headless = false;
    bool offscreen = false;
    bool autoplay = false;
    double autoplaySkill = 0.7;
    bool testScene = false;
    bool clearOnly = false;
    bool verbose = false;
    int64_t seed = -1;
    int64_t runs = -1;
    int64_t frames = -1;
    int64_t screenHeight = -1;
    std::string saveDir;
    std::string assets;
    std::string report;
    std::string series;
    std::string log;
    std::string newsfeedUrl;
    std::string trace;
    std::vector<std::string> replay;
    std::string watch;
    std::string records;
    std::string clockStart;
    std::vector<std::string> screenshots;
};

bool ParseScreenshot(const std::string& shotArg, zx::Screenshot& out) {
    size_t colon = shotArg.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= shotArg.size()) {
        return false;
    }
    const std::optional<int64_t> frame = zxflags::ParseWholeNumber(shotArg.substr(0, colon));
    if (!frame || *frame < 1) {
        return false;
    }
    out.frame = *frame;
    out.path = shotArg.substr(colon + 1);
    return true;
}

/// A file the session will write at its end can be written now: a session
/// of an hour learns at once that its report or series has nowhere to go.
/// What the file held stays as it was.
bool CanWrite(const std::string& path, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (f == nullptr) {
        why = std::strerror(errno);
        return false;
    }
    std::fclose(f);
    return true;
}

/// The record in file `path`, when this game can play it.
std::optional<RunRecord> LoadRecord(const std::string& path, std::string* why) {
    const zx::FileRead file = zx::Storage::Read(path, RunRecord::kMaxBytes + 1);
    if (!file.read()) {
        *why = file.status == zx::FileRead::Status::Missing ? "there is no such file" : file.error;
        return std::nullopt;
    }
    std::optional<RunRecord> record = RunRecord::Read(file.bytes, why);
    int32_t width = 0, height = 0;
    ReplayDeck::ScreenSize(width, height);
    if (record && (record->start.screenWidth != width || record->start.screenHeight != height)) {
        *why = "it was played on a " + std::to_string(record->start.screenWidth) + " x " +
               std::to_string(record->start.screenHeight) + " screen, and this game has " +
               std::to_string(width) + " x " + std::to_string(height);
        return std::nullopt;
    }
    return record;
}

int Fail(const std::string& message, int status) {
    std::cerr << "zantorix: " << message << '\n';
#ifdef __EMSCRIPTEN__
    zx::WebPage::Finished(status);
#endif
    return status;
}

/// What the frames need, from the first to the report.
struct Session {
    std::unique_ptr<zx::Backend> backend;
    std::unique_ptr<Autoplay> autoplay;
    std::unique_ptr<zx::FrameLoop> loop;  // the browser's; a desktop run steps its own
    std::string report;
    std::FILE* trace = nullptr;
    int64_t traceFrames = 0;
    /// --replay: the process plays its records one after the other, each in a scene
    /// built anew, and ends with their verdicts.
    bool checkingReplay = false;
    std::vector<std::string> recordsToCheck;  ///< the ones still to play
    int32_t recordsChecked = 0;
    int32_t recordsAsRecorded = 0;
    bool firstFrameShown = false;
    double firstFrameSeconds = -1.0;
};

/// Counts the verdict of the record that has just played.
void TallyVerdict(Session& session) {
    ++session.recordsChecked;
    if (ReplayDeck::verdict().same) {
        ++session.recordsAsRecorded;
    }
}

/// Writes the report and closes the game; the process's exit status.
int Finish(Session& session, const zx::FrameStats& stats) {
    int status = stats.screenshotFailures > 0 ? 1 : 0;
    if (session.checkingReplay) {
        const int32_t given =
            session.recordsChecked + 1 + static_cast<int32_t>(session.recordsToCheck.size());
        if (ReplayDeck::verdict().done) {
            TallyVerdict(session);
        } else {
            std::cerr << "zantorix: the replay stopped at frame " << stats.frames
                      << ", before its run ended: nothing was compared\n";
        }
        if (given > 1) {
            std::cout << "replay: " << session.recordsAsRecorded << " of " << given
                      << " records played as recorded\n";
        }
        if (session.recordsAsRecorded != given) {
            status = 1;
        }
    }
    if (const ProfileManager* profile = GameRegistry::profileManager.get();
        profile != nullptr && !profile->ProgressSaved()) {
        std::cerr << "zantorix: the progress of this session could not be saved (see the "
                     "ERROR lines of the log)\n";
        status = 1;
    }
    if (RunSeries::Failed()) {
        std::cerr << "zantorix: cannot write the run series " << RunSeries::Path()
                  << " (see the WARNING line of the log)\n";
        status = 1;
    }
    if (session.trace != nullptr) {
        if (std::fclose(session.trace) != 0) {
            std::cerr << "zantorix: the trace could not be written\n";
            status = 1;
        }
        session.trace = nullptr;
    }
    RunReport collected = RunReport::Collect(stats);
    collected.firstFrameSeconds = session.firstFrameSeconds;
    const std::string json = collected.ToJson();
    if (!session.report.empty()) {
        std::ofstream out(session.report, std::ios::trunc);
        out << json;
        if (!out) {
            std::cerr << "zantorix: cannot write the report " << session.report << '\n';
            status = 1;
        }
    }
#ifdef __EMSCRIPTEN__
    zx::WebPage::PublishReport(json);
#endif
    zx::Scene::Reset();
    // Every source and buffer goes with the device, so none outlives it.
    zx::Audio::Close();
    session.backend.reset();
#ifdef __EMSCRIPTEN__
    zx::WebPage::SyncSaves();
#endif
    if (!GameSession::bootFailure.empty()) {
        return Fail("the game cannot start: " + GameSession::bootFailure, 1);
    }
#ifdef __EMSCRIPTEN__
    zx::WebPage::Finished(status);
#endif
    return status;
}

#ifdef __EMSCRIPTEN__
/// One frame, called by the browser once per screen refresh.
void StepInPage(void* data) {
    auto* session = static_cast<Session*>(data);
    const bool running = session->loop->Step();
    if (!session->firstFrameShown) {
        session->firstFrameShown = true;
        zx::WebPage::FirstFrameShown();
        if (zx::WebPage::WantsUnpacedFrames()) {
            // Frames as fast as they go, one task each, as an offscreen run does.
            emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
        }
    }
    if (!running) {
        emscripten_cancel_main_loop();
        Finish(*session, session->loop->Stats());
        delete session;
    }
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// What the screen shows, for the page's readers (the browser checks): see ScreenLayoutReport.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zx_web_layout() {
    static std::string json;
    json = ScreenLayoutReport::Json();
    return json.c_str();
}
#endif

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Zantorix: abduct the world, one run at a time."};
    app.set_version_flag("--version", std::string("zantorix ") + ZX_VERSION_STRING);
    app.add_flag("--headless", o.headless, "no window, no rendering, no audio; 1/60 s a frame");
    app.add_flag("--offscreen", o.offscreen, "render without a window (screenshots without X)");
    app.add_option("--seed", o.seed, "seed of the shared random generator")
        ->check(zxflags::WholeNumber(0, std::numeric_limits<uint32_t>::max()));
    app.add_option("--save-dir", o.saveDir, "where profiles.dat, sound.dat and newsfeed.* live")
        ->check(zxflags::NotEmpty("a folder"));
    app.add_option("--assets", o.assets, "asset folder")->check(zxflags::NotEmpty("a folder"));
    app.add_flag("--autoplay", o.autoplay, "a driver plays through the real input layer");
    app.add_option("--autoplay-skill", o.autoplaySkill,
                   "how well the driver plays, 0 (clumsy) to 1 (sharp); default 0.7")
        ->check(zxflags::NumberIn(0.0, 1.0, "a number from 0 to 1"));
    app.add_option("--runs", o.runs, "quit after N finished runs")->check(zxflags::WholeNumber(1));
    app.add_option("--frames", o.frames, "quit after N frames")->check(zxflags::WholeNumber(1));
    app.add_option("--screenshot", o.screenshots, "FRAME:FILE.png, write what the window shows");
    app.add_option("--report", o.report, "write a JSON report at exit")
        ->check(zxflags::NotEmpty("a file name"));
    app.add_option("--series", o.series, "append one CSV row per finished run to FILE.csv")
        ->check(zxflags::NotEmpty("a file name"));
    app.add_option("--log", o.log, "copy of the log")->check(zxflags::NotEmpty("a file name"));
    app.add_option("--newsfeed-url", o.newsfeedUrl, "base address of the newsfeed server");
    app.add_option("--trace", o.trace, "write what the checks read of the game, one line a frame")
        ->check(zxflags::NotEmpty("a file name"));
    app.add_option("--replay", o.replay,
                   "play run records (.zxr), one after the other, and compare each end with "
                   "the recorded one")
        ->check(zxflags::NotEmpty("a file name"));
    app.add_option("--watch", o.watch,
                   "watch a run's record in the game, then go on to the main menu")
        ->check(zxflags::NotEmpty("a file name"));
    app.add_option("--records", o.records,
                   "also keep every run's record in DIR (run-0001.zxr, ...)")
        ->check(zxflags::NotEmpty("a folder"));
    app.add_option("--clock-start", o.clockStart,
                   "YYYY-MM-DDTHH:MM:SS, the calendar moment a seeded session starts at (tests)")
        ->check(zxflags::NotEmpty("a date"));
    app.add_option("--screen-height", o.screenHeight,
                   "the virtual screen's height, 1024 (3:4) to 1792 (21:9); default: the "
                   "window's shape, 1024 headless, offscreen and seeded")
        ->check(zxflags::WholeNumber(zx::Screen::kDesignHeight, zx::Screen::kTallestHeight));
    app.add_flag("--test-scene", o.testScene, "show the renderer's test scene instead of the game");
    app.add_flag("--clear-only", o.clearOnly,
                 "open the window, renderer and sound device as the game does, then only clear "
                 "each frame (the floor the benchmarks compare the game with)");
    app.add_flag("--verbose", o.verbose,
                 "every log line on the terminal (without it: warnings, errors and the save "
                 "folder; --log always has every line)");
    app.footer(zxflags::kNumbersHelp);
    zxflags::RefuseFlagsAsValues(app);  // after the last flag
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "zantorix: " << e.what() << "\nRun zantorix --help for the flags.\n";
        return 2;
    }

    if (o.headless && o.offscreen) {
        return Fail(
            "--headless and --offscreen exclude each other: --headless runs without any "
            "picture, --offscreen draws one without a window; pick one",
            2);
    }

    zx::FrameLoopOptions loop;
    loop.maxFrames = o.frames;
    for (const std::string& shotArg : o.screenshots) {
        zx::Screenshot shot;
        if (!ParseScreenshot(shotArg, shot)) {
            return Fail("--screenshot takes FRAME:FILE.png with FRAME a positive number, not \"" +
                            shotArg + "\"",
                        2);
        }
        if (o.frames > 0 && shot.frame > o.frames) {
            return Fail("--screenshot " + shotArg + " would never be taken: --frames " +
                            std::to_string(o.frames) + " stops the game before frame " +
                            std::to_string(shot.frame),
                        2);
        }
        loop.screenshots.push_back(shot);
    }
    if (o.headless && !loop.screenshots.empty()) {
        return Fail("--screenshot needs a picture: use --offscreen or a window, not --headless", 2);
    }
    const bool plays = !o.replay.empty() || !o.watch.empty();
    if (o.clearOnly && (o.headless || o.testScene || o.autoplay || plays)) {
        return Fail(
            "--clear-only opens a window or an offscreen frame and plays nothing: not with " +
                std::string(o.headless         ? "--headless"
                            : o.testScene      ? "--test-scene"
                            : o.autoplay       ? "--autoplay"
                            : o.replay.empty() ? "--watch"
                                               : "--replay"),
            2);
    }

    if (!o.log.empty() && !zx::Log::SetCopyFile(o.log)) {
        return Fail("cannot write the log copy " + o.log, 1);
    }
#ifndef __EMSCRIPTEN__
    // A full file is a failed write like a full disk, not the end of the game.
    zx::Storage::IgnoreFileSizeSignal();
    // SIGTERM and SIGINT quit as a closed window does: the profile is saved.
    zx::FrameLoop::QuitOnTerminationSignals();
#endif
    if (o.headless && !o.log.empty()) {
        zx::Log::SetConsole(false);  // the copy file has every line
    }
#ifndef __EMSCRIPTEN__
    // A player's terminal shows what went wrong and where the game saves; the
    // developer's traces stay in --log (and on the terminal with --verbose). The
    // test scene is a developer's tool and says everything; so does a page, whose
    // console is the developer's.
    zx::Log::SetConsoleProblemsOnly(!o.verbose && !o.testScene);
#endif

    std::string error;
    std::string saveDir = o.saveDir.empty() ? zx::Storage::DefaultSaveDir() : o.saveDir;
    if (saveDir.empty()) {
        return Fail("no save folder could be found; pass --save-dir DIR", 1);
    }
    if (!zx::Storage::SetSaveDir(saveDir, &error)) {
        return Fail(error + " (pass --save-dir DIR to save elsewhere)", 1);
    }
    zx::Log::Notice("zantorix: saving in " + saveDir);
    // After the save folder is made: a report or series may be kept inside it.
    std::string unwritable;
    if (!o.report.empty() && !CanWrite(o.report, unwritable)) {
        return Fail("cannot write the report " + o.report + ": " + unwritable, 1);
    }
    if (!o.series.empty() && !CanWrite(o.series, unwritable)) {
        return Fail("cannot write the run series " + o.series + ": " + unwritable, 1);
    }
#ifdef __EMSCRIPTEN__
    // The save folder is a copy in memory of the browser's storage: each save goes back.
    zx::Storage::SetChangeHook([](const std::string&) { zx::WebPage::SyncSaves(); });
    // A page never ends itself: the browser closes tabs. Its back button leaves from the
    // main menu.
    DesktopKeys::quitOffered = false;
    DesktopKeys::leave = [] { zx::WebPage::LeavePage(); };
#endif
    if (!zx::Resources::Init(o.assets, &error)) {
        return Fail(error, 1);
    }
    const uint32_t seed =
        o.seed >= 0 ? static_cast<uint32_t>(o.seed) : static_cast<uint32_t>(std::random_device{}());
    zx::Random::InitState(seed);

    // The virtual screen's shape is part of what a session computes (what the play camera
    // sees, where a touch lands), so a session that must repeat keeps a fixed one.
    zx::Screen::SetHeight(o.screenHeight > 0 ? static_cast<int>(o.screenHeight)
                                             : zx::Screen::kDesignHeight);
    GameSession::headless = o.headless;
    GameSession::autoplay = o.autoplay;
    GameSession::maxRuns = o.runs;
    GameSession::newsfeedUrl = o.newsfeedUrl;
    GameSession::fixedSeed = o.seed >= 0;
    int64_t clockStart = SceneHelpers::WallNowTicks();
    if (!o.clockStart.empty()) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        char tail = 0;
        if (!zxflags::IsDateTime(o.clockStart) ||
            std::sscanf(o.clockStart.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day,
                        &hour, &minute, &second, &tail) != 6 ||
            year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
            minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0) {
            return Fail("--clock-start takes a date and time as YYYY-MM-DDTHH:MM:SS, not \"" +
                            o.clockStart + "\"",
                        2);
        }
        clockStart = SceneHelpers::TicksFromDate(year, month, day, hour, minute, second);
    }
    if (GameSession::fixedSeed && (o.headless || o.offscreen)) {
        // Frames step by a fixed 1/60 s here: the calendar follows them from the
        // moment the session starts (or --clock-start's), not the wall.
        GameSession::UseFrameClock(clockStart);
    }
    if (!o.replay.empty() || !o.watch.empty()) {
        const bool watch = o.replay.empty();
        const std::string& path = watch ? o.watch : o.replay.front();
        if (!o.replay.empty() && !o.watch.empty()) {
            return Fail("--replay checks records, --watch shows one: give one of them", 2);
        }
        // Every record is read before the first plays: a bad one stops nothing halfway.
        for (size_t i = 1; i < o.replay.size(); ++i) {
            std::string why;
            if (!LoadRecord(o.replay[i], &why)) {
                return Fail(o.replay[i] + " cannot be replayed: " + why, 2);
            }
        }
        if (o.autoplay || o.runs > 0 || o.testScene) {
            return Fail(
                "--replay and --watch play their record's run: they take no --autoplay, "
                "--runs or --test-scene",
                2);
        }
        std::string why;
        std::optional<RunRecord> record = LoadRecord(path, &why);
        if (record) {
            ReplayDeck::Play(std::move(*record), path);
            GameSession::replaying = true;
            GameSession::bootTarget = GameSession::BootTarget::Replay;
            GameSession::watching = watch;
            GameSession::returnTo = GameSession::BootTarget::MainMenu;
            GameSession::rebootRecordName = watch ? "A SHARED RUN" : "";
            o.newsfeedUrl.clear();
        } else {
#ifdef __EMSCRIPTEN__
            // A link that cannot be played still opens the game: the player is told why.
            zx::Log::Line("WARNING: " + path + " cannot be replayed: " + why);
            PlayerNotice::Post("REPLAY CANNOT PLAY", "This link's run cannot be played:\n" + why);
#else
            return Fail(path + " cannot be replayed: " + why, 2);
#endif
        }
    }
    RunSeries::Open(o.series);
    if (!o.records.empty()) {
        std::error_code made;
        std::filesystem::create_directories(o.records, made);
        if (made || !std::filesystem::is_directory(o.records)) {
            return Fail("cannot keep records in " + o.records +
                            (made ? ": " + made.message() : ": it is no folder"),
                        1);
        }
        ReplayDeck::KeepEveryRunIn(o.records);
    }

    std::unique_ptr<zx::Backend> backend;
    if (o.headless) {
        // No sound in headless runs: no device, no mixer, no samples kept.
        zx::Audio::TurnOff();
        // Nor any drawing: the game's models keep their bounds, not their triangles, and
        // the font its glyphs' boxes, not their pixels.
        zx::Mesh::SetFixedVertices(zx::Mesh::FixedVertices::FreedAtOnce);
        zx::Font::SetAtlasPixels(false);
        backend = std::make_unique<zx::HeadlessBackend>();
    } else {
        // The game's one GL context holds its models; no second context needs them again.
        zx::Mesh::SetFixedVertices(zx::Mesh::FixedVertices::FreedAfterUpload);
        zx::WindowOptions window;
        window.offscreen = o.offscreen;
        window.followShape = !o.offscreen && o.seed < 0 && o.screenHeight <= 0;
#ifdef __EMSCRIPTEN__
        // A seeded page repeats exactly: its frames step by 1/60 s like offscreen ones.
        window.fixedStep = o.seed >= 0;
#endif
        backend = zx::MakeWindowBackend(window, &error);
        if (!backend) {
            return Fail(error, 2);
        }
    }
    if (!backend->Start(&error)) {
        return Fail(error, 2);
    }

    if (!o.clearOnly) {
        // (--clear-only is the machine's floor: the same window, context, programs and
        // present path, an empty scene, so every frame is one clear and one present.)
        content::RegisterTemplates();
        if (o.testScene) {
            content::BuildTestScene();
        } else {
            content::BuildBootScene();
            ReplayDeck::Attach();
        }
    }

    // Everything the frames need lives on the heap: in a browser main returns
    // while the page goes on calling frames.
    auto* session = new Session();
    session->backend = std::move(backend);
    session->report = o.report;
    session->checkingReplay = !o.replay.empty() && GameSession::replaying;
    if (session->checkingReplay) {
        session->recordsToCheck.assign(o.replay.begin() + 1, o.replay.end());
    }
    if (o.autoplay && !o.testScene) {
        Autoplay::Settings settings;
        // Its own generator: the game's draws and the driver's never disturb each other.
        settings.seed = seed ^ 0x5A17u;
        settings.skill = static_cast<float>(o.autoplaySkill);
        session->autoplay = std::make_unique<Autoplay>(settings);
    }
    // Every run is recorded, or a record plays (ReplayDeck): it sees each frame's
    // input after the backend's events and the driver's moves, and the frame time.
    loop.beforeFrame = [session] {
        if (session->checkingReplay && ReplayDeck::verdict().done &&
            !session->recordsToCheck.empty()) {
            // The next record, in a scene of its own as a cold start builds it.
            TallyVerdict(*session);
            GameSession::rebootTarget = GameSession::BootTarget::Replay;
            GameSession::rebootRecord = session->recordsToCheck.front();
            GameSession::rebootRecordName = session->recordsToCheck.front();
            GameSession::rebootWatching = false;
            session->recordsToCheck.erase(session->recordsToCheck.begin());
            GameSession::rebootPending = true;
        }
        if (GameSession::rebootPending) {
            GameSession::rebootPending = false;
            std::string error;
            if (!RebootScene(&error)) {
                zx::Log::Line("WARNING: the replay cannot be played: " + error);
            }
        }
        if (session->autoplay && !GameSession::replaying) {
            session->autoplay->Step();
        }
        ReplayDeck::BeforeFrame();
    };
    loop.adjustFrameTime = [](float seconds) { return ReplayDeck::FrameTime(seconds); };

    loop.firstFrameShown = [session, clearOnly = o.clearOnly] {
        session->firstFrameSeconds = GameSession::SecondsSinceProcessStart();
        if (clearOnly) {
            // The floor holds the sound device the game holds, opened once the first
            // picture is up: a first picture needs no sound.
            zx::Audio::Open();
        }
    };
    // The busiest stretch of a flight: the frames that drew the most meshes while the
    // craft flew (a clear-only frame draws none and counts as such).
    loop.frameLoad = [clearOnly = o.clearOnly] {
        const auto* renderer = dynamic_cast<const zx::GlRenderer*>(zx::Scene::Get().renderer());
        if (renderer == nullptr) {
            return -1;
        }
        if (clearOnly) {
            return 0;
        }
        return PlayerCraft::isFlying ? renderer->lastStats().meshesDrawn : -1;
    };
    if (!o.trace.empty()) {
        session->trace = std::fopen(o.trace.c_str(), "w");
        if (session->trace == nullptr) {
            return Fail("cannot write the trace " + o.trace, 1);
        }
    }
    loop.afterFrame = [session] {
        // The probe first: it reads the input the game read (the deck then puts a
        // watcher's own back).
        if (session->trace != nullptr) {
            const std::string line = StateProbe::Read(++session->traceFrames).Line();
            std::fputs(line.c_str(), session->trace);
            std::fputc('\n', session->trace);
        }
        ReplayDeck::AfterFrame();
    };

    loop.shouldStop = [session] {
        return !GameSession::bootFailure.empty() ||
               (GameSession::maxRuns > 0 && GameSession::runsFinished >= GameSession::maxRuns) ||
               (session->checkingReplay && ReplayDeck::verdict().done &&
                session->recordsToCheck.empty());
    };
#ifdef __EMSCRIPTEN__
    session->loop = std::make_unique<zx::FrameLoop>(*session->backend, std::move(loop));
    emscripten_set_main_loop_arg(StepInPage, session, 0, false);
    return 0;
#else
    const zx::FrameStats stats = zx::FrameLoop::Run(*session->backend, loop);
    const int status = Finish(*session, stats);
    delete session;
    return status;
#endif
}
