#pragma once
// Reads a run series (the CSV the game appends with --series). Faults are
// reported by line and skipped; every good row is kept.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zxsim {

struct Series {
    std::vector<std::string> columns;  ///< from the header line, in order
    /// One entry per good row, one value per column; an empty field reads as none.
    /// A word column (kWordColumns) reads as none here and keeps its text in `words`.
    std::vector<std::vector<std::optional<double>>> rows;
    /// The fields of the word columns, one entry per good row ("" elsewhere).
    std::vector<std::vector<std::string>> words;
    /// "line N: ..." for every line that was skipped or looked wrong.
    std::vector<std::string> problems;
    /// The run column does not go up from row to row (sessions appended one
    /// after another): plots then use the row's position instead.
    bool runsRestart = false;

    /// Index of a column by name, or none.
    std::optional<size_t> Column(const std::string& name) const;
    /// The values of a column for every row (none where the field was empty
    /// or the column is missing).
    std::vector<std::optional<double>> Values(const std::string& name) const;
    /// The texts of a word column for every row ("" where empty or missing).
    std::vector<std::string> Words(const std::string& name) const;
    /// The x position of every row: its run number, or 1, 2, ... when the
    /// numbers restart.
    std::vector<double> RunAxis() const;
};

/// Columns that hold a word rather than a number.
inline constexpr const char* kWordColumns[] = {"end_reason"};

Series ParseSeries(const std::string& text);
/// Reads and parses a file; an unreadable file is one problem and no rows.
Series LoadSeries(const std::string& path);

}  // namespace zxsim
