/*
 * Turns a parsed series of runs into two per-level tables and prints them as Markdown. Both table
 * builders take the same path: they read the columns they need as vectors with one entry per row,
 * let ByLevel collect the row numbers of each level, gather counts and sums over those rows, and
 * hand one line per level to AddRow. The tables are themselves Series. A missing value stays an
 * empty optional from input to printed cell, so it is never mistaken for zero.
 */
#include "Balance.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "SeriesPlot.h"

namespace zxsim {

namespace {

/// Running sums of one quantity.
struct Sum {
    double total = 0.0;
    double most = 0.0;
    int count = 0;
    void Add(double v) {
        // The first value replaces the starting 0, so the maximum is right even when every value
        // is negative: -5 then -3 gives -3, not 0.
        most = count == 0 ? v : std::max(most, v);
        total += v;
        ++count;
    }
    std::optional<double> Mean() const {
        if (count == 0) {
            return std::nullopt;
        }
        return total / count;
    }
    std::optional<double> Max() const {
        if (count == 0) {
            return std::nullopt;
        }
        return most;
    }
};

// Empty when `whole` is 0, so a share of no runs prints as a blank cell. Starting with 100.0 keeps
// the division in floating point: 1 of 3 gives 33.33 after rounding, not 33.
std::optional<double> Percent(int part, int whole) {
    if (whole == 0) {
        return std::nullopt;
    }
    return 100.0 * part / whole;
}

/// Rounded to two decimals, so a table cell reads as it is plotted.
std::optional<double> Round2(std::optional<double> v) {
    if (!v) {
        return v;
    }
    return std::round(*v * 100.0) / 100.0;
}

Series MakeTable(std::vector<std::string> columns) {
    Series table;
    table.columns = std::move(columns);
    return table;
}

// The row must have one cell per table column, in column order; nothing here checks it.
void AddRow(Series& table, std::vector<std::optional<double>> row) {
    for (auto& v : row) {
        v = Round2(v);
    }
    table.rows.push_back(std::move(row));
    // A row of empty strings keeps `words` as long as `rows`, since Series pairs the two by index.
    table.words.emplace_back(table.columns.size());
}

/// The series' rows grouped by the whole value of `levelColumn`, in level order.
std::map<int, std::vector<size_t>> ByLevel(const Series& series, const char* levelColumn) {
    std::map<int, std::vector<size_t>> groups;
    const auto levels = series.Values(levelColumn);
    for (size_t i = 0; i < levels.size(); ++i) {
        // Rows without a level belong to no group, so they count in no table line. The cast drops
        // the fraction: 2.9 lands in level 2.
        if (levels[i]) {
            groups[static_cast<int>(*levels[i])].push_back(i);
        }
    }
    return groups;
}

void WriteMarkdown(std::ostringstream& md, const Series& table) {
    md << "|";
    for (const auto& c : table.columns) {
        md << " " << c << " |";
    }
    md << "\n|";
    // The colon at the right end of each dash run makes Markdown align the numbers to the right.
    for (size_t i = 0; i < table.columns.size(); ++i) {
        md << "---:|";
    }
    md << "\n";
    for (const auto& row : table.rows) {
        md << "|";
        for (const auto& v : row) {
            md << " " << (v ? FormatCell(*v) : "") << " |";
        }
        md << "\n";
    }
}

}  // namespace

Series ShieldByDefense(const Series& series) {
    Series table = MakeTable({"level", "runs", "shield_runs", "shield_share", "low_share",
                              "hits_mean", "shots_to_empty"});
    const auto ends = series.Words("end_reason");
    const auto hits = series.Values("shield_hits");
    const auto low = series.Values("shield_low");
    for (const auto& [level, rows] : ByLevel(series, "speed")) {
        int shieldEnds = 0;
        int lowFirst = 0;
        Sum perRun;
        Sum toEmpty;
        for (size_t i : rows) {
            // Every run with a hit count goes into hits_mean, however it ended, so this comes
            // before the check that skips runs not ended by the shield.
            if (hits[i]) {
                perRun.Add(*hits[i]);
            }
            if (ends[i] != "shield") {
                continue;
            }
            ++shieldEnds;
            // An empty cell compares unequal to 1.0, so a run without this value counts as one
            // that gave no warning.
            lowFirst += low[i] == 1.0 ? 1 : 0;
            if (hits[i]) {
                toEmpty.Add(*hits[i]);
            }
        }
        const int runs = static_cast<int>(rows.size());
        // With four runs at a level, two ended by the shield and one of those warned first, both
        // shares are 50: the first is 2 of 4, the second 1 of 2.
        AddRow(table, {level, runs, shieldEnds, Percent(shieldEnds, runs),
                       Percent(lowFirst, shieldEnds), perRun.Mean(), toEmpty.Mean()});
    }
    return table;
}

Series HoldByAbduction(const Series& series) {
    Series table = MakeTable(
        {"level", "runs", "full_share", "fill_mean", "fill_max", "empty_mean", "empty_max"});
    const auto ends = series.Words("end_reason");
    const auto flight = series.Values("flight_seconds");
    const auto empty = series.Values("longest_empty_seconds");
    for (const auto& [level, rows] : ByLevel(series, "skipping")) {
        int full = 0;
        Sum fill;
        Sum emptiest;
        for (size_t i : rows) {
            // The empty stretch is taken from every run that recorded it, not just the full ones,
            // so its mean can rest on other runs than fill_mean does.
            if (empty[i]) {
                emptiest.Add(*empty[i]);
            }
            if (ends[i] == "full") {
                // A full run without flight seconds still counts in full_share but adds nothing to
                // the fill times.
                ++full;
                if (flight[i]) {
                    fill.Add(*flight[i]);
                }
            }
        }
        const int runs = static_cast<int>(rows.size());
        AddRow(table, {level, runs, Percent(full, runs), fill.Mean(), fill.Max(), emptiest.Mean(),
                       emptiest.Max()});
    }
    return table;
}

std::string RenderBalanceTables(const Series& series) {
    std::ostringstream md;
    md << "## Shield by DEFENSE level\n\n"
          "Runs flown at each DEFENSE level (from 0): how many ended with the shield empty "
          "(shield_share, percent), how many of those showed SHIELD LOW first (low_share, "
          "percent), the hostile shots the shield took per run (hits_mean) and in the runs it "
          "emptied in (shots_to_empty).\n\n";
    WriteMarkdown(md, ShieldByDefense(series));
    md << "\n## Hold by ABDUCTION level\n\n"
          "Runs flown at each ABDUCTION level (from 0): the share that filled the hold "
          "(full_share, percent), the flight seconds those took (fill_mean, fill_max), and the "
          "longest stretch of a flight with nothing to abduct ahead (empty_mean, empty_max, "
          "seconds; only where a driver watched the ground).\n\n";
    WriteMarkdown(md, HoldByAbduction(series));
    return md.str();
}

}  // namespace zxsim
