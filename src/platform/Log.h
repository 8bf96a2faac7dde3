#pragma once
// The one log channel of the game. Every line goes to the console (unless
// muted), to an optional copy file and, while a test captures it, into a
// buffer the test can read. Lines that begin "ERROR: " or "WARNING: " are
// counted so the run report can say how many there were.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zx {

class Log {
public:
    /// Writes one line. Safe to call from any thread.
    static void Line(std::string_view text);

    /// Counts since start (or since ResetCounts).
    static int64_t ErrorCount();
    static int64_t WarningCount();
    static void ResetCounts();

    /// Console output on or off (headless soak runs and tests keep it quiet).
    static void SetConsole(bool enabled);
    /// With problems only, the console shows just the lines that begin "ERROR"
    /// or "WARNING" (and those written with Notice); every line still goes to
    /// the copy file and the captures.
    static void SetConsoleProblemsOnly(bool problemsOnly);
    /// A line for the player's terminal whatever the filter (one at start: where
    /// the game saves), and in the log like any other line.
    static void Notice(std::string_view text);
    /// Also append every line to this file; empty closes the copy.
    /// Returns false (and says why on the console) when the file cannot be opened.
    static bool SetCopyFile(const std::string& path);

    /// While capturing, lines are kept in a buffer instead of printed.
    static void BeginCapture();
    static std::vector<std::string> EndCapture();
    static const std::vector<std::string>& Captured();
    /// True when some captured line contains `fragment`.
    static bool CapturedContains(std::string_view fragment);
};

}  // namespace zx
