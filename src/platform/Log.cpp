/*
 * Sends log text through one process-wide state guarded by a mutex. Line and Notice lock it and
 * hand the text to Write, which counts it, then either stores it in the capture buffer or
 * considers it for the console, and last appends it to the copy file if one is open. A capture
 * therefore takes the place of the console but not of the copy file. The setters take the same
 * mutex, so a change falls between two lines and not inside one.
 */
#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace zx {
namespace {

struct LogState {
    std::mutex mutex;
    bool console = true;
    bool problemsOnly = false;
    bool capturing = false;
    std::vector<std::string> captured;
    std::ofstream copy;
    int64_t errors = 0;
    int64_t warnings = 0;
};

LogState& State() {
    // Never freed, for the same reason as the handle table: destructors that
    // run at exit may still log.
    static LogState* state = new LogState;
    return *state;
}

}  // namespace

namespace {

// The caller must hold the mutex. A line is counted by its prefix alone; notice only lets it past
// the problems-only filter, and cannot override a muted console.
void Write(LogState& s, std::string_view text, bool notice) {
    const bool error = text.starts_with("ERROR");
    const bool warning = text.starts_with("WARNING");
    if (error) {
        ++s.errors;
    } else if (warning) {
        ++s.warnings;
    }
    if (s.capturing) {
        s.captured.emplace_back(text);
    } else if (s.console && (!s.problemsOnly || error || warning || notice)) {
        std::cerr << text << '\n';
    }
    if (s.copy.is_open()) {
        s.copy << text << '\n';
        // Flushed line by line, so a crash of the process does not lose lines already written.
        s.copy.flush();
    }
}

}  // namespace

void Log::Line(std::string_view text) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    Write(s, text, false);
}

void Log::Notice(std::string_view text) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    Write(s, text, true);
}

void Log::SetConsoleProblemsOnly(bool problemsOnly) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().problemsOnly = problemsOnly;
}

int64_t Log::ErrorCount() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().errors;
}

int64_t Log::WarningCount() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().warnings;
}

void Log::ResetCounts() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().errors = 0;
    State().warnings = 0;
}

void Log::SetConsole(bool enabled) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().console = enabled;
}

bool Log::SetCopyFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Closed first, because opening a stream that already has a file open fails.
    if (s.copy.is_open()) {
        s.copy.close();
    }
    if (path.empty()) {
        return true;
    }
    s.copy.open(path, std::ios::out | std::ios::trunc);
    if (!s.copy.is_open()) {
        // Goes straight to the console: Line would try to lock the mutex this function already
        // holds.
        std::cerr << "Cannot open the log copy file " << path << '\n';
        return false;
    }
    return true;
}

void Log::BeginCapture() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().capturing = true;
    State().captured.clear();
}

std::vector<std::string> Log::EndCapture() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().capturing = false;
    // The result is built before the lock is released. BeginCapture clears whatever the move
    // leaves behind.
    return std::move(State().captured);
}

const std::vector<std::string>& Log::Captured() {
    return State().captured;
}

bool Log::CapturedContains(std::string_view fragment) {
    std::lock_guard<std::mutex> lock(State().mutex);
    for (const std::string& line : State().captured) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace zx
