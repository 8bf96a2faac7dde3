#pragma once
// Checks of command-line values (CLI11 validators: they see the text as
// typed, before it is converted). Each refusal names the flag's expectation
// and the value given, and never prints a bound nobody can read.

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace zxflags {

/// A whole number from `lo` to `hi`. Written "from lo up" when `hi` is the
/// largest 64-bit value.
inline CLI::Validator WholeNumber(int64_t lo, int64_t hi = std::numeric_limits<int64_t>::max()) {
    const std::string expected =
        hi == std::numeric_limits<int64_t>::max()
            ? "a whole number of " + std::to_string(lo) + " or more"
            : "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, expected](std::string& text) -> std::string {
            int64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [at, ec] = std::from_chars(text.data(), end, value);
            if (ec == std::errc::result_out_of_range) {
                return "takes " + expected + "; " + text + " is far too large";
            }
            if (ec != std::errc() || at != end || text.empty()) {
                return "takes " + expected + ", not \"" + text + "\"";
            }
            if (value < lo || value > hi) {
                return "takes " + expected + ", not " + text;
            }
            return {};
        },
        expected);
}

/// A finite number from `lo` to `hi` (not "nan", not "inf").
inline CLI::Validator NumberIn(double lo, double hi, const std::string& expected) {
    return CLI::Validator(
        [lo, hi, expected](std::string& text) -> std::string {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) ||
                value < lo || value > hi) {
                return "takes " + expected + ", not \"" + text + "\"";
            }
            return {};
        },
        expected);
}

/// A name that is not empty: an empty folder or file name would quietly mean
/// "the default" or "none".
inline CLI::Validator NotEmpty(const std::string& what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            return text.empty() ? "needs " + what + ", not an empty name" : std::string();
        },
        what);
}

}  // namespace zxflags
