// The balance simulator: reading a run series (good and broken files), the
// table and the SVG it draws, and playing a series with a stand-in game.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/RunSeries.h"
#include "profile/ProfileManager.h"
#include "scenario/ProcessRunner.h"
#include "zxsim/Balance.h"
#include "zxsim/SeriesCsv.h"
#include "zxsim/SeriesPlot.h"
#include "zxsim/Simulate.h"

namespace {

namespace fs = std::filesystem;

// Checks the balance simulator from the series text up to the finished tool. Most tests build
// their input with MakeSeries, whose values are simple functions of the run number, so expected
// results can be worked out by hand. That text goes through ParseSeries into a Series, which the
// render functions turn into SVG or Markdown; Polylines and Count then read the drawn result back
// from the text. The tests that play a game write a shell script into a temporary folder in place
// of the real program and inspect the files it leaves beside the series.
const std::string kHeader = std::string(RunSeries::kHeader) + "\n";

/// A series of `n` runs in the game's own format, money growing with the run.
std::string MakeSeries(int n) {
    // Tests across the file depend on these formulas, so a change here moves their expected
    // numbers. Run 1 has 660 frames, thus 11 seconds, of which 9 are flight; the balance after
    // runs 1 to 4 is 4000, 12000, 24000 and 40000.
    std::string text = kHeader;
    int64_t money = 0;
    for (int i = 1; i <= n; ++i) {
        RunSeriesRow row;
        row.run = i;
        row.frames = 600 + 60 * i;
        row.seconds = static_cast<double>(row.frames) / 60.0;
        row.earnings = 4000 * i;
        money += row.earnings;
        row.money = money;
        row.strength = i / 2;
        row.speed = i / 3;
        row.skipping = i;
        row.offline = 0;
        row.targetLevel = i / 2;
        row.bestScore = 4000 * i;
        row.hoarded = i + 3;
        row.hoardedTotal = 10 * i;
        row.wanted = i % 4;
        // True for every third run, so a series of six has two such runs, 3 and 6, which is the
        // number of rings the plot test expects.
        row.targetReached = i % 3 == 0;
        row.flightSeconds = row.seconds - 2.0;
        row.longestEmptySeconds = 0.5 * (i % 3);
        row.shieldLow = i % 2 == 0;
        // Even runs end by the shield and odd ones with a full hold, in step with shieldLow, so
        // each shield ending in this series also had the low warning.
        row.endReason = i % 2 == 0 ? "shield" : "full";
        row.shieldHits = 3 + i;
        text += RunSeries::FormatRow(row);
    }
    return text;
}

// Binary mode keeps the bytes as given, and an existing file is replaced. The stream does not
// create folders and a failed open goes unreported here, so the parent folder has to exist before
// the call.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

/// The numbers of the points="..." list of each polyline, by its data-series.
std::map<std::string, std::vector<std::pair<double, double>>> Polylines(const std::string& svg) {
    std::map<std::string, std::vector<std::pair<double, double>>> out;
    // The pattern fixes the order and spacing of the attributes and allows only lowercase letters
    // and underscores in a name. A polyline written in another form is skipped without an error
    // and shows up as a missing key in the map.
    const std::regex line(
        R"re(<polyline class="series" data-series="([a-z_]+)" points="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator();
         ++it) {
        std::istringstream points((*it)[2].str());
        std::string pair;
        // The entry is created even when the points list is empty, so a polyline without points
        // still counts as a key. Two polylines with the same name would add to one list, which the
        // size checks then notice as too many points.
        auto& list = out[(*it)[1].str()];
        while (points >> pair) {
            const size_t comma = pair.find(',');
            list.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
        }
    }
    return out;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// --- reading ---------------------------------------------------------------------------------

TEST(SeriesCsv, ReadsTheGamesOwnRowsBackExactly) {
    const zxsim::Series s = zxsim::ParseSeries(MakeSeries(4));
    EXPECT_TRUE(s.problems.empty());
    ASSERT_EQ(s.rows.size(), 4u);
    EXPECT_EQ(s.columns.size(), 20u);
    // The two columns a balance read needs close every row: how the run ended (a
    // word) and the hostile shots the shield took.
    EXPECT_EQ(s.columns[18], "end_reason");
    EXPECT_EQ(s.columns[19], "shield_hits");
    EXPECT_EQ(s.Words("end_reason"),
              (std::vector<std::string>{"full", "shield", "full", "shield"}));
    // Index 3 is run 4, whose hits are 3 + 4 = 7. The flags come back as numbers as well:
    // shield_low of run 2 reads as 1.
    EXPECT_EQ(s.Values("shield_hits")[3], 7.0);
    EXPECT_EQ(s.Values("shield_low")[1], 1.0);
    EXPECT_NEAR(*s.Values("flight_seconds")[0], 9.0, 1e-9);
    // The balance is a running sum: 4000 + 8000 + 12000 + 16000 = 40000.
    EXPECT_EQ(s.Values("money")[3], 40000.0);
    EXPECT_EQ(s.Values("skipping")[2], 3.0);
    EXPECT_NEAR(*s.Values("seconds")[0], 11.0, 1e-9);
    EXPECT_EQ(s.RunAxis(), (std::vector<double>{1, 2, 3, 4}));
    // A column the file does not have reads as none, not as zero.
    EXPECT_FALSE(s.Values("no_such_column")[0].has_value());
}

TEST(SeriesCsv, BadLinesAreNamedAndTheGoodOnesKept) {
    const std::string h = "run,money,strength\n";
    struct Case {
        const char* name;
        std::string text;
        size_t rows;
        std::vector<std::string> problems;  ///< the start of each problem, in order
    };
    const std::vector<Case> cases = {
        {"windows line ends and blank lines",
         "run,money,strength\r\n1,10,0\r\n\r\n2,20,1\r\n",
         2,
         {}},
        {"last row without a line end", h + "1,10,0\n2,20,1", 2, {}},
        {"empty file", "", 0, {"line 1: the file is empty"}},
        {"header without a run column", "money,strength\n10,0\n", 0, {"line 1: the header"}},
        {"too few fields", h + "1,10,0\n2,20\n3,30,1\n", 2, {"line 3: 2 fields"}},
        {"too many fields", h + "1,10,0,9\n2,20,1\n", 1, {"line 2: 4 fields"}},
        {"words where numbers go", h + "1,ten,0\n2,20,1\n", 1, {"line 2: \"money\" is not"}},
        {"half a number", h + "1,12x,0\n", 0, {"line 2: \"money\""}},
        {"not finite",
         h + "1,nan,0\n2,inf,0\n3,1e999,0\n4,40,0\n",
         1,
         {"line 2:", "line 3:", "line 4:"}},
        {"no run number", h + ",10,0\n2,20,1\n", 1, {"line 2: the run number is empty"}},
        {"cut short at the end", h + "1,10,0\n2,2", 1, {"line 3: 2 fields"}},
        {"a zero byte",
         h + std::string("1,1\0,0\n", 7) + "2,20,1\n",
         1,
         {"line 2: holds a zero byte"}},
        {"runs numbered again", h + "1,10,0\n2,20,0\n1,30,0\n", 3, {"line 4: run 1 does not"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zxsim::Series s = zxsim::ParseSeries(c.text);
        EXPECT_EQ(s.rows.size(), c.rows);
        // A fatal check, since the loop below indexes both lists by the expected count. The
        // message tests for an empty list first because front() on one is undefined.
        ASSERT_EQ(s.problems.size(), c.problems.size())
            << (s.problems.empty() ? "" : s.problems.front());
        for (size_t i = 0; i < c.problems.size(); ++i) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test and the rest of the message may change freely.
            EXPECT_EQ(s.problems[i].rfind(c.problems[i], 0), 0u) << s.problems[i];
        }
    }
    // The same text passed the fatal count check in the loop above, so problems[0] exists here. A
    // last row that is short and lacks its line end gets the extra "cut short" wording.
    const zxsim::Series cut = zxsim::ParseSeries(h + "1,10,0\n2,2");
    EXPECT_NE(cut.problems[0].find("cut short"), std::string::npos) << cut.problems[0];
    // Restarted numbers are plotted in file order, so the lines never fold back.
    const zxsim::Series again = zxsim::ParseSeries(h + "1,10,0\n2,20,0\n1,30,0\n");
    EXPECT_TRUE(again.runsRestart);
    // The file numbers its runs 1, 2, 1; the axis falls back to row positions and gives 1, 2, 3.
    EXPECT_EQ(again.RunAxis(), (std::vector<double>{1, 2, 3}));
}

TEST(SeriesCsv, AMissingFileIsOneProblem) {
    zxtest::TempDir dir;
    // Loading reports an unreadable path through the problem list, as parsing does with bad rows,
    // so callers have one place to look.
    const zxsim::Series s = zxsim::LoadSeries(dir.file("absent.csv"));
    EXPECT_TRUE(s.rows.empty());
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_NE(s.problems[0].find("absent.csv"), std::string::npos);
}

// --- pictures --------------------------------------------------------------------------------

TEST(SeriesPlot, EveryColumnIsOnePolylineWithAPointPerRun) {
    std::string text = MakeSeries(6);
    // Run 4 without its earnings: that line has one point less, the others do not.
    const size_t at = text.find("\n4,");
    // The search text began with the line break so that a 4 ending some other field could not
    // match; the row itself starts one character later.
    const size_t start = at + 1;
    std::string row = text.substr(start, text.find('\n', start) - start);
    std::vector<std::string> f;
    std::stringstream ss(row);
    // getline yields no field after a trailing comma, so this split relies on the last column, the
    // shield hits, being filled in.
    for (std::string x; std::getline(ss, x, ',');) {
        f.push_back(x);
    }
    // Fields count from zero in file order: run, frames, seconds, money, earnings. Emptying the
    // text while keeping its commas leaves 20 fields, so the row still parses.
    f[4] = "";
    std::string edited;
    for (size_t i = 0; i < f.size(); ++i) {
        edited += (i ? "," : "") + f[i];
    }
    text.replace(start, row.size(), edited);
    const zxsim::Series s = zxsim::ParseSeries(text);
    // An empty cell is a missing value and not a problem, unlike an empty run number, which costs
    // the whole row.
    ASSERT_TRUE(s.problems.empty()) << s.problems.front();

    const std::string svg = zxsim::RenderSvg(s, "Balance <test> & more");
    const auto lines = Polylines(svg);
    for (const char* column : {"money", "strength", "speed", "skipping", "offline", "target_level",
                               "best_score", "seconds"}) {
        ASSERT_EQ(lines.count(column), 1u) << column;
        EXPECT_EQ(lines.at(column).size(), 6u) << column;
    }
    // Run 4 leaves a gap in this line alone; a missing value must not be drawn as zero.
    EXPECT_EQ(lines.at("earnings").size(), 5u);
    // Nine lines by run, eight by level (the shield and the hold tables).
    EXPECT_EQ(lines.size(), 17u);

    // Run number grows to the right, money upward (smaller y), inside the picture.
    const auto& money = lines.at("money");
    for (size_t i = 1; i < money.size(); ++i) {
        EXPECT_GT(money[i].first, money[i - 1].first);
        // SVG y coordinates grow downwards, so a rising balance means falling y. The check is
        // strict because each run in this series adds money.
        EXPECT_LT(money[i].second, money[i - 1].second);
    }
    for (const auto& [name, points] : lines) {
        for (const auto& [x, y] : points) {
            EXPECT_TRUE(x > 0 && x < 1200 && y > 0 && y < 1732) << name << " " << x << "," << y;
        }
    }
    // Titles, axis labels, tick labels; the title's markup characters escaped.
    for (const char* part : {">Money<", ">Track levels<", ">Best score<", ">Run length<",
                             ">seconds<", ">score<", ">money<", ">level (from 0)<", ">25K<",
                             ">100K<", ">attack<", "Balance &lt;test&gt; &amp; more"}) {
        // The angle brackets in the search texts pin a whole label, so ">25K<" cannot match inside
        // "125K". The largest balance is 84,000, so a 100K label shows the axis reaching past the
        // data.
        EXPECT_NE(svg.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(Count(svg, ">run</text>"), 4u);
    EXPECT_GE(Count(svg, "class=\"tick\""), 4u * 6u);
    EXPECT_EQ(svg.find("no data"), std::string::npos);
    // Runs that reached the target are ringed on the balance line.
    EXPECT_EQ(Count(svg, "class=\"mark\" data-series=\"target_reached\""), 2u);
}

TEST(SeriesPlot, ANearlyEmptySeriesStillDrawsAxesAndSaysSo) {
    const zxsim::Series none = zxsim::ParseSeries(kHeader);
    const std::string empty = zxsim::RenderSvg(none, "nothing");
    EXPECT_TRUE(Polylines(empty).empty());
    // Eight charts in all: four by run, two by DEFENSE level and two by ABDUCTION level, matching
    // the label counts below.
    EXPECT_EQ(Count(empty, "no data"), 8u);
    EXPECT_EQ(Count(empty, ">run</text>"), 4u);
    EXPECT_EQ(Count(empty, ">DEFENSE level (from 0)</text>"), 2u);
    EXPECT_EQ(Count(empty, ">ABDUCTION level (from 0)</text>"), 2u);

    // One run: every line has its one point, and a dot makes it visible.
    const std::string one = zxsim::RenderSvg(zxsim::ParseSeries(MakeSeries(1)), "one");
    EXPECT_EQ(Polylines(one).at("money").size(), 1u);
    // A polyline with a single point has no length and paints nothing, so each of the nine lines
    // by run needs at least one circle.
    EXPECT_GE(Count(one, "<circle"), 9u);
}

// The grouping by level is checked with small hand-made runs, so each mean and share can be
// followed from the table of runs. The run ended by "button" counts as neither a shield nor a full
// ending, but still belongs to its level's run count.
TEST(SeriesPlot, TheShieldAndTheHoldAreReadByLevel) {
    // Six runs at three DEFENSE levels and two ABDUCTION levels.
    struct Run {
        int defense, abduction;
        const char* end;
        int hits;
        bool low;
        double flight, empty;
    };
    const Run runs[] = {{0, 0, "shield", 4, true, 5.0, 0.2},  {0, 0, "full", 1, false, 3.0, 0.1},
                        {1, 0, "shield", 7, false, 8.0, 0.3}, {1, 2, "full", 2, false, 20.0, 1.5},
                        {3, 2, "full", 5, false, 30.0, 0.5},  {3, 2, "button", 0, false, 9.0, 4.0}};
    std::string text = kHeader;
    int i = 0;
    for (const Run& r : runs) {
        RunSeriesRow row;
        row.run = ++i;
        // The DEFENSE level is stored in the speed column and the ABDUCTION level in the skipping
        // column; swapping these two would group the runs wrongly.
        row.speed = r.defense;
        row.skipping = r.abduction;
        row.endReason = r.end;
        row.shieldHits = r.hits;
        row.shieldLow = r.low;
        row.flightSeconds = r.flight;
        row.longestEmptySeconds = r.empty;
        text += RunSeries::FormatRow(row);
    }
    const zxsim::Series s = zxsim::ParseSeries(text);
    ASSERT_TRUE(s.problems.empty()) << s.problems.front();

    const zxsim::Series shield = zxsim::ShieldByDefense(s);
    ASSERT_EQ(shield.rows.size(), 3u);
    // Levels nobody played get no row: there is no run at level 2, so the list goes from 1 to 3.
    EXPECT_EQ(shield.Values("level"), (std::vector<std::optional<double>>{0, 1, 3}));
    EXPECT_EQ(shield.Values("runs"), (std::vector<std::optional<double>>{2, 2, 2}));
    EXPECT_EQ(shield.Values("shield_share"), (std::vector<std::optional<double>>{50, 50, 0}));
    // Of the runs the shield ended, how many warned first; none where none ended.
    EXPECT_EQ(shield.Values("low_share"),
              (std::vector<std::optional<double>>{100, 0, std::nullopt}));
    // The mean takes in every run of the level, however it ended: (4 + 1) / 2 = 2.5, then (7 + 2)
    // / 2 = 4.5 and (5 + 0) / 2 = 2.5.
    EXPECT_EQ(shield.Values("hits_mean"), (std::vector<std::optional<double>>{2.5, 4.5, 2.5}));
    // Here only runs the shield ended count, so level 0 gives 4 and not 2.5. Level 3 has no such
    // run and gives no value, which is different from zero.
    EXPECT_EQ(shield.Values("shots_to_empty"),
              (std::vector<std::optional<double>>{4, 7, std::nullopt}));

    const zxsim::Series hold = zxsim::HoldByAbduction(s);
    ASSERT_EQ(hold.rows.size(), 2u);
    // One of three runs and two of three ended full. The comparison is exact, so the shares have
    // to be rounded to two decimals already in the series.
    EXPECT_EQ(hold.Values("full_share"), (std::vector<std::optional<double>>{33.33, 66.67}));
    // Fill times come from full runs only: level 0 has the single 3.0, level 2 has (20 + 30) / 2 =
    // 25. The 9-second run ended by button is left out.
    EXPECT_EQ(hold.Values("fill_mean"), (std::vector<std::optional<double>>{3, 25}));
    EXPECT_EQ(hold.Values("fill_max"), (std::vector<std::optional<double>>{3, 30}));
    // The longest empty stretch looks at all runs of the level, so the 4.0 of the button run wins
    // over 1.5 and 0.5.
    EXPECT_EQ(hold.Values("empty_max"), (std::vector<std::optional<double>>{0.3, 4}));

    // Drawn by level, left to right, and written out as tables.
    const auto lines = Polylines(zxsim::RenderSvg(s, "levels"));
    ASSERT_EQ(lines.at("shield_share").size(), 3u);
    EXPECT_LT(lines.at("shield_share")[0].first, lines.at("shield_share")[2].first);
    // Level 3 has no value, so the line has two points where shield_share has three.
    EXPECT_EQ(lines.at("shots_to_empty").size(), 2u);
    EXPECT_EQ(lines.at("fill_mean").size(), 2u);
    const std::string md = zxsim::RenderBalanceTables(s);
    EXPECT_NE(md.find("## Shield by DEFENSE level"), std::string::npos);
    EXPECT_NE(md.find("| 1 | 2 | 1 | 50 | 0 | 4.50 | 7 |"), std::string::npos) << md;
    EXPECT_NE(md.find("| 2 | 3 | 66.67 | 25 | 30 |"), std::string::npos) << md;
}

TEST(SeriesPlot, TicksAndCellsReadLikeMoney) {
    struct Case {
        double value, step;
        const char* text;
    };
    // A zero stays plain "0" without a suffix, and decimals appear where the step needs them:
    // 12500 at a step of 2500 reads "12.5K", while 25000 at 5000 reads "25K".
    for (const Case& c : {Case{0, 5000, "0"}, Case{25000, 5000, "25K"}, Case{12500, 2500, "12.5K"},
                          Case{1500000, 500000, "1.5M"}, Case{3e9, 1e9, "3G"},
                          Case{0.25, 0.05, "0.25"}, Case{750, 250, "750"}}) {
        EXPECT_EQ(zxsim::FormatTick(c.value, c.step), c.text) << c.value;
    }
    // Whole numbers get thousands separators and no decimals; a fraction is written with two
    // decimals, so 11.5 becomes "11.50".
    EXPECT_EQ(zxsim::FormatCell(1234567), "1,234,567");
    EXPECT_EQ(zxsim::FormatCell(-4200), "-4,200");
    EXPECT_EQ(zxsim::FormatCell(11.5), "11.50");
}

TEST(SeriesPlot, TheTableHasARowPerRunAndListsTheProblems) {
    std::string text = MakeSeries(3) + "4,oops\n";
    const zxsim::Series s = zxsim::ParseSeries(text);
    const std::string md = zxsim::RenderTable(s, "Three runs");
    EXPECT_EQ(md.rfind("# Three runs\n", 0), 0u);
    EXPECT_NE(md.find("| run | frames | seconds | money |"), std::string::npos) << md;
    // Header, rule and three runs.
    EXPECT_EQ(Count(md, "\n|"), 5u) << md;
    EXPECT_NE(md.find("| 24,000 |"), std::string::npos) << md;  // money after run 3
    EXPECT_NE(md.find("money 24,000"), std::string::npos) << md;
    EXPECT_NE(md.find("## Problems in the series"), std::string::npos);
    EXPECT_NE(md.find("- line 5: 2 fields"), std::string::npos) << md;
}

// --- the tool --------------------------------------------------------------------------------

TEST(Zxsim, PlotsAnExistingSeriesAndNamesItsBadLines) {
    zxtest::TempDir dir;
    Write(dir.path() / "in.csv", MakeSeries(5) + "6,12\n");
    std::ostringstream out, err;
    const int status = zxsim::PlotExisting(dir.file("in.csv"), dir.file("pics"), out, err);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_NE(err.str().find("line 7: 2 fields"), std::string::npos) << err.str();
    const std::string svg = zxtest::ReadText(dir.file("pics/progression.svg"));
    EXPECT_EQ(Polylines(svg).at("money").size(), 5u);
    EXPECT_NE(zxtest::ReadText(dir.file("pics/table.md")).find("| 5 |"), std::string::npos);

    std::ostringstream out2, err2;
    EXPECT_EQ(zxsim::PlotExisting(dir.file("missing.csv"), dir.file("pics2"), out2, err2), 1);
    EXPECT_NE(err2.str().find("missing.csv"), std::string::npos);
}

/// A stand-in for the game: writes its arguments one a line next to the
/// series it is asked for, a report that says it ran to its frame cap, then
/// a series of `runs` runs, and exits with `status`.
std::string FakeGame(const zxtest::TempDir& dir, int runs, int status) {
    const std::string path = dir.file("fake-game.sh");
    std::string rows;
    {
        // Each line of the series becomes one printf command that appends to the file. The line
        // sits in single quotes in the script, which works because the rows contain none
        // themselves.
        std::istringstream series(MakeSeries(runs));
        for (std::string line; std::getline(series, line);) {
            rows += "printf '%s\\n' '" + line + "' >> \"$series\"\n";
        }
    }
    // The loop remembers the previous argument, so a flag's value is picked up on the next turn.
    // The report repeats the --frames value as the frames played, which is why the tool believes
    // the cap was reached. The file is made executable afterwards so that it can be started by its
    // path.
    Write(path,
          "#!/bin/sh\n"
          "series=''; report=''; frames=''; prev=''\n"
          "for a in \"$@\"; do\n"
          "  if [ \"$prev\" = --series ]; then series=\"$a\"; fi\n"
          "  if [ \"$prev\" = --report ]; then report=\"$a\"; fi\n"
          "  if [ \"$prev\" = --frames ]; then frames=\"$a\"; fi\n"
          "  prev=\"$a\"\n"
          "done\n"
          "printf '%s\\n' \"$@\" > \"$series.args\"\n"
          "printf '{\"frames\": %s}\\n' \"$frames\" > \"$report\"\n" +
              rows + "echo 'the fake game played'\n" + "exit " + std::to_string(status) + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

// A final line break does not add an empty entry, so the result can be compared directly with a
// list of arguments.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Zxsim, PlaysTheGameWithItsArgumentsUntouchedAndPicturesTheSeries) {
    zxtest::TempDir dir;
    zxsim::SimOptions o;
    o.runs = 4;
    o.seed = 77;
    o.skill = "0.75";
    o.out = dir.file("out dir 'quoted' $HOME");  // no shell may split or expand it
    o.game = FakeGame(dir, 4, 0);
    // A series and save of an earlier simulation are not carried over.
    fs::create_directories(fs::path(o.out) / "save");
    Write(fs::path(o.out) / "save" / "profiles.dat", "old");
    Write(fs::path(o.out) / "series.csv", MakeSeries(9));

    std::ostringstream out, err;
    ASSERT_EQ(zxsim::Simulate(o, out, err), 0) << err.str();
    const fs::path dirOut = o.out;
    // The whole list is compared, so order, extra flags and changed spelling all count. With no
    // cap set in the options, the frame limit is the per-run cap times the four runs.
    const std::vector<std::string> expected = {
        "--headless",       "--autoplay",
        "--autoplay-skill", "0.75",
        "--runs",           "4",
        "--frames",         std::to_string(4 * zxsim::kFramesPerRunCap),
        "--seed",           "77",
        "--save-dir",       (dirOut / "save").string(),
        "--series",         (dirOut / "series.csv").string(),
        "--report",         (dirOut / "report.json").string()};
    EXPECT_EQ(SplitLines(zxtest::ReadText((dirOut / "series.csv.args").string())), expected);
    EXPECT_FALSE(fs::exists(dirOut / "save" / "profiles.dat"));
    EXPECT_NE(zxtest::ReadText((dirOut / "game.log").string()).find("the fake game played"),
              std::string::npos);
    const auto lines = Polylines(zxtest::ReadText((dirOut / "progression.svg").string()));
    EXPECT_EQ(lines.at("money").size(), 4u);
    EXPECT_NE(zxtest::ReadText((dirOut / "table.md").string()).find("4 runs."), std::string::npos);
}

TEST(Zxsim, ASweepPlaysEachLevelFromItsOwnProfileOneRunAProcess) {
    zxtest::TempDir dir;
    // A stand-in that keeps the profile each run was given, by its seed, and
    // appends one row of the game's own format.
    const std::string game = dir.file("sweep-game.sh");
    // The script saves the arguments and profile under names ending in the seed, because all
    // processes share one series path and would overwrite each other's copies. The header is
    // written only while the series is empty, so later processes add just their row.
    Write(game,
          "#!/bin/sh\n"
          "series=''; save=''; seed=''; prev=''\n"
          "for a in \"$@\"; do\n"
          "  if [ \"$prev\" = --series ]; then series=\"$a\"; fi\n"
          "  if [ \"$prev\" = --save-dir ]; then save=\"$a\"; fi\n"
          "  if [ \"$prev\" = --seed ]; then seed=\"$a\"; fi\n"
          "  prev=\"$a\"\n"
          "done\n"
          "printf '%s\\n' \"$@\" > \"$series.args.$seed\"\n"
          "cp \"$save/profiles.dat\" \"$series.profile.$seed\"\n"
          "[ -s \"$series\" ] || printf '%s\\n' '" +
              std::string(RunSeries::kHeader) +
              "' > \"$series\"\n"
              "printf '1,60,1.0,0,0,0,0,0,0,0,0,0,6,6,1,1.0,0.0,0,full,0\\n' >> \"$series\"\n");
    ::chmod(game.c_str(), 0755);
    zxsim::SweepOptions o;
    o.track = "defense";
    o.levels = {0, 7};
    // Strength, speed, skipping and offline, in that order. The 99 sits on the swept track and
    // must never reach a profile; the levels 0 and 7 replace it.
    o.start = {3, 99, 5, 1};
    o.runsPerLevel = 2;
    o.seed = 40;
    o.out = dir.file("sweep");
    o.game = game;
    std::ostringstream out, err;
    ASSERT_EQ(zxsim::Sweep(o, out, err), 0) << err.str();
    // Four processes, seeds 40 .. 43, each playing one run; the swept track takes
    // each level in turn and the others stay at the start.
    const fs::path base = fs::path(o.out) / "series.csv";
    for (int k = 0; k < 4; ++k) {
        const std::string seed = std::to_string(40 + k);
        SCOPED_TRACE(seed);
        const auto args = SplitLines(zxtest::ReadText(base.string() + ".args." + seed));
        const auto runs = std::find(args.begin(), args.end(), "--runs");
        // Fatal, because the next line reads the argument after the flag and must not step past
        // the end of the list.
        ASSERT_NE(runs, args.end());
        EXPECT_EQ(*(runs + 1), "1");
        const std::string bytes = zxtest::ReadText(base.string() + ".profile." + seed);
        ProfileManager::Data profile;
        std::string error;
        ASSERT_TRUE(ProfileManager::ReadData(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), profile,
            &error))
            << error;
        EXPECT_FALSE(profile.tutorial);
        EXPECT_EQ(profile.shop.tokens, 0) << "nothing to buy between the levels";
        EXPECT_EQ(profile.idleData.strengthLevel, 3);
        // Both runs of one level are played before the next level: seeds 40 and 41 get level 0,
        // seeds 42 and 43 get level 7.
        EXPECT_EQ(profile.idleData.speedLevel, k < 2 ? 0 : 7);
        EXPECT_EQ(profile.idleData.skippingLevel, 5);
        EXPECT_EQ(profile.idleData.offlineLevel, 1);
    }
    EXPECT_NE(zxtest::ReadText((fs::path(o.out) / "table.md").string()).find("4 runs."),
              std::string::npos);
    // An unknown track name is refused with status 2, the same status the command line gives for
    // bad flags.
    o.track = "luck";
    EXPECT_EQ(zxsim::Sweep(o, out, err), 2);
}

TEST(Zxsim, AFailingGameIsReportedAndWhatItLeftIsStillPictured) {
    zxtest::TempDir dir;
    zxsim::SimOptions o;
    o.runs = 5;
    o.out = dir.file("out");
    o.game = FakeGame(dir, 2, 3);
    std::ostringstream out, err;
    EXPECT_EQ(zxsim::Simulate(o, out, err), 1);
    EXPECT_NE(err.str().find("status 3"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("2 of 5 runs"), std::string::npos) << err.str();
    // The stand-in ran to its frame cap: the tool says so.
    EXPECT_NE(err.str().find("cap of " + std::to_string(5 * zxsim::kFramesPerRunCap)),
              std::string::npos)
        << err.str();
    const auto lines = Polylines(zxtest::ReadText(dir.file("out/progression.svg")));
    EXPECT_EQ(lines.at("money").size(), 2u);

    // A program that cannot be started also returns 1; the message tells it apart from a game that
    // ran and failed.
    o.game = dir.file("no-such-game");
    std::ostringstream out2, err2;
    EXPECT_EQ(zxsim::Simulate(o, out2, err2), 1);
    EXPECT_NE(err2.str().find("cannot start"), std::string::npos) << err2.str();
    EXPECT_NE(err2.str().find("no-such-game"), std::string::npos) << err2.str();
}

TEST(Zxsim, AFrameCapKeepsAStuckDriverFromHangingTheTool) {
    zxsim::SimOptions o;
    o.runs = 3;
    o.out = "out";
    // Returns "none" when the flag is absent or has no value after it, so a missing cap shows as a
    // readable mismatch.
    auto frames = [](const std::vector<std::string>& args) {
        const auto at = std::find(args.begin(), args.end(), "--frames");
        return at != args.end() && at + 1 != args.end() ? *(at + 1) : std::string("none");
    };
    EXPECT_EQ(frames(zxsim::GameArguments(o, "game")), std::to_string(3 * zxsim::kFramesPerRunCap));
    // An explicit limit covers the whole simulation and is not multiplied by the run count: 1234
    // stays 1234 with three runs.
    o.maxFrames = 1234;
    EXPECT_EQ(frames(zxsim::GameArguments(o, "game")), "1234");
}

TEST(Zxsim, TheCommandLineRefusesMixedOrMissingFlags) {
    zxtest::TempDir dir;
    Write(dir.path() / "s.csv", MakeSeries(2));
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 stands for a refused command line. The cases cover a missing output folder, --from
    // mixed with --runs, a run count of zero, and a skill that is either not a number or out of
    // range; the last case is valid and leaves the picture checked after the loop.
    const std::vector<Case> cases = {
        {{"--from", dir.file("s.csv")}, 2},  // no --out
        {{"--from", dir.file("s.csv"), "--runs", "3", "--out", dir.file("a")}, 2},
        {{"--runs", "0", "--out", dir.file("b")}, 2},
        {{"--skill", "high", "--out", dir.file("c")}, 2},
        {{"--skill", "1.5", "--out", dir.file("c")}, 2},
        {{"--from", dir.file("s.csv"), "--out", dir.file("d")}, 0},
    };
    for (const Case& c : cases) {
        // The first entry is the path of the built tool, so this test goes through its real
        // argument parsing and exit status instead of calling the functions directly.
        std::vector<std::string> argv = {ZX_TEST_ZXSIM};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const zxtest::ProcessResult r = zxtest::RunProcess(argv);
        EXPECT_EQ(r.status, c.status) << r.output;
    }
    EXPECT_TRUE(fs::exists(dir.path() / "d" / "progression.svg"));
}

}  // namespace
