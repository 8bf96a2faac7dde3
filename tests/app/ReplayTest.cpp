// A seeded session without a window replays exactly: the same binary, the
// same seed and a fresh save folder give the same report, number for number,
// however the heap, the wall clock and the machine's load differ between the
// two processes. Only what measures the machine (time and memory) may differ.

#include <gtest/gtest.h>

#include <cctype>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "scenario/ProcessRunner.h"

namespace {

/// Every number of the report by its dotted path ("frame_ms.median"); null reads as "null".
std::map<std::string, std::string> Numbers(const std::string& json) {
    std::map<std::string, std::string> out;
    std::vector<std::string> path;  // the keys of the objects we are inside
    std::string key;
    size_t i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (c == '"') {
            const size_t end = json.find('"', i + 1);
            if (end == std::string::npos) {
                break;
            }
            key = json.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == '{') {
            path.push_back(key);
            key.clear();
        } else if (c == '}') {
            if (!path.empty()) {
                path.pop_back();
            }
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c)) || c == 'n') {
            size_t end = i;
            while (end < json.size() && json[end] != ',' && json[end] != '}' &&
                   !std::isspace(static_cast<unsigned char>(json[end]))) {
                ++end;
            }
            std::string name;
            for (const std::string& part : path) {
                if (!part.empty()) {
                    name += part + ".";
                }
            }
            out[name + key] = json.substr(i, end - i);
            i = end;
            continue;
        }
        ++i;
    }
    return out;
}

/// Keys that measure the machine rather than the game.
bool MeasuresTheMachine(const std::string& key) {
    for (const char* prefix : {"frame_ms", "scene_ms", "wall_s", "peak_rss_mb", "menu_ready_s",
                               "sim_fps", "real_time_speed", "first_frame_s", "busiest_ms"}) {
        if (key.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

struct Played {
    zxtest::ProcessResult process;
    std::string report;
};

/// One session in a folder of its own (save folder, caches and settings included).
Played Play(std::vector<std::string> args) {
    zxtest::TempDir dir;
    args.insert(args.end(), {"--autoplay", "--report", dir.file("report.json")});
    Played p;
    p.process = zxtest::RunGameIn(dir, args);
    p.report = zxtest::ReadText(dir.file("report.json"));
    return p;
}

void ExpectSameGame(const Played& a, const Played& b, const std::string& what) {
    const auto first = Numbers(a.report);
    const auto second = Numbers(b.report);
    ASSERT_GT(first.size(), 10u) << what << ": " << a.report;
    ASSERT_EQ(first.size(), second.size()) << what << ":\n" << a.report << "\n" << b.report;
    int compared = 0;
    for (const auto& [key, value] : first) {
        if (MeasuresTheMachine(key)) {
            continue;
        }
        auto other = second.find(key);
        ASSERT_NE(other, second.end()) << what << ": " << key;
        EXPECT_EQ(value, other->second) << what << ": " << key;
        ++compared;
    }
    EXPECT_GT(compared, 10) << what;
}

TEST(Replay, SeededHeadlessSessionsRepeatEveryReportNumber) {
    // Each seed twice, side by side, so the two processes also differ in timing.
    for (int seed : {1, 4, 11}) {
        const std::vector<std::string> args = {"--headless", "--runs", "6", "--seed",
                                               std::to_string(seed)};
        auto later = std::async(std::launch::async, [&args] { return Play(args); });
        const Played a = Play(args);
        const Played b = later.get();
        ASSERT_EQ(a.process.status, 0) << a.process.output;
        ASSERT_EQ(b.process.status, 0) << b.process.output;
        ExpectSameGame(a, b, "seed " + std::to_string(seed));
    }
}

TEST(Replay, SeededOffscreenSessionRepeatsEveryReportNumber) {
    const std::vector<std::string> args = {"--offscreen", "--runs", "1", "--seed", "6"};
    const Played a = Play(args);
    if (zxtest::NoGlContext(a.process)) {
        GTEST_SKIP() << "no OpenGL ES context here";
    }
    const Played b = Play(args);
    ASSERT_EQ(a.process.status, 0) << a.process.output;
    ASSERT_EQ(b.process.status, 0) << b.process.output;
    ExpectSameGame(a, b, "offscreen");
}

}  // namespace
