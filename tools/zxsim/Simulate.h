#pragma once
// The simulator's two jobs: play a series with the game in a child process and
// picture it, or picture a series that already exists.

#include <iosfwd>
#include <string>
#include <vector>

namespace zxsim {

struct SimOptions {
    long long runs = 10;
    long long seed = 1;
    /// The game quits after this many frames even if runs are missing (a
    /// driver that got stuck); 0 = the default of 5 minutes of play per run.
    long long maxFrames = 0;
    std::string skill;  ///< passed to --autoplay-skill as given; empty leaves the game's default
    std::string out;    ///< output folder
    std::string game;   ///< the game's executable; empty finds the one built with this tool
};

constexpr long long kFramesPerRunCap = 5 * 60 * 60;

/// A sweep: runs from a fixed profile, one level of one track at a time, so the
/// effect of that track is read with everything else held still.
struct SweepOptions {
    /// "attack", "defense", "abduction" or "offline": the track that is swept.
    std::string track;
    /// The levels (from 0) the swept track is set to in turn.
    std::vector<int> levels;
    /// The levels of the four tracks (attack, defense, abduction, offline)
    /// for every run; the swept one is replaced by each of `levels`.
    std::vector<int> start{0, 0, 0, 0};
    long long runsPerLevel = 10;
    long long seed = 1;
    std::string skill;
    std::string out;
    std::string game;
};

/// The default levels of a sweep: dense at the start, every track to its top.
std::vector<int> DefaultSweepLevels();
/// Index of a track name (attack 0 .. offline 3), or -1.
int TrackIndex(const std::string& name);

/// Plays every level's runs, each in a new process from a new profile with no
/// money and the tutorial done (so nothing is bought between the levels), and
/// writes series.csv, table.md and progression.svg. Exit status as Simulate.
int Sweep(const SweepOptions& opts, std::ostream& out, std::ostream& err);

/// The game's command line for a simulation into `opts.out`.
std::vector<std::string> GameArguments(const SimOptions& opts, const std::string& game);

/// Runs `argv` (no shell) with its output appended to `logPath`. Returns the
/// exit status, 128 + N when signal N ended it, or -1 with `error` set when it
/// could not be started.
int RunChild(const std::vector<std::string>& argv, const std::string& logPath, std::string* error);

/// The game next to this tool or where the build put it; "" when none is found.
std::string FindGame();

/// Plays the series and writes table.md and progression.svg. Exit status: 0,
/// or 1 when the game failed or left no usable series (whatever it left is
/// still pictured).
int Simulate(const SimOptions& opts, std::ostream& out, std::ostream& err);
/// Pictures an existing series into `outDir`. 0, or 1 when nothing could be read.
int PlotExisting(const std::string& csvPath, const std::string& outDir, std::ostream& out,
                 std::ostream& err);

}  // namespace zxsim
