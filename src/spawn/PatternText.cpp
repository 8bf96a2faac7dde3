/*
 * Turns pattern text into a pattern set, and single nodes back into text. AddFile walks a file
 * line by line and keeps the current block and pattern as its state; a line with a '|' is a step,
 * and others must be block or pattern lines. Each step passes through ParseCell node by node and
 * then PatternBinary::CheckStep. Faults are collected and parsing goes on, so one run can report
 * many of them. Call AddFile for each file first, then Finish, which applies the whole-set rules
 * and hands out the result.
 */
#include "spawn/PatternText.h"

#include <cctype>
#include <charconv>

#include "spawn/PatternBinary.h"

using Defs = PatternDefs;

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

// The words are views into `s`, so its text must outlive them. Runs of blanks yield no empty
// words, which ParseCell relies on when it reads cell.front().
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
        }
        size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
        }
        if (i > start) {
            out.push_back(s.substr(start, i - start));
        }
    }
    return out;
}

// The number must use up the whole text: "12x" fails, and so do "+5" and values beyond 32 bits.
// `value` can change even on failure, since "12x" leaves 12 in it.
bool ParseInt(std::string_view s, int32_t& value) {
    if (s.empty()) {
        return false;
    }
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

std::string PatternText::ParseCell(std::string_view cell, Defs::StepperPattern& step, size_t j) {
    // The node is reset first and written only once the cell has parsed, so a rejected cell leaves
    // an empty node and not a half-filled one.
    step.nodeInstruction[j] = Defs::kNiVoid;
    step.nodeParamA[j] = 0;
    step.nodeParamB[j] = 0;
    step.nodeParamC[j] = 0;
    if (cell == ".") {
        return {};
    }
    if (cell == "!") {
        step.nodeInstruction[j] = Defs::kNiDisa;
        return {};
    }
    if (cell.front() == '~') {
        int32_t tile = 0;
        if (!ParseInt(cell.substr(1), tile) || tile < 0) {
            return "bad tile cell \"" + std::string(cell) + "\" (write ~N with N >= 0)";
        }
        step.nodeInstruction[j] = Defs::kNiTile;
        step.nodeParamA[j] = tile;
        return {};
    }
    int32_t type = -1;
    if (cell.front() == '$') {
        type = Defs::kNpCoin;
    } else if (cell.front() >= 'A' && cell.front() <= 'Z') {
        type = cell.front() - 'A' + 1;
    } else {
        return "unknown cell \"" + std::string(cell) +
               "\" (use . $ A..W ~N or !; letters are upper case)";
    }
    // The letters run on past the last template: X gives 24, which is above 23, and is refused
    // here.
    if (type > Defs::kNpEnW) {
        return "object type " + std::string(1, cell.front()) + " (" + std::to_string(type) +
               ") has no template";
    }
    int32_t b = kDefaultParamB;
    int32_t c = kDefaultParamC;
    std::string_view rest = cell.substr(1);
    // B stands before the '@' and C after it. "F@90" has no B text, so B stays -1 and C becomes
    // 90; in "T2" the whole rest is B and C stays 9999. "A@" is a fault, because an '@' must be
    // followed by a number.
    const size_t at = rest.find('@');
    std::string_view bText = rest.substr(0, at);
    if (!bText.empty() && !ParseInt(bText, b)) {
        return "bad parameter B in \"" + std::string(cell) + "\"";
    }
    if (at != std::string_view::npos && !ParseInt(rest.substr(at + 1), c)) {
        return "bad parameter C in \"" + std::string(cell) + "\"";
    }
    step.nodeInstruction[j] = Defs::kNiEnmy;
    step.nodeParamA[j] = type;
    step.nodeParamB[j] = b;
    step.nodeParamC[j] = c;
    return {};
}

std::string PatternText::CellText(const Defs::StepperPattern& step, size_t j) {
    switch (step.nodeInstruction[j]) {
        case Defs::kNiDisa:
            return "!";
        case Defs::kNiTile:
            return "~" + std::to_string(step.nodeParamA[j]);
        case Defs::kNiEnmy: {
            const int32_t type = step.nodeParamA[j];
            // Reverses the letter mapping: type 20 gives 'A' + 19, which is T. Defaults are left
            // out, so "V-1@45" comes back as "V@45", which parses to the same node.
            std::string out = type == Defs::kNpCoin ? "$" : std::string(1, char('A' + type - 1));
            if (step.nodeParamB[j] != kDefaultParamB) {
                out += std::to_string(step.nodeParamB[j]);
            }
            if (step.nodeParamC[j] != kDefaultParamC) {
                out += "@" + std::to_string(step.nodeParamC[j]);
            }
            return out;
        }
        default:
            return ".";
    }
}

void PatternText::Compiler::AddFile(std::string_view file, std::string_view text) {
    int32_t block = -1;
    Defs::Pattern* pattern = nullptr;
    SourcePattern* source = nullptr;
    int lineNo = 0;
    // Captures by reference, so a message shows the line, block and pattern current when it is
    // built. A step of -1 leaves the step out.
    auto where = [&](int step) {
        std::string w = std::string(file) + ":" + std::to_string(lineNo) + ": ";
        if (block >= 0) {
            w += "block " + std::string(Defs::PatternTypeName(block));
        }
        if (source != nullptr) {
            w += ", pattern " + std::to_string(source->index) + " \"" + source->name + "\"";
        }
        if (step >= 0) {
            w += ", step " + std::to_string(step);
        }
        return w + ": ";
    };

    size_t pos = 0;
    // The last line sets pos to text.size() + 1, which ends the loop with or without a closing
    // newline.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Comments go before the search for '|', so a bar inside a comment does not make a step
        // line. A pattern name therefore cannot contain '#'.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        line = Trim(line);
        if (line.empty()) {
            continue;
        }
        const size_t bar = line.find('|');
        if (bar == std::string_view::npos) {
            auto words = Words(line);
            const std::string keyword = Upper(words[0]);
            if (keyword == "BLOCK") {
                // A pattern is known to be empty only when something follows it, so this check
                // recurs at the next pattern line and at the end of the file. It must come before
                // the resets below, because the message names the old pattern.
                if (pattern != nullptr && pattern->empty()) {
                    errors_.push_back(where(-1) + "a pattern needs at least one step");
                }
                // A name that matches nothing leaves -1 here, so pattern lines are refused until a
                // valid block line comes.
                block = -1;
                for (int32_t t = 0; t < Defs::kPatternTypeCount; ++t) {
                    if (words.size() == 2 && Upper(words[1]) == Defs::PatternTypeName(t)) {
                        block = t;
                    }
                }
                pattern = nullptr;
                source = nullptr;
                if (block < 0) {
                    errors_.push_back(where(-1) +
                                      "write \"block EASY\" (or MEDIUM, HARD, COINS, TUTORIAL)");
                }
            } else if (keyword == "PATTERN") {
                if (pattern != nullptr && pattern->empty()) {
                    errors_.push_back(where(-1) + "a pattern needs at least one step");
                }
                if (block < 0) {
                    errors_.push_back(where(-1) + "a pattern must follow a \"block\" line");
                    pattern = nullptr;
                    source = nullptr;
                    continue;
                }
                // Blocks may come in any order: HARD as the first one makes three blocks, of which
                // two are still empty.
                if (data_.allPatterns.size() <= static_cast<size_t>(block)) {
                    data_.allPatterns.resize(static_cast<size_t>(block) + 1);
                }
                auto& list = data_.allPatterns[static_cast<size_t>(block)].pattern;
                list.emplace_back();
                // Valid only until the list or the block vector grows, which happens on a later
                // pattern line that sets the pointer anew.
                pattern = &list.back();
                sources_.push_back({block, static_cast<int32_t>(list.size() - 1),
                                    std::string(Trim(line.substr(words[0].size()))),
                                    std::string(file)});
                source = &sources_.back();
            } else {
                errors_.push_back(where(-1) + "unknown line \"" + std::string(line) +
                                  "\" (expected block, pattern or a step line with '|')");
            }
            continue;
        }
        if (pattern == nullptr) {
            errors_.push_back(where(-1) + "a step line must follow a \"pattern\" line");
            continue;
        }
        const int stepIndex = static_cast<int>(pattern->size());
        if (stepIndex >= Defs::kMaxPatternSteps) {
            errors_.push_back(where(stepIndex) + "a pattern holds at most 20 steps");
            continue;
        }
        Defs::StepperPattern step = Defs::StepperPattern::Empty();
        auto margin = Words(line.substr(0, bar));
        bool ok = true;
        if (!margin.empty() && margin[0] != "-") {
            const std::string op = Upper(margin[0]);
            int32_t p1 = 0;
            int32_t p2 = 0;
            // "rnd" may stand alone, but "rep" needs both numbers: "rep 2 3" sets p1 = 2 and p2 =
            // 3.
            const bool params =
                (margin.size() == 1 && op == "RND") ||
                (margin.size() == 3 && ParseInt(margin[1], p1) && ParseInt(margin[2], p2));
            if ((op != "REP" && op != "RND") || !params) {
                errors_.push_back(where(stepIndex) + "bad margin \"" +
                                  std::string(Trim(line.substr(0, bar))) +
                                  "\" (write \"rep P1 P2\", \"rnd\" or nothing)");
                ok = false;
            }
            step.patternInstruction = op == "REP" ? Defs::kPiRep : Defs::kPiRnd;
            step.patternParam1 = p1;
            step.patternParam2 = p2;
        }
        auto cells = Words(line.substr(bar + 1));
        if (cells.size() != static_cast<size_t>(Defs::kNodesPerStep)) {
            errors_.push_back(where(stepIndex) + "a step holds 31 cells, this one " +
                              std::to_string(cells.size()));
            ok = false;
        } else {
            // Stops at the first bad cell and does not start after a bad margin, so a step reports
            // at most one cell fault.
            for (size_t j = 0; j < cells.size() && ok; ++j) {
                const std::string fault = ParseCell(cells[j], step, j);
                if (!fault.empty()) {
                    errors_.push_back(where(stepIndex) + "node " + std::to_string(j) + ": " +
                                      fault);
                    ok = false;
                }
            }
        }
        if (ok) {
            std::string fault = PatternBinary::CheckStep(step);
            if (!fault.empty()) {
                errors_.push_back(where(stepIndex) + fault);
                ok = false;
            }
        }
        // A faulty step still takes its place so later step numbers stay true.
        pattern->push_back(std::move(step));
    }
    if (pattern != nullptr && pattern->empty()) {
        errors_.push_back(where(-1) + "a pattern needs at least one step");
    }
}

bool PatternText::Compiler::Finish(Defs::AllPatterns& out) {
    // The blocks EASY to COINS always exist in the result, if only as empty ones; TUTORIAL is
    // there only when a file gave it a pattern.
    if (data_.allPatterns.size() < 4) {
        data_.allPatterns.resize(4);
    }
    if (!errors_.empty()) {
        return false;
    }
    // A fault found here stays in errors_, so a second call to Finish fails as well.
    std::string fault = PatternBinary::CheckAll(data_);
    if (!fault.empty()) {
        errors_.push_back(fault);
        return false;
    }
    out = data_;
    return true;
}
