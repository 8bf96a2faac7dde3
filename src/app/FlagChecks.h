#pragma once
// Checks of command-line values (CLI11 validators: they see the text as
// typed, before it is converted). Each refusal names the flag's expectation
// and the value given, and never prints a bound nobody can read.
//
// The rules every flag follows (kNumbersHelp says them in --help):
// - numbers are read one way: decimal digits, a fraction after a point where
//   the flag takes one; no sign, no exponent, no 0x, no blanks;
// - a value never starts with "--": "--save-dir --headless" is a forgotten
//   folder, not a folder called "--headless" (RefuseFlagsAsValues).

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace zxflags {

/// What --help says about every flag's numbers and values.
inline constexpr const char* kNumbersHelp =
    "Numbers are written in decimal digits (42, 0.75): no sign, exponent, 0x or blanks.\n"
    "A value never starts with --: a flag's value cannot be another flag.";

/// The text is decimal digits only (at least one).
inline bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// A date and time written YYYY-MM-DDTHH:MM:SS, every field its digits only
/// (the ranges are the caller's to check).
inline bool IsDateTime(std::string_view text) {
    constexpr std::string_view kShape = "0000-00-00T00:00:00";
    if (text.size() != kShape.size()) {
        return false;
    }
    for (size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] == '0' ? !IsDigits(text.substr(i, 1)) : text[i] != kShape[i]) {
            return false;
        }
    }
    return true;
}

/// A whole number written in decimal digits; nothing when the text is not one or
/// does not fit (`tooLarge` then says which).
inline std::optional<int64_t> ParseWholeNumber(std::string_view text, bool* tooLarge = nullptr) {
    if (tooLarge != nullptr) {
        *tooLarge = false;
    }
    if (!IsDigits(text)) {
        return std::nullopt;
    }
    int64_t value = 0;
    const auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range && tooLarge != nullptr) {
        *tooLarge = true;
    }
    if (ec != std::errc() || at != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

/// A number written in decimal digits with an optional fraction after a point
/// ("1", "0.75", ".5"); nothing otherwise.
inline std::optional<double> ParseDecimal(std::string_view text) {
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || (!whole.empty() && !IsDigits(whole)) ||
        (point != std::string_view::npos && !IsDigits(fraction))) {
        return std::nullopt;
    }
    // Digit by digit: the same in every locale and every standard library.
    double value = 0.0;
    for (char c : whole) {
        value = value * 10.0 + (c - '0');
    }
    double scale = 1.0;
    for (char c : fraction) {
        scale /= 10.0;
        value += (c - '0') * scale;
    }
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

/// Why a value that is another flag is refused; empty for any other value.
inline std::string FlagAsValue(const std::string& text) {
    return text.starts_with("--")
               ? "needs a value, not the flag " + text + " (a value never starts with --)"
               : std::string();
}

/// A whole number from `lo` to `hi`. Written "from lo up" when `hi` is the
/// largest 64-bit value.
inline CLI::Validator WholeNumber(int64_t lo, int64_t hi = std::numeric_limits<int64_t>::max()) {
    const std::string expected =
        hi == std::numeric_limits<int64_t>::max()
            ? "a whole number of " + std::to_string(lo) + " or more"
            : "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, expected](std::string& text) -> std::string {
            if (const std::string flag = FlagAsValue(text); !flag.empty()) {
                return flag;
            }
            bool tooLarge = false;
            const std::optional<int64_t> value = ParseWholeNumber(text, &tooLarge);
            if (tooLarge) {
                return "takes " + expected + "; " + text + " is far too large";
            }
            if (!value) {
                if (text.starts_with("-") && IsDigits(std::string_view(text).substr(1))) {
                    return "takes " + expected + ", not " + text;
                }
                return "takes " + expected + " in decimal digits, not \"" + text + "\"";
            }
            if (*value < lo || *value > hi) {
                return "takes " + expected + ", not " + text;
            }
            return {};
        },
        expected);
}

/// A number from `lo` to `hi` in decimal digits (not "nan", "inf", "1e-1" or "0x1p-1").
inline CLI::Validator NumberIn(double lo, double hi, const std::string& expected) {
    return CLI::Validator(
        [lo, hi, expected](std::string& text) -> std::string {
            if (const std::string flag = FlagAsValue(text); !flag.empty()) {
                return flag;
            }
            const std::optional<double> value = ParseDecimal(text);
            if (!value || *value < lo || *value > hi) {
                return "takes " + expected + " in decimal digits, not \"" + text + "\"";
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

/// Refuses a value that starts with "--" for every flag of `app` that takes one.
/// Call it after the last flag is added, so flags added later get it too.
inline void RefuseFlagsAsValues(CLI::App& app) {
    for (CLI::Option* option : app.get_options()) {
        if (option->get_type_size_max() <= 0) {
            continue;  // a switch such as --headless takes no value
        }
        option->check(CLI::Validator(FlagAsValue, "a value"));
    }
}

}  // namespace zxflags
