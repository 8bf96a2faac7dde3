/*
 * Reads comma-separated text into a Series and gives its columns back by name. ParseSeries takes
 * the first usable line as the header, then stores each good row twice over: numbers in `rows` and
 * text columns in `words`, under the same index. A bad line is skipped and noted in `problems`,
 * and parsing goes on; only a header without a "run" column ends it early. LoadSeries merely
 * fetches the bytes and reports an unreadable file the same way.
 */
#include "SeriesCsv.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace zxsim {

namespace {

// Splits at every comma, with no quoting. Empty fields are kept, so "4,,7" gives three fields and
// a trailing comma gives an empty last one; the field count can then be compared with the header.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) {
        return "";
    }
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

/// A finite number filling the whole field; none for an empty field; false when bad.
bool ParseNumber(const std::string& field, std::optional<double>& out) {
    if (field.empty()) {
        out.reset();
        return true;
    }
    // strtod sets errno only on failure, so an old value must be cleared before the ERANGE test.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(field.c_str(), &end);
    // The end test refuses leftovers such as "12x" as well as plain words, and isfinite refuses
    // "inf" and "nan", which strtod accepts.
    if (end != field.c_str() + field.size() || errno == ERANGE || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

std::string Shorten(const std::string& s) {
    return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

}  // namespace

std::optional<size_t> Series::Column(const std::string& name) const {
    // When a header repeats a name, the first column with it wins.
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == name) {
            return i;
        }
    }
    return std::nullopt;
}

std::vector<std::optional<double>> Series::Values(const std::string& name) const {
    // One entry per row even when the column is unknown, so callers can index the result by row
    // number without checking that the column exists.
    std::vector<std::optional<double>> out(rows.size());
    if (const auto c = Column(name)) {
        for (size_t i = 0; i < rows.size(); ++i) {
            out[i] = rows[i][*c];
        }
    }
    return out;
}

std::vector<std::string> Series::Words(const std::string& name) const {
    std::vector<std::string> out(rows.size());
    if (const auto c = Column(name)) {
        // Rows beyond the end of `words` read as empty strings.
        for (size_t i = 0; i < rows.size() && i < words.size(); ++i) {
            out[i] = words[i][*c];
        }
    }
    return out;
}

std::vector<double> Series::RunAxis() const {
    std::vector<double> x(rows.size());
    const auto runs = Values("run");
    for (size_t i = 0; i < rows.size(); ++i) {
        // After a restart the run numbers repeat, so every row uses its place in the file instead:
        // runs 1, 2, 3, 1, 2 are placed at 1 to 5.
        x[i] = runsRestart || !runs[i] ? static_cast<double>(i + 1) : *runs[i];
    }
    return x;
}

Series ParseSeries(const std::string& text) {
    Series s;
    size_t pos = 0;
    size_t lineNo = 0;
    bool haveHeader = false;
    std::optional<double> lastRun;
    std::vector<bool> wordColumn;
    while (pos < text.size()) {
        const size_t nl = text.find('\n', pos);
        const bool ended = nl != std::string::npos;
        std::string line = text.substr(pos, ended ? nl - pos : std::string::npos);
        // The last line may lack a newline; jumping to the end of the text then stops the loop.
        pos = ended ? nl + 1 : text.size();
        ++lineNo;
        // Drops the carriage return of Windows line ends, which Trim would leave on the last
        // field.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        if (line.find('\0') != std::string::npos) {
            s.problems.push_back(where + "holds a zero byte; skipped");
            continue;
        }
        // Blank lines are passed over without a message, but they were counted above, so reported
        // line numbers match the file.
        if (Trim(line).empty()) {
            continue;
        }
        std::vector<std::string> fields = SplitFields(line);
        for (std::string& f : fields) {
            f = Trim(f);
        }
        if (!haveHeader) {
            haveHeader = true;
            s.columns = fields;
            if (!s.Column("run")) {
                s.problems.push_back(where + "the header has no \"run\" column: \"" +
                                     Shorten(line) + "\"; nothing can be plotted");
                s.columns.clear();
                return s;
            }
            // Text columns are marked once here, so the rows below need no name comparisons.
            wordColumn.assign(s.columns.size(), false);
            for (size_t i = 0; i < s.columns.size(); ++i) {
                for (const char* name : kWordColumns) {
                    wordColumn[i] = wordColumn[i] || s.columns[i] == name;
                }
            }
            continue;
        }
        if (fields.size() != s.columns.size()) {
            // Too few fields on a last line without a newline suggests a write that was
            // interrupted, so the message says so.
            const bool cut = !ended && fields.size() < s.columns.size();
            s.problems.push_back(where + std::to_string(fields.size()) +
                                 " fields, the header has " + std::to_string(s.columns.size()) +
                                 (cut ? " (the file ends inside this row: cut short?)" : "") +
                                 "; skipped");
            continue;
        }
        // Both vectors span all columns, and a column fills just one of them: a text column leaves
        // its number empty, a number column its word.
        std::vector<std::optional<double>> row(fields.size());
        std::vector<std::string> rowWords(fields.size());
        bool good = true;
        for (size_t i = 0; i < fields.size() && good; ++i) {
            if (wordColumn[i]) {
                rowWords[i] = fields[i];
                continue;
            }
            if (!ParseNumber(fields[i], row[i])) {
                s.problems.push_back(where + "\"" + s.columns[i] + "\" is not a number: \"" +
                                     Shorten(fields[i]) + "\"; skipped");
                good = false;
            }
        }
        if (!good) {
            continue;
        }
        const std::optional<double> run = row[*s.Column("run")];
        if (!run) {
            s.problems.push_back(where + "the run number is empty; skipped");
            continue;
        }
        // A run number that repeats or falls marks a restart: in 1, 2, 3, 1 the fourth row does.
        // The flag stays set, so later restarts add no further message. Skipped rows never get
        // here and do not affect the comparison.
        if (lastRun && *run <= *lastRun && !s.runsRestart) {
            s.runsRestart = true;
            s.problems.push_back(where + "run " + Shorten(fields[*s.Column("run")]) +
                                 " does not follow the run before it (another session appended?);"
                                 " rows are plotted in file order");
        }
        lastRun = run;
        s.rows.push_back(std::move(row));
        s.words.push_back(std::move(rowWords));
    }
    // Text holding nothing but blank lines also ends here.
    if (!haveHeader) {
        s.problems.push_back("line 1: the file is empty: no header line");
    }
    return s;
}

Series LoadSeries(const std::string& path) {
    // Binary mode passes the bytes on unchanged, so the parser handles line ends alike on each
    // platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Series s;
        s.problems.push_back(path + ": cannot be read: " + std::strerror(errno));
        return s;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseSeries(ss.str());
}

}  // namespace zxsim
