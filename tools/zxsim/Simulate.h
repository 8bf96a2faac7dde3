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
