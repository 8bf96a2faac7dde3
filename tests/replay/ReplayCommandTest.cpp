// `zantorix --replay FILE` as tools and players use it: every run of a session
// replays from its own record in a fresh process, status 0; a record whose input
// was changed plays another run, which is an ERROR line naming the frame where the
// state first differs, status 1; a damaged or foreign record is refused by name,
// status 2. A replay writes nothing of the player's, and a seeded session's
// calendar starts where it is told and never stamps a time earlier than it read.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/SceneHelpers.h"
#include "platform/Storage.h"
#include "profile/ProfileManager.h"
#include "replay/RunRecord.h"
#include "replay/RunTape.h"
#include "scenario/ProcessRunner.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const fs::path& path) {
    return zx::Storage::ReadAll(path.string(), nullptr, RunRecord::kMaxBytes + 1)
        .value_or(std::vector<uint8_t>{});
}

void Put(const fs::path& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(zx::Storage::WriteAtomic(path.string(), bytes));
}

/// The save folder's files and their bytes.
std::map<std::string, std::vector<uint8_t>> Folder(const fs::path& dir) {
    std::map<std::string, std::vector<uint8_t>> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        out[entry.path().filename().string()] = Bytes(entry.path());
    }
    return out;
}

/// A seeded autoplay session that keeps every run's record in "records".
void PlaySession(const zxtest::TempDir& dir, int runs, int seed) {
    const zxtest::ProcessResult r =
        zxtest::RunGameIn(dir, {"--headless", "--autoplay", "--runs", std::to_string(runs),
                                "--seed", std::to_string(seed), "--records", dir.file("records")});
    ASSERT_EQ(r.status, 0) << r.output;
}

zxtest::ProcessResult Replay(const zxtest::TempDir& dir, const std::string& record) {
    return zxtest::RunGameIn(dir, {"--headless", "--replay", record});
}

}  // namespace

TEST(ReplayCommand, EveryRunOfASessionPlaysFromItsOwnRecordAndWritesNothing) {
    zxtest::TempDir dir;
    PlaySession(dir, 5, 3);
    const auto saved = Folder(dir.path() / "save");
    ASSERT_TRUE(saved.count("best.zxr") && saved.count("last-1.zxr") && saved.count("last-5.zxr"));
    for (int run = 1; run <= 5; ++run) {
        char name[32];
        std::snprintf(name, sizeof name, "run-%04d.zxr", run);
        const zxtest::ProcessResult r = Replay(dir, dir.file("records/" + std::string(name)));
        EXPECT_EQ(r.status, 0) << name << ":\n" << r.output;
        EXPECT_NE(r.output.find("played as recorded"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("WARNING"), std::string::npos) << r.output;
    }
    // The shelf holds the same records the session wrote, and nothing changed them.
    EXPECT_EQ(saved.at("last-5.zxr"), Bytes(dir.path() / "records/run-0005.zxr"));
    EXPECT_EQ(Folder(dir.path() / "save"), saved);
}

TEST(ReplayCommand, AChangedInputIsAnErrorNamingTheFrameWhereTheRunParts) {
    zxtest::TempDir dir;
    PlaySession(dir, 1, 5);
    const std::vector<uint8_t> bytes = Bytes(dir.path() / "records/run-0001.zxr");
    std::string error;
    std::optional<RunRecord> record = RunRecord::Read(bytes, &error);
    ASSERT_TRUE(record) << error;
    // The same frames, but in the middle of a drag the finger slides 150 pixels
    // further right for the rest of that drag: the craft steers elsewhere.
    std::vector<TapeFrame> frames;
    TapeReader reader(record->tape, record->outcome.frames);
    TapeFrame f;
    while (reader.Next(f)) {
        frames.push_back(f);
    }
    size_t changed = 0;
    for (size_t i = frames.size() / 3; i < frames.size() && changed == 0; ++i) {
        if (frames[i].input.held != 0 && frames[i - 1].input.held != 0) {
            changed = i;
        }
    }
    ASSERT_GT(changed, 0u) << "the run holds no drag to change";
    for (size_t i = changed; i < frames.size() && frames[i].input.held != 0; ++i) {
        frames[i].input.mouse.x += 150.0f;
    }
    TapeWriter writer;
    for (const TapeFrame& frame : frames) {
        writer.Add(frame);
    }
    record->tape = writer.bytes();
    Put(dir.path() / "changed.zxr", record->Write());

    const zxtest::ProcessResult r = Replay(dir, dir.file("changed.zxr"));
    EXPECT_EQ(r.status, 1) << r.output;
    const std::regex line(
        "ERROR: replay .* differs from its record from frame ([0-9]+) of the run");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, line)) << r.output;
    const int named = std::stoi(m[1]);
    // The checks name the first frame whose state differs: the changed frame, or one
    // of the next few (a finger is read by the next fixed step, and a 4-bit check
    // misses a difference once in 16 frames).
    EXPECT_GE(named, static_cast<int>(changed));
    EXPECT_LE(named, static_cast<int>(changed) + 4);
}

TEST(ReplayCommand, ADamagedOrForeignRecordIsRefusedByName) {
    zxtest::TempDir dir;
    PlaySession(dir, 1, 2);
    const std::vector<uint8_t> good = Bytes(dir.path() / "records/run-0001.zxr");
    std::optional<RunRecord> record = RunRecord::Read(good, nullptr);
    ASSERT_TRUE(record);
    record->start.version = "9.9.9";
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0xFF;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"other-version.zxr", record->Write(), "made by Zantorix 9.9.9"},
        {"cut.zxr", cut, "checksum"},
        {"flipped.zxr", flipped, "checksum"},
        {"empty.zxr", {}, "not a Zantorix run record"},
        {"huge.zxr", std::vector<uint8_t>(RunRecord::kMaxBytes + 10, 'Z'), "larger than any"},
    };
    for (const auto& c : cases) {
        Put(dir.path() / c.name, c.bytes);
        const zxtest::ProcessResult r = Replay(dir, dir.file(c.name));
        EXPECT_EQ(r.status, 2) << c.name << ":\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << ":\n" << r.output;
    }
    const zxtest::ProcessResult missing = Replay(dir, dir.file("nothing-here.zxr"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("no such file"), std::string::npos) << missing.output;
}

TEST(ReplayCommand, ASeededCalendarStartsWhereToldAndNeverStampsAnEarlierSession) {
    zxtest::TempDir dir;
    // A profile last saved in 2031, played in a session whose calendar says 2026.
    ProfileManager::Data data;
    data.idleData.lastSession = SceneHelpers::TicksFromDate(2031, 6, 1, 9, 0, 0);
    fs::create_directories(dir.path() / "save");
    Put(dir.path() / "save/profiles.dat", ProfileManager::WriteData(data));
    const zxtest::ProcessResult r = zxtest::RunGameIn(
        dir, {"--headless", "--autoplay", "--runs", "1", "--seed", "8", "--records",
              dir.file("records"), "--clock-start", "2026-01-01T12:00:00"});
    ASSERT_EQ(r.status, 0) << r.output;
    ProfileManager::Data after;
    ASSERT_TRUE(ProfileManager::ReadData(Bytes(dir.path() / "save/profiles.dat"), after, nullptr));
    EXPECT_GE(after.idleData.lastSession, data.idleData.lastSession);
    const std::optional<RunRecord> record =
        RunRecord::Read(Bytes(dir.path() / "records/run-0001.zxr"), nullptr);
    ASSERT_TRUE(record);
    const int64_t told = SceneHelpers::TicksFromDate(2026, 1, 1, 12, 0, 0);
    EXPECT_GT(record->start.moment, told);
    EXPECT_LT(record->start.moment, told + 600 * SceneHelpers::kTicksPerSecond);
    // Untold, the session starts at the real moment.
    zxtest::TempDir other;
    const zxtest::ProcessResult now =
        zxtest::RunGameIn(other, {"--headless", "--autoplay", "--runs", "1", "--seed", "8",
                                  "--records", other.file("records")});
    ASSERT_EQ(now.status, 0) << now.output;
    const std::optional<RunRecord> real =
        RunRecord::Read(Bytes(other.path() / "records/run-0001.zxr"), nullptr);
    ASSERT_TRUE(real);
    EXPECT_LT(std::llabs(real->start.moment - SceneHelpers::WallNowTicks()),
              3600 * SceneHelpers::kTicksPerSecond);
    const zxtest::ProcessResult bad = zxtest::RunGameIn(
        other, {"--headless", "--frames", "1", "--clock-start", "2026-13-01T00:00:00"});
    EXPECT_EQ(bad.status, 2) << bad.output;
}
