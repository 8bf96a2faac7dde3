#pragma once
// Runs programs (above all the game built next to the tests) as child
// processes, without a shell, and collects what they said.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Image.h"

namespace zxtest {

class TempDir;

struct ProcessResult {
    int status = -1;     ///< exit status, or -1 when it did not exit normally
    std::string output;  ///< standard output and error together
};

/// Changes to the environment the child inherits.
struct ChildEnv {
    std::vector<std::pair<std::string, std::string>> set;
    std::vector<std::string> unset = {};
    /// Runs in the child between fork and exec (limits, another user, memory
    /// the program inherits): system calls only, nothing that allocates.
    std::function<void()> inChild = {};
};

/// Runs argv[0] (a path, or a name looked up on PATH) with these arguments.
/// A program that cannot be started reports status 127 and says why.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ChildEnv& env = {});

/// Starts argv[0] in the background with its standard output and error going to
/// the file `log`; the child's id, or -1 when it could not be started.
int StartProcess(const std::vector<std::string>& argv, const std::string& log,
                 const ChildEnv& env = {});
/// Waits for a child StartProcess began, at most `seconds` (then it is killed).
/// Its exit status, or -1 when it did not exit by itself.
int WaitProcess(int pid, double seconds);

/// Runs the game built next to the tests with these arguments.
ProcessResult RunGame(const std::vector<std::string>& args);

/// Runs the game with its caches and settings (XDG_*) and its save folder
/// ("save") inside `dir`, so it touches nothing of the user's.
ProcessResult RunGameIn(const TempDir& dir, const std::vector<std::string>& args,
                        ChildEnv env = {});

/// The game said it could not get an OpenGL ES context (status 2).
bool NoGlContext(const ProcessResult& r);

struct Screenshot {
    ProcessResult run;
    bool noGl = false;  ///< no GL context here: the caller skips
    bool loaded = false;
    zx::Image image;
    std::string error;  ///< why the picture could not be read
};

/// Runs the game offscreen in `dir` (RunGameIn) with `args`, which name the
/// screenshot `png`, and reads the picture when the game ended well.
Screenshot ShootGame(const TempDir& dir, const std::vector<std::string>& args,
                     const std::string& png, ChildEnv env = {});

/// Reads a whole text file ("" when missing).
std::string ReadText(const std::string& path);

}  // namespace zxtest
