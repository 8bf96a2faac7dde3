/*
 * Plays the game as a headless child process and turns the series it leaves behind into table.md
 * and progression.svg. Simulate uses one process for all its runs, while Sweep starts one per run
 * on a profile it has just written; PlotExisting only pictures a given series. The first two share
 * a path: PrepareSimulation, GameArguments, RunChild, LoadSeries, WritePictures. They meet in the
 * output folder, which has to be cleared before the first game because log and series are appended
 * to. The entry points return an exit status and explain failures on err.
 */
#include "Simulate.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "Balance.h"
#include "SeriesCsv.h"
#include "SeriesPlot.h"
#include "profile/ProfileDefs.h"
#include "profile/ProfileManager.h"

namespace fs = std::filesystem;

namespace zxsim {

namespace {

// Writes to a temporary file beside the target and renames it, so a reader finds either the old
// file or the complete new one. On failure the temporary file is removed and *error says which
// path failed.
bool WriteFile(const fs::path& path, const std::string& text, std::string* error) {
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f << text;
        // Closing flushes the last buffered bytes, so a full disk shows up in the test below and
        // not after the rename.
        f.close();
        if (!f) {
            *error = "cannot write " + temp.string();
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        *error = "cannot write " + path.string() + ": " + ec.message();
        // This call overwrites ec, so the message has to be built from it first.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

/// The integer after "\"key\": " in a flat JSON text, or "?".
std::string JsonNumber(const std::string& json, const std::string& key) {
    // The quotes and the colon belong to the search text, so "frames" is not found inside
    // "max_frames". The first match wins, and a space before the colon would prevent one.
    const std::string needle = "\"" + key + "\":";
    const size_t at = json.find(needle);
    if (at == std::string::npos) {
        return "?";
    }
    size_t p = at + needle.size();
    while (p < json.size() && json[p] == ' ') {
        ++p;
    }
    size_t e = p;
    // Collects digits, minus signs and points: "errors": 3, yields 3. A quoted value or null
    // yields nothing and becomes "?"; an exponent would be cut off.
    while (e < json.size() && (std::isdigit(static_cast<unsigned char>(json[e])) ||
                               json[e] == '-' || json[e] == '.')) {
        ++e;
    }
    return e > p ? json.substr(p, e - p) : "?";
}

// A file that cannot be opened reads as empty text, which Simulate takes to mean there is no
// report.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Writes table.md and progression.svg for `series`; false when either failed.
bool WritePictures(const Series& series, const fs::path& outDir, const std::string& title,
                   const std::string& extraNote, std::ostream& out, std::ostream& err) {
    // Problems in the series are passed on but do not fail the call; only a failed write does.
    for (const std::string& p : series.problems) {
        err << "zxsim: " << p << '\n';
    }
    std::string error;
    std::string table = RenderTable(series, title);
    table += "\n" + RenderBalanceTables(series);
    if (!extraNote.empty()) {
        table += "\n" + extraNote + "\n";
    }
    bool ok = WriteFile(outDir / "table.md", table, &error);
    // The picture is attempted only once the table is written, so error holds the first failure.
    if (ok) {
        ok = WriteFile(outDir / "progression.svg", RenderSvg(series, title), &error);
    }
    if (!ok) {
        err << "zxsim: " << error << '\n';
        return false;
    }
    out << "zxsim: " << series.rows.size() << " runs pictured in " << (outDir / "table.md").string()
        << " and " << (outDir / "progression.svg").string() << '\n';
    return true;
}

// An existing folder is fine. The second test catches a path that exists but is something else,
// for which ec may hold no message.
bool MakeFolder(const fs::path& dir, std::ostream& err) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        err << "zxsim: cannot make the folder " << dir.string() << ": "
            << (ec ? ec.message() : "not a folder") << '\n';
        return false;
    }
    return true;
}

}  // namespace

// Builds the command line with the program itself as first entry. Save folder, series and report
// all lie below o.out, where Simulate and Sweep look for them.
std::vector<std::string> GameArguments(const SimOptions& o, const std::string& game) {
    const fs::path dir = o.out;
    std::vector<std::string> args = {game, "--headless", "--autoplay"};
    // Without a skill the flag is left out altogether, so the choice stays with the game.
    if (!o.skill.empty()) {
        args.insert(args.end(), {"--autoplay-skill", o.skill});
    }
    // A cap of zero or less means none was given; it then grows with the number of runs. Simulate
    // later reads this value back as the entry after --frames, so the two must stay adjacent.
    const long long frames = o.maxFrames > 0 ? o.maxFrames : o.runs * kFramesPerRunCap;
    args.insert(args.end(),
                {"--runs", std::to_string(o.runs), "--frames", std::to_string(frames), "--seed",
                 std::to_string(o.seed), "--save-dir", (dir / "save").string(), "--series",
                 (dir / "series.csv").string(), "--report", (dir / "report.json").string()});
    return args;
}

// Starts a program, waits for it and returns its exit code, or 128 plus the signal number if a
// signal ended it. It returns -1 with *error set when the program could not be started or waited
// for. Both output streams go to the log.
int RunChild(const std::vector<std::string>& argv, const std::string& logPath, std::string* error) {
    if (argv.empty()) {
        *error = "nothing to run";
        return -1;
    }
    // Append mode lets the many games of a sweep share one log. The close-on-exec flag drops this
    // descriptor in the game, while the copies made by dup2 stay open.
    const int logFd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (logFd < 0) {
        *error = "cannot write " + logPath + ": " + std::strerror(errno);
        return -1;
    }
    // The child reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        *error = std::string("cannot make a pipe: ") + std::strerror(errno);
        ::close(logFd);
        return -1;
    }
    // The pointers borrow from argv, which outlives the child's use of them. The array is built
    // before the fork so the child need not allocate between fork and exec.
    std::vector<char*> cargs;
    for (const std::string& a : argv) {
        cargs.push_back(const_cast<char*>(a.c_str()));
    }
    cargs.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(logFd, STDOUT_FILENO);
        ::dup2(logFd, STDERR_FILENO);
        // A name with a slash is taken as a path; a bare name is searched for in PATH.
        if (argv[0].find('/') != std::string::npos) {
            ::execv(cargs[0], cargs.data());
        } else {
            ::execvp(cargs[0], cargs.data());
        }
        // Reached only if exec failed, as a successful one does not return. errno is saved before
        // write can change it, and _exit leaves without flushing stream buffers copied from the
        // parent.
        const int e = errno;
        [[maybe_unused]] const ssize_t n = ::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(report[1]);
    ::close(logFd);
    if (pid < 0) {
        *error = std::string("cannot start a process: ") + std::strerror(errno);
        ::close(report[0]);
        return -1;
    }
    int execErrno = 0;
    ssize_t got;
    // Blocks until exec closes the child's write end (zero bytes) or the child sends its errno.
    // The parent must have closed its own write end by now, or the read would never see the end of
    // the pipe.
    do {
        got = ::read(report[0], &execErrno, sizeof execErrno);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    int status = 0;
    // The child is waited for even after a failed exec, so that no zombie is left behind. A wait
    // broken by a signal is repeated.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            *error = std::string("lost the child process: ") + std::strerror(errno);
            return -1;
        }
    }
    // A whole int means exec failed, and that takes precedence over the child's exit status of
    // 127.
    if (got == static_cast<ssize_t>(sizeof execErrno)) {
        *error = "cannot start " + argv[0] + ": " + std::strerror(execErrno);
        return -1;
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // The convention shells use: a game ended by SIGKILL (9) gives 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// Looks beside the running executable, then two folders above it, then at the path set at build
// time if there is one. Returns an empty string when none can be executed.
std::string FindGame() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (const fs::path& candidate :
             {self.parent_path() / "zantorix", self.parent_path() / ".." / ".." / "zantorix"}) {
            if (::access(candidate.c_str(), X_OK) == 0) {
                return fs::weakly_canonical(candidate, ec).string();
            }
        }
    }
#ifdef ZXSIM_BUILT_GAME
    if (::access(ZXSIM_BUILT_GAME, X_OK) == 0) {
        return ZXSIM_BUILT_GAME;
    }
#endif
    return "";
}

namespace {

/// Makes the output folder and clears what an earlier simulation left in it, so
/// every simulation starts from a new profile and an empty series. The game to
/// run, or "" (said on `err`) when there is none or no folder.
std::string PrepareSimulation(const fs::path& dir, const std::string& gameFlag, std::ostream& err) {
    if (!MakeFolder(dir, err)) {
        return "";
    }
    // A given path wins without being checked here; if it cannot be started, RunChild reports
    // that.
    const std::string game = gameFlag.empty() ? FindGame() : gameFlag;
    if (game.empty()) {
        err << "zxsim: the game was not found next to zxsim; pass --game PATH\n";
        return "";
    }
    // Errors are ignored, since on a first simulation there is nothing to remove.
    std::error_code ec;
    fs::remove_all(dir / "save", ec);
    for (const char* name : {"series.csv", "report.json", "game.log"}) {
        fs::remove(dir / name, ec);
    }
    return game;
}

}  // namespace

// Returns 0 only if the game ended normally with status 0 and all requested runs are in the
// series. Some failures merely set the flag, so that whatever was played is still pictured.
int Simulate(const SimOptions& o, std::ostream& out, std::ostream& err) {
    const fs::path dir = o.out;
    const std::string game = PrepareSimulation(dir, o.game, err);
    if (game.empty()) {
        return 1;
    }
    const std::vector<std::string> args = GameArguments(o, game);
    out << "zxsim: playing " << o.runs << " runs (seed " << o.seed
        << (o.skill.empty() ? "" : ", skill " + o.skill) << "); the game's output goes to "
        << (dir / "game.log").string() << '\n';
    std::string error;
    const int status = RunChild(args, (dir / "game.log").string(), &error);
    bool failed = false;
    if (status < 0) {
        err << "zxsim: " << error << '\n';
        return 1;
    }
    if (status != 0) {
        err << "zxsim: the game ended with status " << status << "; see "
            << (dir / "game.log").string() << '\n';
        failed = true;
    }
    // Checked before loading, so that a missing series is reported as the game's doing and no
    // empty pictures are written.
    if (!fs::exists(dir / "series.csv")) {
        err << "zxsim: the game wrote no series (" << (dir / "series.csv").string() << ")\n";
        return 1;
    }
    const Series series = LoadSeries((dir / "series.csv").string());
    std::string note;
    const std::string report = ReadText(dir / "report.json");
    // The report is optional: without one the note stays empty and WritePictures leaves it out.
    if (!report.empty()) {
        note = "The game logged " + JsonNumber(report, "errors") + " errors and " +
               JsonNumber(report, "warnings") + " warnings over " + JsonNumber(report, "frames") +
               " frames (report.json).";
    }
    std::string title = "Zantorix balance: " + std::to_string(o.runs) + " runs, seed " +
                        std::to_string(o.seed) + (o.skill.empty() ? "" : ", skill " + o.skill);
    if (!WritePictures(series, dir, title, note, out, err)) {
        return 1;
    }
    // Tested after the pictures are written, so table.md is there to show any problems even when
    // no run finished.
    if (series.rows.empty()) {
        err << "zxsim: the series holds no finished run\n";
        return 1;
    }
    if (series.rows.size() < static_cast<size_t>(o.runs)) {
        err << "zxsim: " << series.rows.size() << " of " << o.runs << " runs finished";
        // GameArguments puts --frames in every list, so the search finds it and the next entry is
        // the cap.
        const std::string cap =
            args[std::find(args.begin(), args.end(), "--frames") - args.begin() + 1];
        // Compares texts: a report with "frames": 5000 matches a cap of "5000". Without a report
        // the left side is "?" and the hint is left out.
        if (JsonNumber(report, "frames") == cap) {
            err << " before the game stopped at its cap of " << cap
                << " frames (is the driver stuck? --max-frames raises the cap)";
        }
        err << '\n';
        failed = true;
    }
    return failed ? 1 : 0;
}

int PlotExisting(const std::string& csvPath, const std::string& outDir, std::ostream& out,
                 std::ostream& err) {
    if (!MakeFolder(outDir, err)) {
        return 1;
    }
    const Series series = LoadSeries(csvPath);
    const std::string title = "Zantorix balance: " + fs::path(csvPath).filename().string();
    if (!WritePictures(series, outDir, title, "", out, err)) {
        return 1;
    }
    // No columns means not even a header was read, which counts as failure; a header without rows
    // still returns 0.
    return series.columns.empty() ? 1 : 0;
}

}  // namespace zxsim

namespace zxsim {

// Closely spaced at first and wider further up, where the steps grow to 30 and more. Sweep starts
// a process for every run at every level, so these 18 entries multiply its running time.
std::vector<int> DefaultSweepLevels() {
    return {0, 1, 2, 3, 4, 5, 7, 10, 15, 20, 30, 40, 50, 70, 100, 130, 160, 199};
}

// The index is also the position in SweepOptions::start and in the levels given to
// WriteSweepProfile, so the order of the names matters. The match is exact; an unknown name gives
// -1.
int TrackIndex(const std::string& name) {
    static const char* const kTracks[] = {"attack", "defense", "abduction", "offline"};
    for (int i = 0; i < 4; ++i) {
        if (name == kTracks[i]) {
            return i;
        }
    }
    return -1;
}

namespace {

/// A profile of a player who has bought `levels` and spent every coin, past
/// the tutorial, as the game would write it.
bool WriteSweepProfile(const fs::path& saveDir, const std::vector<int>& levels,
                       std::string* error) {
    // Fields not set below keep the defaults of ProfileDefs::Data. levels must hold four entries,
    // which Sweep makes sure of, in TrackIndex order: attack, defense, abduction, offline.
    ProfileDefs::Data data;
    data.tutorial = false;
    data.idleData.strengthLevel = levels[0];
    data.idleData.speedLevel = levels[1];
    data.idleData.skippingLevel = levels[2];
    data.idleData.offlineLevel = levels[3];
    std::error_code ec;
    // A failure here is not tested, because opening the file below then fails and is reported.
    fs::create_directories(saveDir, ec);
    const std::vector<uint8_t> bytes = ProfileManager::WriteData(data);
    std::ofstream f(saveDir / ProfileDefs::kDataFilename, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    f.close();
    if (!f) {
        *error = "cannot write a profile into " + saveDir.string();
        return false;
    }
    return true;
}

}  // namespace

// Plays runsPerLevel single-run games at each level of one track and pictures them as one series.
// A bad request returns 2, other failures 1.
int Sweep(const SweepOptions& o, std::ostream& out, std::ostream& err) {
    const int track = TrackIndex(o.track);
    if (track < 0 || o.start.size() != 4) {
        err << "zxsim: --sweep takes attack, defense, abduction or offline\n";
        return 2;
    }
    const fs::path dir = o.out;
    const std::string game = PrepareSimulation(dir, o.game, err);
    if (game.empty()) {
        return 1;
    }
    std::error_code ec;
    out << "zxsim: sweeping " << o.track << " over " << o.levels.size() << " levels, "
        << o.runsPerLevel << " runs each; the game's output goes to " << (dir / "game.log").string()
        << '\n';
    bool failed = false;
    long long played = 0;
    for (int level : o.levels) {
        // Only the swept track changes; the other three stay at their starting levels.
        std::vector<int> levels = o.start;
        levels[static_cast<size_t>(track)] = level;
        for (long long k = 0; k < o.runsPerLevel; ++k) {
            const fs::path save = dir / "save";
            // The last game's save goes first, so each run starts from the same profile, not from
            // what an earlier one earned. series.csv lies outside this folder and keeps growing.
            fs::remove_all(save, ec);
            std::string error;
            if (!WriteSweepProfile(save, levels, &error)) {
                err << "zxsim: " << error << '\n';
                return 1;
            }
            SimOptions one;
            one.runs = 1;
            // Each game gets its own seed: from seed 7 with two runs a level, the first level
            // plays 7 and 8, the second 9 and 10.
            one.seed = o.seed + played;
            one.skill = o.skill;
            one.out = o.out;
            const int status =
                RunChild(GameArguments(one, game), (dir / "game.log").string(), &error);
            ++played;
            // A game that cannot be started ends the sweep, while one that ends badly is only
            // noted and the next is played.
            if (status < 0) {
                err << "zxsim: " << error << '\n';
                return 1;
            }
            if (status != 0) {
                err << "zxsim: the game ended with status " << status << " at " << o.track
                    << " level " << level << "; see " << (dir / "game.log").string() << '\n';
                failed = true;
            }
        }
    }
    const Series series = LoadSeries((dir / "series.csv").string());
    const std::string title = "Zantorix balance: " + o.track + " swept, " +
                              std::to_string(o.runsPerLevel) + " runs a level, seed " +
                              std::to_string(o.seed);
    if (!WritePictures(series, dir, title, "", out, err)) {
        return 1;
    }
    // Each game is asked for one run, so fewer rows than games means some did not finish.
    if (series.rows.size() < static_cast<size_t>(played)) {
        err << "zxsim: " << series.rows.size() << " of " << played << " runs finished\n";
        failed = true;
    }
    return failed ? 1 : 0;
}

}  // namespace zxsim
