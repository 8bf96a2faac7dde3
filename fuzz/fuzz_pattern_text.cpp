// Feeds arbitrary text to the pattern compiler (tools/patternc), split into
// files at NUL bytes. Nothing crashes; a set the compiler accepts obeys every
// rule of the game's loader, survives the binary form unchanged, and each of
// its cells prints to a text that parses back to the same node; a set it
// refuses says why.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "spawn/PatternBinary.h"
#include "spawn/PatternText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PatternText::Compiler compiler;
    size_t start = 0;
    int file = 0;
    while (start <= text.size()) {
        size_t end = text.find('\0', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        compiler.AddFile("f" + std::to_string(file++) + ".pat", text.substr(start, end - start));
        start = end + 1;
    }
    PatternDefs::AllPatterns out;
    if (!compiler.Finish(out)) {
        Require(!compiler.errors().empty());
        return 0;
    }
    Require(compiler.errors().empty());
    Require(PatternBinary::CheckAll(out).empty());
    PatternDefs::AllPatterns again;
    std::string error;
    Require(PatternBinary::Read(PatternBinary::Write(out), again, error) && again == out);
    for (const auto& block : out.allPatterns) {
        for (const auto& pattern : block.pattern) {
            for (const auto& step : pattern) {
                for (size_t j = 0; j < step.nodeInstruction.size(); ++j) {
                    PatternDefs::StepperPattern copy = step;
                    Require(
                        PatternText::ParseCell(PatternText::CellText(step, j), copy, j).empty());
                    Require(copy == step);
                }
            }
        }
    }
    return 0;
}
