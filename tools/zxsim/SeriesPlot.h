#pragma once
// Pictures of a run series: a Markdown table and an SVG of the economy's
// progression (money, track levels, best score and run length per run).

#include <string>

#include "SeriesCsv.h"

namespace zxsim {

/// The SVG: four panels, each with its axes, ticks and labels, and one
/// polyline (data-series="COLUMN") per plotted column.
std::string RenderSvg(const Series& series, const std::string& title);
/// A readable table of every row, with the series' problems listed under it.
std::string RenderTable(const Series& series, const std::string& title);

/// "12,345" for whole numbers, a short decimal otherwise.
std::string FormatCell(double value);
/// Tick label: "1.5M", "20K", "750", "0.25".
std::string FormatTick(double value, double step);

}  // namespace zxsim
