#pragma once
// The balance read by level: how long the shield lasts at each DEFENSE level
// and how quickly the hold fills at each ABDUCTION level, summed over the runs
// of a series that were flown at that level.

#include <string>

#include "SeriesCsv.h"

namespace zxsim {

/// One row per DEFENSE level (the series' "speed" column) that some run was
/// flown at. Columns: level, runs, shield_runs (ended "shield"), shield_share
/// and low_share (percent: of all runs, and of the shield-ended runs that
/// showed "SHIELD LOW" first), hits_mean (shots taken per run) and
/// shots_to_empty (mean shots the shield took in the runs it emptied in).
/// Empty where a column has no run to average.
Series ShieldByDefense(const Series& series);

/// One row per ABDUCTION level (the "skipping" column). Columns: level, runs,
/// full_share (percent of runs that ended "full"), fill_mean and fill_max
/// (flight seconds of those runs), empty_mean and empty_max (the longest stretch
/// of a flight with nothing to abduct ahead).
Series HoldByAbduction(const Series& series);

/// Both tables in Markdown, with a line saying what they mean.
std::string RenderBalanceTables(const Series& series);

}  // namespace zxsim
