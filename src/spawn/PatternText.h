#pragma once
// The text form of the patterns (assets/patterns/*.pat), read by the pattern
// compiler. A file reads like the screen: the craft flies up the page, so the
// first grid line of a pattern is its farthest step and the last line the
// step nearest to the craft.
//
//   # a comment runs to the end of the line
//   block EASY                      following patterns join this block
//   pattern Meadow lanes            starts a pattern; the rest of the line is its name
//   rep 2 3 | . . A . ... (31 cells)  one line per step: margin | 31 cells
//           | . . W . ...
//
// Margin: empty or "-" (no instruction), "rep P1 P2" (play the pattern P1 +
// [0, P2) times), "rnd" (declared, no effect).
// Cells, separated by blanks:
//   .        empty node
//   $        coin
//   A .. W   object type 1 .. 23 (the factory's letters), optionally followed by
//            parameter B (an integer, default -1 = random variant / random
//            hostile) and "@C" for parameter C (default 9999 = random heading,
//            standing people): "A", "T2", "F@90", "S1", "V-1@45"
//   ~N       ask the ocean for tile type N
//   !        a disabled node (declared, no effect)
// Types X, Y and Z (24 .. 26) have no template and are rejected.

#include <string>
#include <string_view>
#include <vector>

#include "spawn/PatternDefs.h"

class PatternText {
public:
    PatternText() = delete;

    static constexpr int32_t kDefaultParamB = -1;
    static constexpr int32_t kDefaultParamC = 9999;

    /// A pattern with where it came from, for messages and the renderer.
    struct SourcePattern {
        int32_t block = 0;
        int32_t index = 0;  ///< index within its block
        std::string name;
        std::string file;
    };

    /// Collects the patterns of several files in the order they are given.
    class Compiler {
    public:
        /// Parses one file's text; `file` names it in messages. Faults go to errors().
        void AddFile(std::string_view file, std::string_view text);
        /// The set (at least four blocks) after the whole-set rules, or false with
        /// the fault appended to errors().
        bool Finish(PatternDefs::AllPatterns& out);
        const std::vector<std::string>& errors() const { return errors_; }
        const std::vector<SourcePattern>& sources() const { return sources_; }

    private:
        PatternDefs::AllPatterns data_;
        std::vector<SourcePattern> sources_;
        std::vector<std::string> errors_;
    };

    /// Parses one cell into node j of `step`; empty on success, else the fault.
    static std::string ParseCell(std::string_view cell, PatternDefs::StepperPattern& step,
                                 size_t j);
    /// The cell text of node j (the inverse of ParseCell, default parameters left out).
    static std::string CellText(const PatternDefs::StepperPattern& step, size_t j);
};
