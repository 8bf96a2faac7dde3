#pragma once
// Runs the game's executable as a child process and collects what it said.

#include <string>
#include <vector>

namespace zxtest {

struct ProcessResult {
    int status = -1;     ///< exit status, or -1 when it did not exit normally
    std::string output;  ///< standard output and error together
};

/// Runs the game built next to the tests with these arguments.
ProcessResult RunGame(const std::vector<std::string>& args);
/// Reads a whole text file ("" when missing).
std::string ReadText(const std::string& path);

}  // namespace zxtest
