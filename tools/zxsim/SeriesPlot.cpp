/*
 * Turns a parsed run series into two texts: an SVG page of line charts and a Markdown table. For
 * the SVG, RenderSvg derives two further tables by level from the series, walks a fixed list of
 * panels, and hands DrawPanel the table, the x positions and the page corner that belong to the
 * panel. DrawPanel finds the data range, lets MakeAxis round it out to even ticks, and maps values
 * to page units through that axis. RenderTable works straight from the rows and shares only the
 * number formatting. Nothing is written to disk here; both texts go back to the caller as strings.
 */
#include "SeriesPlot.h"

#include "Balance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

namespace zxsim {

namespace {

// One plotted column. The name is looked up through Series::Values, so a column the series lacks
// yields no points instead of an error. DrawPanel escapes the label but writes column and colour
// as they stand, so those two must stay free of markup characters.
struct Line {
    const char* column;
    const char* label;
    const char* colour;
};

/// What a panel's x axis counts.
enum class Source {
    Runs,       ///< the series' own rows, by run
    Defense,    ///< the shield table, by DEFENSE level
    Abduction,  ///< the hold table, by ABDUCTION level
};

// One chart. Panels() fills this by position, so reordering or inserting members shifts the
// meaning of its entries.
struct Panel {
    const char* title;
    const char* yLabel;
    // Drawn in this order, later lines over earlier ones; the first also carries the rings.
    std::vector<Line> lines;
    /// Rows where this column is 1 get a ring on the first line (none: no rings).
    const char* markColumn = nullptr;
    // Legend text for the rings. It is tested apart from markColumn, so set both or neither.
    const char* markLabel = nullptr;
    Source source = Source::Runs;
};

// The order here is the page order: even indexes go to the left column, odd ones to the right. The
// list is built once, on the first call. A ninth panel would start a fifth row and needs a larger
// kPanelRows.
const std::vector<Panel>& Panels() {
    static const std::vector<Panel> panels = {
        {"Money",
         "money",
         {{"money", "balance after collecting", "#1f5fa8"},
          {"earnings", "paid for the run", "#e07b10"}},
         "target_reached",
         "target reached (bonus)"},
        {"Track levels",
         "level (from 0)",
         {{"strength", "attack", "#c62828"},
          {"speed", "defense", "#2e7d32"},
          {"skipping", "abduction", "#6a3fb5"},
          {"offline", "offline", "#e07b10"},
          {"target_level", "target", "#555555"}}},
        {"Best score", "score", {{"best_score", "best score", "#1f5fa8"}}},
        {"Run length", "seconds", {{"seconds", "seconds from start to collect", "#2e7d32"}}},
        {"Shield by DEFENSE level",
         "shots",
         {{"hits_mean", "shots taken per run", "#1f5fa8"},
          {"shots_to_empty", "shots that emptied it", "#c62828"}},
         nullptr,
         nullptr,
         Source::Defense},
        {"Run ends by DEFENSE level",
         "percent",
         {{"shield_share", "runs ended shield empty", "#c62828"},
          {"low_share", "of those, SHIELD LOW first", "#e07b10"}},
         nullptr,
         nullptr,
         Source::Defense},
        {"Hold by ABDUCTION level",
         "seconds",
         {{"fill_mean", "flight to a full hold (mean)", "#2e7d32"},
          {"fill_max", "(longest)", "#6a3fb5"}},
         nullptr,
         nullptr,
         Source::Abduction},
        {"Empty ground by ABDUCTION level",
         "seconds",
         {{"empty_mean", "longest empty stretch (mean)", "#1f5fa8"},
          {"empty_max", "(longest)", "#c62828"}},
         nullptr,
         nullptr,
         Source::Abduction},
    };
    return panels;
}

// Two panels fill this width: 13 + 580 + 14 + 580 = 1187, which leaves the same 13 on the right as
// on the left.
constexpr double kWidth = 1200;
// Eight panels in two columns. This is not computed from the list, so it has to change with it.
constexpr double kPanelRows = 4;
constexpr double kPanelW = 580;
constexpr double kPanelH = 400;
// The margins leave a plot area of 476 by 280 inside a panel. The top one holds title and legend,
// the left one the tick labels and the rotated y label.
constexpr double kMarginLeft = 86;
constexpr double kMarginRight = 18;
constexpr double kMarginTop = 64;
constexpr double kMarginBottom = 56;
// The 84 is the heading strip and must match the 84 in RenderSvg's row positions. With four rows
// the page is 84 + 4 * 412 = 1732 high.
constexpr double kHeight = 84 + kPanelRows * (kPanelH + 12);

// Replaces character by character, so the ampersand of an inserted entity is not escaped again.
// Apostrophes pass through, which is fine only while attributes are written in double quotes.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A coordinate with one decimal, which keeps long polylines compact at a tenth of a unit.
std::string Num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

/// 1, 2 or 5 times a power of ten, near range / target.
double NiceStep(double range, int target, bool whole) {
    // The range must be above zero because its logarithm is taken next; MakeAxis sees to that.
    // Example: range 1200 with target 5 gives raw 240 and power 100; 200 is too small, so the step
    // becomes 500.
    const double raw = range / std::max(target, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // Stands if rounding in the logarithm leaves even ten times the power just below raw.
    double step = power * 10;
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (power * m >= raw) {
            step = power * m;
            break;
        }
    }
    // Whole-number data gets no fractional ticks: a step of 0.2 or 0.5 becomes 1.
    return whole ? std::max(1.0, std::round(step)) : step;
}

// The visible range and tick distance; after MakeAxis both ends are multiples of the step.
struct Axis {
    double lo = 0, hi = 1, step = 1;
};

// Widens a data range outwards to multiples of a nice step. Runs 1 to 120 without fromZero: the
// range 119 gives step 50, so the axis runs from 0 to 150.
Axis MakeAxis(double lo, double hi, bool whole, bool fromZero) {
    // Negative data keeps its own lower end, since starting at zero would cut it off.
    if (fromZero && lo >= 0) {
        lo = 0;
    }
    // A flat or empty range gets a height of one, because a zero range would break the logarithm
    // in NiceStep and the division in DrawPanel's mappings.
    if (hi <= lo) {
        hi = lo + 1;
    }
    Axis a;
    a.step = NiceStep(hi - lo, 5, whole);
    a.lo = std::floor(lo / a.step) * a.step;
    a.hi = std::ceil(hi / a.step) * a.step;
    if (a.hi <= a.lo) {
        a.hi = a.lo + a.step;
    }
    return a;
}

std::string WithSeparators(long long v) {
    const bool negative = v < 0;
    // Negating after the cast to unsigned also gives the right magnitude for the smallest long
    // long, whose positive counterpart does not fit the signed type.
    std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(v)
                                                 : static_cast<unsigned long long>(v));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 1234567 that is at
        // index 1 (six left) and index 4 (three left), giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// Draws one panel with its top left corner at px, py. xs needs one entry per row of the series,
// because points pair values[i] with xs[i]. SVG paints in document order, so frame and grid are
// written before the lines and the rings last.
void DrawPanel(std::ostringstream& svg, const Panel& panel, const Series& series,
               const std::vector<double>& xs, const std::string& xLabel, double px, double py) {
    const double left = px + kMarginLeft;
    const double right = px + kPanelW - kMarginRight;
    const double top = py + kMarginTop;
    const double bottom = py + kPanelH - kMarginBottom;

    svg << "<g class=\"panel\" data-panel=\"" << Escape(panel.title) << "\">\n";
    svg << "<rect x=\"" << Num(px) << "\" y=\"" << Num(py) << "\" width=\"" << Num(kPanelW)
        << "\" height=\"" << Num(kPanelH) << "\" fill=\"#ffffff\" stroke=\"#d0d0d0\"/>\n";
    svg << "<text class=\"title\" x=\"" << Num(px + 14) << "\" y=\"" << Num(py + 26)
        << "\" font-size=\"18\" font-weight=\"bold\">" << Escape(panel.title) << "</text>\n";

    // Legend on the line under the title.
    double lx = px + 14;
    for (const Line& line : panel.lines) {
        svg << "<line x1=\"" << Num(lx) << "\" y1=\"" << Num(py + 44) << "\" x2=\"" << Num(lx + 22)
            << "\" y2=\"" << Num(py + 44) << "\" stroke=\"" << line.colour
            << "\" stroke-width=\"3\"/>\n";
        svg << "<text x=\"" << Num(lx + 28) << "\" y=\"" << Num(py + 49) << "\" font-size=\"13\">"
            << Escape(line.label) << "</text>\n";
        // The text width is estimated at 7.2 units per byte, as nothing here measures fonts.
        // "attack" moves the next legend entry by 40 + 6 * 7.2 = 83.2.
        lx += 40 + 7.2 * static_cast<double>(std::string(line.label).size());
    }
    if (panel.markLabel != nullptr) {
        svg << "<circle cx=\"" << Num(lx + 8) << "\" cy=\"" << Num(py + 44)
            << "\" r=\"5\" fill=\"none\" stroke=\"#c62828\" stroke-width=\"2\"/>\n";
        svg << "<text x=\"" << Num(lx + 18) << "\" y=\"" << Num(py + 49) << "\" font-size=\"13\">"
            << Escape(panel.markLabel) << "</text>\n";
    }

    // All lines of a panel share one y scale, so the range covers every column. A single
    // fractional value is enough to allow fractional ticks.
    double ylo = 0, yhi = 0;
    bool any = false;
    bool whole = true;
    for (const Line& line : panel.lines) {
        for (const auto& v : series.Values(line.column)) {
            if (v) {
                ylo = any ? std::min(ylo, *v) : *v;
                yhi = any ? std::max(yhi, *v) : *v;
                whole = whole && std::floor(*v) == *v;
                any = true;
            }
        }
    }
    // An empty series has no smallest element to dereference, so it gets the range 0 to 1.
    double xlo = xs.empty() ? 0 : *std::min_element(xs.begin(), xs.end());
    double xhi = xs.empty() ? 1 : *std::max_element(xs.begin(), xs.end());
    // One run alone is centred: run 5 gives an axis from 4 to 6.
    if (xhi <= xlo) {
        xlo -= 1;
        xhi += 1;
    }
    // Runs and levels are counted, so x ticks are whole; x need not start at zero, while y does
    // unless a value is negative.
    const Axis xa = MakeAxis(xlo, xhi, true, false);
    const Axis ya = MakeAxis(ylo, yhi, whole, true);
    auto X = [&](double v) { return left + (v - xa.lo) / (xa.hi - xa.lo) * (right - left); };
    // SVG's y grows downwards, so larger values are subtracted from the bottom edge.
    auto Y = [&](double v) { return bottom - (v - ya.lo) / (ya.hi - ya.lo) * (bottom - top); };

    // Grid and ticks.
    svg << "<g class=\"y-axis\" font-size=\"12\" text-anchor=\"end\">\n";
    // Adding the step again and again gathers rounding error; the half step of slack keeps the
    // last tick from being dropped.
    for (double t = ya.lo; t <= ya.hi + ya.step * 0.5; t += ya.step) {
        svg << "<line x1=\"" << Num(left) << "\" y1=\"" << Num(Y(t)) << "\" x2=\"" << Num(right)
            << "\" y2=\"" << Num(Y(t)) << "\" stroke=\"#ececec\"/>\n";
        svg << "<line x1=\"" << Num(left - 5) << "\" y1=\"" << Num(Y(t)) << "\" x2=\"" << Num(left)
            << "\" y2=\"" << Num(Y(t)) << "\" stroke=\"#333333\"/>\n";
        svg << "<text class=\"tick\" x=\"" << Num(left - 8) << "\" y=\"" << Num(Y(t) + 4) << "\">"
            << FormatTick(t, ya.step) << "</text>\n";
    }
    svg << "</g>\n<g class=\"x-axis\" font-size=\"12\" text-anchor=\"middle\">\n";
    for (double t = xa.lo; t <= xa.hi + xa.step * 0.5; t += xa.step) {
        svg << "<line x1=\"" << Num(X(t)) << "\" y1=\"" << Num(bottom) << "\" x2=\"" << Num(X(t))
            << "\" y2=\"" << Num(bottom + 5) << "\" stroke=\"#333333\"/>\n";
        svg << "<text class=\"tick\" x=\"" << Num(X(t)) << "\" y=\"" << Num(bottom + 19) << "\">"
            << FormatTick(t, xa.step) << "</text>\n";
    }
    svg << "</g>\n";
    svg << "<line x1=\"" << Num(left) << "\" y1=\"" << Num(bottom) << "\" x2=\"" << Num(right)
        << "\" y2=\"" << Num(bottom) << "\" stroke=\"#333333\"/>\n";
    svg << "<line x1=\"" << Num(left) << "\" y1=\"" << Num(top) << "\" x2=\"" << Num(left)
        << "\" y2=\"" << Num(bottom) << "\" stroke=\"#333333\"/>\n";
    svg << "<text class=\"axis-label\" x=\"" << Num((left + right) / 2) << "\" y=\""
        << Num(bottom + 42) << "\" font-size=\"14\" text-anchor=\"middle\">" << Escape(xLabel)
        << "</text>\n";
    svg << "<text class=\"axis-label\" transform=\"translate(" << Num(px + 20) << ","
        << Num((top + bottom) / 2) << ") rotate(-90)\" font-size=\"14\" text-anchor=\"middle\">"
        << Escape(panel.yLabel) << "</text>\n";

    // Comes after the axes, so a panel without values still shows its frame and a scale from 0 to
    // 1.
    if (!any) {
        svg << "<text x=\"" << Num((left + right) / 2) << "\" y=\"" << Num((top + bottom) / 2)
            << "\" font-size=\"16\" fill=\"#888888\" text-anchor=\"middle\">no data</text>\n";
    }
    for (const Line& line : panel.lines) {
        const auto values = series.Values(line.column);
        std::ostringstream points;
        size_t count = 0;
        // Empty fields are left out, so the polyline runs straight from the last value before a
        // gap to the first one after it.
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i]) {
                points << (count++ > 0 ? " " : "") << Num(X(xs[i])) << "," << Num(Y(*values[i]));
            }
        }
        // A missing or wholly empty column draws nothing, though its legend entry is already
        // written.
        if (count == 0) {
            continue;
        }
        svg << "<polyline class=\"series\" data-series=\"" << line.column << "\" points=\""
            << points.str() << "\" fill=\"none\" stroke=\"" << line.colour
            << "\" stroke-width=\"2.2\" stroke-linejoin=\"round\" stroke-opacity=\"0.85\"/>\n";
        // Dots keep short series and single runs visible.
        if (count <= 40) {
            for (size_t i = 0; i < values.size(); ++i) {
                if (values[i]) {
                    svg << "<circle cx=\"" << Num(X(xs[i])) << "\" cy=\"" << Num(Y(*values[i]))
                        << "\" r=\"3\" fill=\"" << line.colour << "\"/>\n";
                }
            }
        }
    }
    if (panel.markColumn != nullptr && !panel.lines.empty()) {
        // The bonus of a run that reached the target shows as a jump in the balance.
        const auto marks = series.Values(panel.markColumn);
        // Rings sit at the height of the first line. Both lists hold one entry per row, so one
        // index serves both.
        const auto values = series.Values(panel.lines.front().column);
        for (size_t i = 0; i < marks.size(); ++i) {
            // An empty optional compares unequal to 1.0, so a row with no mark field gets no ring.
            // The second test guards the dereference below.
            if (marks[i] == 1.0 && values[i]) {
                svg << "<circle class=\"mark\" data-series=\"" << panel.markColumn << "\" cx=\""
                    << Num(X(xs[i])) << "\" cy=\"" << Num(Y(*values[i]))
                    << "\" r=\"6\" fill=\"none\" stroke=\"#c62828\" stroke-width=\"2\"/>\n";
            }
        }
    }
    svg << "</g>\n";
}

}  // namespace

// The unit follows the size of the value, not of the step, so one axis can mix units: with step
// 5000 the ticks read 0, 5000, 10K, 15K, 20K.
std::string FormatTick(double value, double step) {
    char buffer[32];
    const double a = std::fabs(value);
    const double s = std::fabs(step);
    auto compact = [&](double unit, const char* suffix) {
        const double scaled = value / unit;
        const double scaledStep = s / unit;
        // As many decimals as the step needs, so neighbouring ticks never read alike.
        int decimals = 0;
        // Adds decimals until the scaled step is whole, three at most. Step 500000 in millions is
        // 0.5, which needs one decimal, so 1500000 reads 1.5M. The tolerance absorbs binary
        // rounding of steps such as 0.2.
        for (double scale = 1; decimals < 3; ++decimals, scale *= 10) {
            const double stepped = scaledStep * scale;
            if (std::fabs(stepped - std::round(stepped)) < 1e-6 * std::max(1.0, stepped)) {
                break;
            }
        }
        std::snprintf(buffer, sizeof buffer, "%.*f%s", decimals, scaled, suffix);
        return std::string(buffer);
    };
    if (a >= 1e9) {
        return compact(1e9, "G");
    }
    if (a >= 1e6) {
        return compact(1e6, "M");
    }
    if (a >= 1e4) {
        return compact(1e3, "K");
    }
    return compact(1, "");
}

std::string FormatCell(double value) {
    // Below 9e15 a double holds whole numbers exactly and the cast to long long cannot overflow.
    // Infinity and NaN fail this test and go to the decimal form, which has no separators: 1234.5
    // reads 1234.50.
    if (std::floor(value) == value && std::fabs(value) < 9e15) {
        return WithSeparators(static_cast<long long>(value));
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// Builds the whole page in memory: heading, a line with the run count and any doubtful lines, then
// the panels.
std::string RenderSvg(const Series& series, const std::string& title) {
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
        << kHeight << "\" viewBox=\"0 0 " << kWidth << " " << kHeight
        << "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" fill=\"#222222\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#f6f6f4\"/>\n";
    svg << "<text class=\"heading\" x=\"20\" y=\"40\" font-size=\"24\" font-weight=\"bold\">"
        << Escape(title) << "</text>\n";
    auto counted = [](size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string sub = counted(series.rows.size(), "run", "runs");
    if (!series.problems.empty()) {
        sub += ", " + counted(series.problems.size(), "line", "lines") +
               " of the series skipped or in doubt (see table.md)";
    }
    svg << "<text x=\"20\" y=\"66\" font-size=\"14\" fill=\"#555555\">" << Escape(sub)
        << "</text>\n";
    const std::vector<double> runXs = series.RunAxis();
    const Series shield = ShieldByDefense(series);
    const Series hold = HoldByAbduction(series);
    // One x position per table row. A row without a level is put at 0 rather than left out,
    // because DrawPanel needs xs as long as the table.
    auto levels = [](const Series& table) {
        std::vector<double> xs;
        for (const auto& v : table.Values("level")) {
            xs.push_back(v.value_or(0.0));
        }
        return xs;
    };
    const std::vector<double> shieldXs = levels(shield);
    const std::vector<double> holdXs = levels(hold);
    const auto& panels = Panels();
    for (size_t i = 0; i < panels.size(); ++i) {
        // Column from the remainder, row from the quotient: panel 5 is in column 1 of row 2, at x
        // 13 + 594 = 607 and y 84 + 824 = 908.
        const double px = 13 + static_cast<double>(i % 2) * (kPanelW + 14);
        const double py = 84 + static_cast<double>(i / 2) * (kPanelH + 12);
        // Table and x positions must come from the same source, since DrawPanel indexes one by the
        // rows of the other.
        switch (panels[i].source) {
            case Source::Runs:
                // The axis label follows the same flag as RunAxis, which counts rows once run
                // numbers restart.
                DrawPanel(svg, panels[i], series, runXs,
                          series.runsRestart ? "row in file order" : "run", px, py);
                break;
            case Source::Defense:
                DrawPanel(svg, panels[i], shield, shieldXs, "DEFENSE level (from 0)", px, py);
                break;
            case Source::Abduction:
                DrawPanel(svg, panels[i], hold, holdXs, "ABDUCTION level (from 0)", px, py);
                break;
        }
    }
    svg << "</svg>\n";
    return svg.str();
}

// Writes a summary of the last run, the full table and the problem list. A series without a header
// gets no table, but its problems are still listed.
std::string RenderTable(const Series& series, const std::string& title) {
    std::ostringstream md;
    md << "# " << title << "\n\n";
    md << series.rows.size() << (series.rows.size() == 1 ? " run." : " runs.");
    if (!series.rows.empty()) {
        const auto& last = series.rows.back();
        // Reads the last row by column name and gives "?" for a missing column or an empty field,
        // so older or partial series still render.
        auto field = [&](const char* name) -> std::string {
            const auto c = series.Column(name);
            return c && last[*c] ? FormatCell(*last[*c]) : "?";
        };
        md << " After the last run: money " << field("money") << ", levels strength "
           << field("strength") << ", speed " << field("speed") << ", skipping "
           << field("skipping") << ", offline " << field("offline") << ", target level "
           << field("target_level") << ", best score " << field("best_score") << ".";
    }
    md << " Levels count from 0 (the game shows level + 1); seconds run from the moment the "
          "run is readied to the collect of its money.\n\n";
    if (!series.columns.empty()) {
        md << "|";
        for (const auto& c : series.columns) {
            std::string cell;
            for (char ch : c) {
                // A bare pipe in a column name would open another cell and shift the header
                // against the rows.
                cell += ch == '|' ? std::string("\\|") : std::string(1, ch);
            }
            md << " " << cell << " |";
        }
        md << "\n|";
        for (size_t i = 0; i < series.columns.size(); ++i) {
            // The trailing colon aligns the column to the right, so digits line up.
            md << "---:|";
        }
        md << "\n";
        for (size_t r = 0; r < series.rows.size(); ++r) {
            md << "|";
            for (size_t c = 0; c < series.rows[r].size(); ++c) {
                const auto& v = series.rows[r][c];
                // Word columns have no number in rows, so their text is shown instead; an empty
                // number field ends up as a blank cell. The size test allows a Series whose words
                // were not filled.
                const std::string word = r < series.words.size() ? series.words[r][c] : "";
                md << " " << (v ? FormatCell(*v) : word) << " |";
            }
            md << "\n";
        }
    }
    if (!series.problems.empty()) {
        md << "\n## Problems in the series\n\n";
        for (const auto& p : series.problems) {
            md << "- " << p << "\n";
        }
    }
    return md.str();
}

}  // namespace zxsim
