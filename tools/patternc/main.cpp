// patternc: compiles the text patterns (see src/spawn/PatternText.h) into the
// binary resource Data/PatternDefs, and renders them for review.
//
//   patternc -o OUT.bytes FILE_OR_DIR...     compile (directories: every *.pat, by name)
//   patternc --render DIR FILE_OR_DIR...     one PNG per pattern into DIR
//
// Exit status 0 on success, 1 when a pattern file is bad (every fault is listed).

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "PatternRender.h"
#include "spawn/PatternBinary.h"
#include "spawn/PatternText.h"

namespace fs = std::filesystem;

namespace {

// Keeps the order of the arguments and sorts only within a folder; subfolders are not searched. A
// path that does not exist counts as a file here, and main reports it when it cannot be opened.
std::vector<fs::path> ExpandInputs(const std::vector<std::string>& inputs) {
    std::vector<fs::path> files;
    for (const auto& input : inputs) {
        if (fs::is_directory(input)) {
            std::vector<fs::path> found;
            for (const auto& entry : fs::directory_iterator(input)) {
                if (entry.is_regular_file() && entry.path().extension() == ".pat") {
                    found.push_back(entry.path());
                }
            }
            // Directory iteration has no fixed order; sorting feeds the compiler the same sequence
            // on every machine.
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.emplace_back(input);
        }
    }
    return files;
}

// Writes a sibling .tmp file and renames it over the target, so a failed write leaves the previous
// output in place.
bool WriteAtomically(const fs::path& out, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (out.has_parent_path()) {
        fs::create_directories(out.parent_path(), ec);
    }
    const fs::path temp = out.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename. The check below catches a failed
        // open as well as a failed write.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            return false;
        }
    }
    // rename clears ec on success, so an earlier error from create_directories does not turn into
    // a failure.
    fs::rename(temp, out, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"patternc: compiles the Zantorix pattern files"};
    std::string output;
    std::string renderDir;
    std::vector<std::string> inputs;
    app.add_option("-o,--output", output, "the binary pattern data to write");
    app.add_option("--render", renderDir, "write one PNG per pattern into this folder");
    app.add_option("inputs", inputs, "pattern files or folders of *.pat files")->required();
    CLI11_PARSE(app, argc, argv);
    if (output.empty() && renderDir.empty()) {
        std::cerr << "patternc: give -o OUT.bytes and/or --render DIR\n";
        return 2;
    }

    // Lives to the end of main: the render step needs its sources() after Finish.
    PatternText::Compiler compiler;
    const auto files = ExpandInputs(inputs);
    if (files.empty()) {
        std::cerr << "patternc: no pattern files found\n";
        return 1;
    }
    for (const auto& path : files) {
        // Binary mode hands the text over with its line endings unchanged.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << "patternc: cannot read " << path.string() << "\n";
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        compiler.AddFile(path.filename().string(), text.str());
    }
    PatternDefs::AllPatterns data;
    // Runs once, after every file was added; on false, data is not used and nothing is written.
    if (!compiler.Finish(data)) {
        for (const auto& e : compiler.errors()) {
            std::cerr << "patternc: " << e << "\n";
        }
        return 1;
    }
    // Both modes may be given together; the binary is then written first and stays even if
    // rendering fails.
    if (!output.empty() && !WriteAtomically(output, PatternBinary::Write(data))) {
        std::cerr << "patternc: cannot write " << output << "\n";
        return 1;
    }
    if (!renderDir.empty()) {
        std::string error;
        if (!patternc::RenderPatterns(data, compiler.sources(), renderDir, error)) {
            std::cerr << "patternc: " << error << "\n";
            return 1;
        }
    }
    size_t total = 0;
    for (const auto& block : data.allPatterns) {
        total += block.pattern.size();
    }
    std::cout << "patternc: " << total << " patterns in " << data.allPatterns.size() << " blocks\n";
    return 0;
}
