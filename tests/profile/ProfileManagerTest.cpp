/*
 * Checks that a player's profile survives saving, loading, damage and failed writes, and that its
 * score, balance, rate and shop rules hold. The fixture pins the clock and works on real files in
 * the test's save folder, while the helpers lay out the profile fields byte by byte, so the
 * expected layout does not come from the code under test. A typical test puts a file in place,
 * creates a manager, which loads at once, and then compares the getters, the captured log, the
 * pending player notices and the bytes on disk. Scene::Reset followed by Create stands for a
 * restart of the game: the folder stays, and the pointer from before must not be used again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>

#include "TestSupport.h"
#include "core/GameRegistry.h"
#include "core/SceneHelpers.h"
#include "platform/FileSeal.h"
#include "platform/Storage.h"
#include "popups/PlayerNotice.h"
#include "profile/ProfileManager.h"
#include "scenario/ProcessRunner.h"

namespace {

// Held still so that a save's seal can be predicted to the byte; a test that needs time to pass
// changes the fixture's `now` instead.
constexpr int64_t kNow = 638400000000000000;  // a fixed local date in 2024

using Bytes = std::vector<uint8_t>;

// Copies with memcpy because the fields are packed without alignment: the 8-byte balance starts at
// offset 22. Nothing checks the size, so offset plus the size of T must stay within the buffer.
// Name T at the call, since it decides how many bytes are written and a bare literal would be
// taken as an int.
template <class T>
void Put(Bytes& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);  // this machine is little-endian
}

// The counterpart of Put, with the same precondition: the buffer must reach to offset plus the
// size of T. Tests therefore assert the file's size before they read fields out of it.
template <class T>
T Get(const Bytes& bytes, size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

/// The file of a fresh profile written at `ticks`, built byte by byte from the layout.
Bytes DefaultFile(int64_t ticks) {
    // Starts from zeros, so only the fields that differ from zero in a fresh profile are set
    // below. The offsets are written out as plain numbers on purpose: a moved field in the real
    // writer then fails the comparison.
    Bytes b(124, 0);
    Put<int32_t>(b, 0, 1);  // version
    b[4] = 1;               // tutorial
    b[9] = 1;               // vibration
    b[34] = 1;              // product 0 owned
    b[66] = 1;              // rate prompt enabled
    // The last session. The three 8-byte statistics behind it, at 100, 108 and 116, stay zero and
    // end the fields at byte 124.
    Put<int64_t>(b, 92, ticks);
    return b;
}

/// The first 124 bytes of a saved file: the profile's fields.
Bytes FieldsOf(const Bytes& file) {
    // The smaller of the two sizes keeps the range inside a file that was cut short; the result is
    // then shorter than 124 bytes and fails a comparison instead of reading past the end.
    return Bytes(file.begin(),
                 file.begin() + static_cast<ptrdiff_t>(std::min<size_t>(file.size(), 124)));
}

/// A file as a save writes it: the fields and their seal.
Bytes Sealed(const Bytes& fields, int64_t savedAt) {
    // The seal adds 16 bytes, making 140 in all, and depends on savedAt. A byte-for-byte
    // comparison therefore needs the exact time of the save as well as the same fields.
    return zx::FileSeal::Sealed(fields, savedAt);
}

// Gives each test the scene and save folder of SceneTest plus a clock it controls. The path
// helpers are the one place that knows the file's name, so tests can damage, remove or compare the
// same files the manager uses.
class ProfileTest : public zxtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The lambda reads the member at each call, so a test moves the game's clock just by
        // changing `now`.
        SceneHelpers::clockOverride = [this] { return now; };
    }
    void TearDown() override {
        // The override is static and its lambda holds this fixture, so it has to go before the
        // fixture does; a later test would otherwise call into a destroyed object.
        SceneHelpers::clockOverride = nullptr;
        SceneTest::TearDown();
    }

    std::string FilePath() const { return (saveDir / "profiles.dat").string(); }
    // Backups are numbered from 1, the newest, to 3, the oldest.
    std::string Backup(int n) const { return zx::Storage::BackupPath(FilePath(), n); }
    Bytes ReadFile(const std::string& path = {}) const {
        // A file that is missing or cannot be read comes back as empty bytes, the same as a file
        // of length zero. Where that difference matters, use Storage::ReadAll or ask whether the
        // file exists.
        return zx::Storage::ReadAll(path.empty() ? FilePath() : path).value_or(Bytes{});
    }
    void WriteFile(const Bytes& bytes, const std::string& path = {}) const {
        // Replaces the content directly, without the manager's save path, so no backup or seal
        // comes into being. The stream closes at the end of the function, which puts the bytes on
        // disk before a following Create reads them.
        std::ofstream out(path.empty() ? FilePath() : path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    /// A new profile manager, as the boot loader makes it (loads or creates the file).
    ProfileManager* Create() {
        // Loading happens while the component is added, so whatever file the test wants read must
        // be in place before this call. The scene owns the result.
        zx::SceneObject* object = zx::Scene::Get().CreateObject("ProfileManager");
        return object->AddComponent<ProfileManager>();
    }

    int64_t now = kNow;
};

TEST_F(ProfileTest, FirstStartWritesTheDefaultProfile) {
    ProfileManager* profile = Create();
    EXPECT_FALSE(profile->dataExists);
    // No test code has called SaveData yet: creating the manager without a file is enough to write
    // one.
    EXPECT_EQ(ReadFile(), Sealed(DefaultFile(kNow), kNow)) << "the fields, then their seal";
    EXPECT_TRUE(profile->GetTutorial());
    EXPECT_TRUE(profile->GetShopPurchaseState(0));
    EXPECT_FALSE(profile->GetShopPurchaseState(1));
}

TEST_F(ProfileTest, EveryFieldLandsAtItsOffset) {
    ProfileManager* profile = Create();
    // Fills the fields with values that differ from the defaults and mostly from each other, so
    // that two swapped fields show up as a wrong value at an offset.
    auto& d = profile->data;
    d.tutorial = false;
    d.prefs = {7, false};
    d.score = {111, 222, 333, true};
    // Eight different bytes: a wrong byte order or a field cut to 32 bits cannot read back as the
    // same number.
    d.shop.tokens = 0x0102030405060708;
    // Product 30 is the last of 31 and lands on byte 34 + 30 = 64, right before the no-ads flag at
    // 65, so an array one entry too short or too long would shift what follows.
    d.shop.product[30] = true;
    // Product 3 is owned as well as selected, because loading replaces a selection that is not
    // owned by product 0 and the restart below would then not give back the same bytes.
    d.shop.product[3] = true;
    d.shop.index = 3;
    d.store.noAds = true;
    d.rate = {false, false, true, 17};
    d.idleData = {11, 12, 13, 14, 15, 4444};
    // A negative number and one beyond 32 bits show that the statistics are stored as signed
    // 64-bit values.
    d.stats = {-1, 1LL << 40, 99};
    ASSERT_TRUE(profile->SaveData());
    const Bytes file = ReadFile();
    ASSERT_EQ(file.size(), 140u);
    const Bytes b = FieldsOf(file);
    EXPECT_EQ(Get<int32_t>(b, 0), 1);
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(Get<int32_t>(b, 5), 7);
    EXPECT_EQ(b[9], 0);
    EXPECT_EQ(Get<int32_t>(b, 10), 111);
    EXPECT_EQ(Get<int32_t>(b, 14), 222);
    EXPECT_EQ(Get<int32_t>(b, 18), 333);
    EXPECT_EQ(Get<int64_t>(b, 22), 0x0102030405060708);
    EXPECT_EQ(Get<int32_t>(b, 30), 3);
    for (size_t i = 0; i < 31; ++i) {
        EXPECT_EQ(b[34 + i], (i == 0 || i == 3 || i == 30) ? 1 : 0) << "product " << i;
    }
    EXPECT_EQ(b[65], 1);  // no-ads before the rate record
    EXPECT_EQ(b[66], 0);
    EXPECT_EQ(b[67], 1);
    EXPECT_EQ(Get<int32_t>(b, 68), 17);
    for (size_t i = 0; i < 5; ++i) {
        // The five idle levels follow each other from byte 72 in steps of 4, so the values 11 to
        // 15 are expected at 72, 76, 80, 84 and 88.
        EXPECT_EQ(Get<int32_t>(b, 72 + 4 * i), static_cast<int32_t>(11 + i));
    }
    EXPECT_EQ(Get<int64_t>(b, 92), 4444);
    EXPECT_EQ(Get<int64_t>(b, 100), -1);
    EXPECT_EQ(Get<int64_t>(b, 108), 1LL << 40);
    EXPECT_EQ(Get<int64_t>(b, 116), 99);

    // A restart reads back what was written; the two fields outside the file start fresh.
    zx::Scene::Reset();
    ProfileManager* again = Create();
    EXPECT_TRUE(again->dataExists);
    // WriteData gives the fields without a seal, hence the comparison with the first 124 bytes and
    // not with the whole file.
    EXPECT_EQ(ProfileManager::WriteData(again->data), b);
    // Both were saved with the opposite value, newBest as true and rate.active as false, so seeing
    // them changed here shows that the file does not carry them.
    EXPECT_FALSE(again->data.score.newBest);
    EXPECT_TRUE(again->data.rate.active);
}

TEST_F(ProfileTest, VersionZeroFileIsUpdatedInMemoryAndOnTheNextSave) {
    Bytes file = DefaultFile(1234);
    // Only the version number differs from a current file; the layout is the same, which is why
    // the balance at 22 and the last session at 92 must come through the update unchanged.
    Put<int32_t>(file, 0, 0);
    Put<int64_t>(file, 22, 777);
    WriteFile(file);
    ProfileManager* profile = Create();
    EXPECT_TRUE(zx::Log::CapturedContains("Updating profiles from v0 to v1"));
    EXPECT_TRUE(zx::Log::CapturedContains("Finished updating profile version."));
    EXPECT_EQ(profile->data.version, 1);
    EXPECT_EQ(profile->GetShopTokens(), 777);
    EXPECT_EQ(profile->GetIdleData().lastSession, 1234);
    EXPECT_EQ(ReadFile(), file);  // loading alone does not rewrite the file
    ASSERT_TRUE(profile->SaveData());
    EXPECT_EQ(Get<int32_t>(ReadFile(), 0), 1);
}

TEST_F(ProfileTest, FileCutAfterByte70KeepsWhatWasReadAndDefaultsTheRest) {
    Bytes file = DefaultFile(5);
    Put<int32_t>(file, 18, 900);  // best score
    file[67] = 1;                 // review: the last whole field before the cut
    Put<int32_t>(file, 68, 8);    // rate count, cut in half
    Put<int32_t>(file, 72, 50);   // strength level, lost
    Put<int64_t>(file, 100, 42);  // hoarded, lost
    // The cut leaves bytes 0 to 69. The rate count at 68 to 71 has only its lower half, which
    // holds the 8 written above, yet the test expects 0: a field is taken whole or not at all.
    file.resize(70);
    WriteFile(file);
    ProfileManager* profile = Create();
    EXPECT_TRUE(zx::Log::CapturedContains("clProfiles::mLoadData -> Exception: "));
    EXPECT_EQ(profile->GetScoreBest(), 900);
    EXPECT_TRUE(profile->GetRateReview());
    EXPECT_EQ(profile->data.rate.count, 0);
    EXPECT_EQ(profile->GetIdleData().strengthLevel, 0);
    // The file's own last session, 5, lay behind the cut, so the default takes over, and that
    // default is the current time and not zero.
    EXPECT_EQ(profile->GetIdleData().lastSession, kNow);
    EXPECT_EQ(profile->StatGetHoarded(), 0);
    // The load of a cut file reports false.
    WriteFile(file);
    // The file is written again first because Create has already put a repaired profile in its
    // place, and loading that one would succeed.
    EXPECT_FALSE(profile->LoadData());
}

// One damaged input: the bytes to load and the pieces of text that must each turn up in the log.
// The pieces may be parts of lines.
struct BadFile {
    const char* name;
    Bytes bytes;
    std::vector<const char*> logged;
};

// Has the right length and a known version, so nothing but the values is wrong with it. Each field
// set here breaks its range in one direction, and the tests name the value it should be pulled
// back to, such as speed 250 to 199 and strength -5 to 0.
Bytes AbsurdFile() {
    Bytes b = DefaultFile(kNow - 10);
    Put<int32_t>(b, 5, 12);        // language
    Put<int64_t>(b, 22, -100);     // balance
    Put<int32_t>(b, 30, 40);       // selected product
    Put<int32_t>(b, 72, -5);       // strength
    Put<int32_t>(b, 76, 250);      // speed
    Put<int32_t>(b, 88, 1 << 30);  // target level
    Put<int64_t>(b, 92, -1);       // last session
    return b;
}

Bytes RandomBytes(size_t n) {
    Bytes b(n);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The unsigned
    // product wraps around by definition, and the top byte is used because the low bits of such a
    // generator repeat after short periods.
    uint32_t x = 0x9E3779B9u;
    for (auto& v : b) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<uint8_t>(x >> 24);
    }
    return b;
}

// Feeds unusable files to a fresh manager one after another and checks the ranges the rest of the
// game relies on, whatever the file said. Level indices must stay in 0 to 199, the language in 0
// to 10, and the selected product must be an owned one.
TEST_F(ProfileTest, BadFilesLoadWhatTheyCanAndNeverBreakTheGame) {
    Bytes overLong = DefaultFile(kNow);
    Put<int64_t>(overLong, 22, 500);
    overLong.resize(200, 0xAB);
    Bytes unownedSelection = DefaultFile(kNow);
    Put<int32_t>(unownedSelection, 30, 4);
    const std::vector<BadFile> cases = {
        {"empty", {}, {"clProfiles::mLoadData -> Exception: "}},
        {"three bytes", {1, 0, 0}, {"clProfiles::mLoadData -> Exception: "}},
        {"over-long", overLong, {"holds more than the 140 bytes it can have (200 bytes)"}},
        {"all zeros", Bytes(124, 0), {"WARNING: profile does not own product 0"}},
        {"random", RandomBytes(124), {"WARNING: "}},
        {"unowned selection", unownedSelection, {"WARNING: profile selects product 4"}},
        {"absurd values",
         AbsurdFile(),
         {"WARNING: profile strength level -5 is outside 0 .. 199; using 0",
          "WARNING: profile speed level 250 is outside 0 .. 199; using 199",
          "WARNING: profile target level 1073741824 is outside 0 .. 655; using 655",
          "WARNING: profile balance -100 is negative; using 0",
          "WARNING: profile selects product 40, which is not owned; selecting product 0",
          "WARNING: profile language 12 is outside 0 .. 10; using 0",
          "WARNING: profile last session -1 is not a date"}},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        zx::Scene::Reset();
        // Ending and restarting the capture drops the earlier lines; without it a case could pass
        // on a warning that the case before it had logged.
        zx::Log::EndCapture();
        zx::Log::BeginCapture();
        WriteFile(c.bytes);
        ProfileManager* profile = Create();
        for (const char* line : c.logged) {
            EXPECT_TRUE(zx::Log::CapturedContains(line)) << line;
        }
        const auto idle = profile->GetIdleData();
        for (int32_t level :
             {idle.strengthLevel, idle.speedLevel, idle.skippingLevel, idle.offlineLevel}) {
            EXPECT_GE(level, 0);
            EXPECT_LE(level, 199);
        }
        EXPECT_GE(idle.targetLevel, 0);
        EXPECT_GE(idle.lastSession, 0);
        EXPECT_GE(profile->GetShopTokens(), 0);
        EXPECT_TRUE(profile->GetShopPurchaseState(profile->GetShopIndex()));
        EXPECT_GE(profile->GetPrefsLanguage(), 0);
        EXPECT_LE(profile->GetPrefsLanguage(), 10);
        // A damaged file is reported as a warning. Errors are kept for a file that cannot be read
        // and for a save that fails, which the tests further down count.
        EXPECT_FALSE(zx::Log::CapturedContains("ERROR: "));
    }
    // The over-long file's own fields were kept.
    WriteFile(overLong);
    zx::Scene::Reset();
    EXPECT_EQ(Create()->GetShopTokens(), 500);
}

TEST_F(ProfileTest, AbsurdValuesAreClampedToTheNearestSoundValue) {
    WriteFile(AbsurdFile());
    ProfileManager* profile = Create();
    const auto idle = profile->GetIdleData();
    EXPECT_EQ(idle.strengthLevel, 0);
    EXPECT_EQ(idle.speedLevel, 199);
    EXPECT_EQ(idle.targetLevel, ProfileManager::kMaxTargetLevel);
    // A last session of -1 has no nearest date to move to, so the current time stands in, and the
    // player gets no time away credited from a broken value.
    EXPECT_EQ(idle.lastSession, kNow);
    EXPECT_EQ(profile->GetShopTokens(), 0);
    EXPECT_EQ(profile->GetShopIndex(), 0);
    EXPECT_EQ(profile->GetPrefsLanguage(), 0);
}

TEST_F(ProfileTest, AnInterruptedSaveKeepsThePreviousFile) {
    ProfileManager* profile = Create();
    const Bytes before = ReadFile();
    profile->AddShopTokens(999);
    // Makes the write of this path break off after 10 bytes, once: the first save below fails, and
    // the second goes through without anything being reset.
    zx::Storage::FailNextWriteAfter(10, FilePath());
    EXPECT_FALSE(profile->SaveData());
    EXPECT_TRUE(zx::Log::CapturedContains("clProfiles::mSaveData -> Exception: "));
    EXPECT_EQ(ReadFile(), before);
    EXPECT_TRUE(profile->SaveData());
    // The failed save left the 999 tokens in memory, so the repeated save still carries them.
    EXPECT_EQ(Get<int64_t>(ReadFile(), 22), 999);
}

// --- files that cannot be read, damaged files, failed saves ---------------------------

int LinesStartingWith(const std::string& prefix) {
    // Counts lines by how they begin, which tells one report from several; CapturedContains can
    // only say that there was at least one.
    int lines = 0;
    for (const std::string& line : zx::Log::Captured()) {
        lines += line.starts_with(prefix) ? 1 : 0;
    }
    return lines;
}

TEST_F(ProfileTest, AProfileThatCannotBeReadIsNeverOverwritten) {
    // One way for the file to exist and yet be unreadable. `make` sets it up before the manager
    // starts, and `untouched` looks afterwards whether the player's data is still there.
    struct Case {
        const char* name;
        bool needsPermissions;  ///< root reads whatever the mode says
        std::function<void(const std::string&)> make;
        std::function<bool(const std::string&)> untouched;
    };
    const Bytes progress = [] {
        Bytes b = DefaultFile(kNow);
        Put<int64_t>(b, 22, 29528);  // money
        return b;
    }();
    const Case cases[] = {
        {"a folder in its place", false,
         [](const std::string& path) {
             std::filesystem::create_directory(path);
             // A file inside keeps the folder from being empty, so a save that removed or replaced
             // the folder would be noticed by the missing content.
             std::ofstream(path + "/inside") << "kept";
         },
         [](const std::string& path) {
             return std::filesystem::is_directory(path) &&
                    zxtest::ReadText(path + "/inside") == "kept";
         }},
        {"no permission to read", true,
         [&](const std::string& path) {
             WriteFile(progress);
             std::filesystem::permissions(path, std::filesystem::perms::none);
         },
         [&](const std::string& path) {
             // The mode is opened again for the owner, because the check itself has to read the
             // file.
             std::filesystem::permissions(path, std::filesystem::perms::owner_read);
             return zx::Storage::ReadAll(path) == progress;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && ::geteuid() == 0) {
            continue;  // the scenario test plays this one as another user
        }
        zx::Scene::Reset();
        PlayerNotice::Reset();
        zx::Log::EndCapture();
        zx::Log::BeginCapture();
        // Works for a file as well as for a folder with content. Deleting a file needs rights on
        // its folder, not on the file, so the case without read permission can be cleared too.
        std::filesystem::remove_all(FilePath());
        c.make(FilePath());

        ProfileManager* profile = Create();
        EXPECT_TRUE(profile->dataExists);
        // The manager runs with a profile in memory but refuses to write it, since a save would
        // replace progress that may only be unreadable for now.
        EXPECT_TRUE(profile->saveHeldBack);
        profile->AddShopTokens(6198);
        EXPECT_FALSE(profile->SaveData());
        EXPECT_FALSE(profile->ProgressSaved());
        EXPECT_TRUE(c.untouched(FilePath()));
        EXPECT_TRUE(zx::Storage::DamagedCopies(FilePath()).empty());
        EXPECT_EQ(LinesStartingWith("ERROR: clProfiles::mLoadData -> Exception: "), 1);
        EXPECT_EQ(LinesStartingWith("ERROR: "), 1) << "said once, not at every save";
        ASSERT_EQ(PlayerNotice::Pending().size(), 1u);
        EXPECT_EQ(PlayerNotice::Pending()[0].caption, ProfileManager::kUnreadableCaption);
        std::filesystem::remove_all(FilePath());
    }
}

TEST_F(ProfileTest, ADamagedProfileWithoutABackupIsKeptAsideAndRepaired) {
    Bytes cut = DefaultFile(kNow);
    Put<int32_t>(cut, 18, 900);
    cut.resize(70);
    Bytes overLong = DefaultFile(kNow);
    overLong.resize(200, 0xAB);
    Bytes unknownVersion = DefaultFile(kNow);
    Put<int32_t>(unknownVersion, 0, -254);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* why;
    };
    const Case cases[] = {
        {"empty", {}, "it is cut short"},
        {"cut after byte 70", cut, "it is cut short"},
        {"over-long", overLong, "it is longer than the 140 bytes a save writes"},
        {"values out of range", AbsurdFile(), "values out of range"},
        {"an unknown version", unknownVersion, "its version -254 is unknown"},
        {"a broken seal",
         [] {
             Bytes b = Sealed(DefaultFile(kNow), kNow);
             // Byte 29 is the top byte of the balance, so this flip turns 0 into 2^56. That is a
             // positive number and passes the range checks, which leaves the check value as the
             // only thing that can reveal it.
             b[29] ^= 0x01;
             return b;
         }(),
         "its check value does not match its contents"},
    };
    // The folder is not emptied between the cases, so the number of the copy set aside goes up
    // with each one, from .bad.1 to .bad.6.
    int copy = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zx::Scene::Reset();
        PlayerNotice::Reset();
        zx::Log::EndCapture();
        zx::Log::BeginCapture();
        WriteFile(c.bytes);
        ProfileManager* profile = Create();
        ++copy;
        const std::string aside = FilePath() + ".bad." + std::to_string(copy);
        // Reads with ReadAll and not ReadFile: the first case has no bytes, and ReadFile would
        // return the same for a copy that was never made.
        EXPECT_EQ(zx::Storage::ReadAll(aside), c.bytes) << "the damaged file, byte for byte";
        EXPECT_EQ(ReadFile(), Sealed(ProfileManager::WriteData(profile->data), kNow))
            << "the repaired profile in its place";
        EXPECT_TRUE(profile->ProgressSaved());
        EXPECT_EQ(profile->data.version, 1);
        EXPECT_TRUE(zx::Log::CapturedContains(std::string("(") + c.why));
        EXPECT_TRUE(
            zx::Log::CapturedContains("it is kept as profiles.dat.bad." + std::to_string(copy)));
        EXPECT_FALSE(zx::Log::CapturedContains("Updating profiles from"));
        ASSERT_EQ(PlayerNotice::Pending().size(), 1u) << "the player is told";
        EXPECT_EQ(PlayerNotice::Pending()[0].caption, ProfileManager::kRepairedCaption);
    }
    EXPECT_EQ(zx::Storage::DamagedCopies(FilePath()).size(), 5u) << "the newest five are kept";
    // Six files were set aside and five remain, with the last one under number 6: dropping an old
    // copy does not make its number free for the next.
    EXPECT_EQ(zx::Storage::ReadAll(FilePath() + ".bad.6"), cases[5].bytes);

    // Whole files of the older unsealed form, version 0 among them, stay where they are.
    Bytes versionZero = DefaultFile(kNow);
    Put<int32_t>(versionZero, 0, 0);
    for (const Bytes& whole : {DefaultFile(kNow), versionZero}) {
        zx::Scene::Reset();
        // Removes the copies left by the cases above, so that the empty list below speaks for this
        // file alone.
        for (int n : zx::Storage::DamagedCopies(FilePath())) {
            std::filesystem::remove(FilePath() + ".bad." + std::to_string(n));
        }
        WriteFile(whole);
        Create();
        EXPECT_TRUE(zx::Storage::DamagedCopies(FilePath()).empty());
        EXPECT_EQ(ReadFile(), whole);
    }
}

/// A save folder where the player had `older` money and then saved `newer`.
struct TwoSaves {
    // The older and newer saves differ in balance, strength and last session, so a test can tell
    // from the values which of the two files a profile came from: 15481 means the backup, 21032
    // the damaged file.
    Bytes older = [] {
        Bytes b = DefaultFile(kNow - 3000 * SceneHelpers::kTicksPerMinute);
        Put<int64_t>(b, 22, 15481);  // money
        Put<int32_t>(b, 72, 7);      // strength
        return b;
    }();
    int64_t olderAt = SceneHelpers::TicksFromDate(2024, 3, 14, 18, 2);
    Bytes newer = [] {
        Bytes b = DefaultFile(kNow - 10 * SceneHelpers::kTicksPerMinute);
        Put<int64_t>(b, 22, 21032);
        Put<int32_t>(b, 72, 8);
        b[65] = 0;  // no ads: off
        return b;
    }();
};

// Goes through all 140 positions, seal included, with three masks each, 420 cases in all. A
// changed byte may still give a plausible value, such as another balance, so the test accepts
// nothing but the backup's exact fields.
TEST_F(ProfileTest, EveryChangedByteOfASavedProfileEndsInAWarningAndTheGoodBackup) {
    const TwoSaves saves;
    const Bytes newest = Sealed(saves.newer, kNow);
    const Bytes backup = Sealed(saves.older, saves.olderAt);
    int cases = 0;
    for (size_t at = 0; at < newest.size(); ++at) {
        for (uint8_t mask : {0x01, 0x80, 0xFF}) {
            SCOPED_TRACE("byte " + std::to_string(at) + " ^ " + std::to_string(mask));
            zx::Scene::Reset();
            PlayerNotice::Reset();
            zx::Log::EndCapture();
            zx::Log::BeginCapture();
            std::filesystem::remove_all(saveDir);
            std::filesystem::create_directories(saveDir);
            Bytes damaged = newest;
            // None of the masks is zero, so the exclusive or changes the byte in each case. They
            // flip the lowest bit, the highest bit and all eight.
            damaged[at] ^= mask;
            WriteFile(damaged);
            WriteFile(backup, Backup(1));

            ProfileManager* profile = Create();
            ++cases;
            EXPECT_EQ(profile->GetShopTokens(), 15481) << "the backup's balance, not a changed one";
            EXPECT_EQ(ProfileManager::WriteData(profile->data), saves.older);
            // The backup is put back with its own seal, so the restored file keeps the time of the
            // older save and not the time of the restore.
            EXPECT_EQ(ReadFile(), backup) << "the backup takes the damaged file's place";
            EXPECT_EQ(ReadFile(FilePath() + ".bad.1"), damaged);
            EXPECT_TRUE(zx::Log::CapturedContains("WARNING: profiles.dat is damaged ("));
            ASSERT_EQ(PlayerNotice::Pending().size(), 1u);
            EXPECT_EQ(PlayerNotice::Pending()[0].caption, ProfileManager::kRestoredCaption);
            // The date comes from the seal of the backup, olderAt, and not from the last session
            // stored in the fields, which is 3000 minutes before kNow.
            EXPECT_EQ(PlayerNotice::Pending()[0].message,
                      "Your last save was damaged.\nYour progress was restored from\n"
                      "2024-03-14 18:02.");
            if (::testing::Test::HasFailure()) {
                return;  // one changed byte says enough
            }
        }
    }
    EXPECT_EQ(cases, 140 * 3);
}

TEST_F(ProfileTest, RestoringTakesTheNewestGoodBackupAndRepairsOnlyWhenNoneIsGood) {
    const TwoSaves saves;
    const Bytes damaged = [&] {
        Bytes b = Sealed(saves.newer, kNow);
        // Byte 100 is the lowest byte of the first statistic, so 0 becomes 16. The balance of
        // 21032 is unharmed and can show whether a repair kept it.
        b[100] ^= 0x10;
        return b;
    }();
    const Bytes good = Sealed(saves.older, saves.olderAt);
    Bytes brokenBackup = Sealed(saves.newer, kNow - 5);
    brokenBackup[30] ^= 0x02;
    struct Case {
        const char* name;
        // The position gives the number of the backup, so the first entry becomes .1. An empty
        // entry writes no file, which lets a case leave a gap in the row.
        std::vector<Bytes> backups;  ///< .1, .2, .3; empty: none there
        bool restored;
    };
    const Case cases[] = {
        {"the first is good", {good, brokenBackup, brokenBackup}, true},
        {"the first is damaged, the second good", {brokenBackup, good, {}}, true},
        {"only the third is good", {{}, Bytes{1, 2, 3}, good}, true},
        {"an unsealed copy is no backup", {saves.older}, false},
        {"every backup is damaged", {brokenBackup, brokenBackup, brokenBackup}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zx::Scene::Reset();
        PlayerNotice::Reset();
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        WriteFile(damaged);
        for (size_t n = 0; n < c.backups.size(); ++n) {
            if (!c.backups[n].empty()) {
                WriteFile(c.backups[n], Backup(static_cast<int>(n + 1)));
            }
        }
        ProfileManager* profile = Create();
        ASSERT_EQ(PlayerNotice::Pending().size(), 1u);
        EXPECT_EQ(PlayerNotice::Pending()[0].caption,
                  c.restored ? ProfileManager::kRestoredCaption : ProfileManager::kRepairedCaption);
        // With a good backup the older balance wins, although the damaged file is newer. Without
        // one the readable fields of the damaged file are kept.
        EXPECT_EQ(profile->GetShopTokens(), c.restored ? 15481 : 21032)
            << "a repair keeps what the damaged file could give";
        EXPECT_EQ(ReadFile(FilePath() + ".bad.1"), damaged);
        for (size_t n = 0; n < c.backups.size(); ++n) {
            if (!c.backups[n].empty()) {
                EXPECT_EQ(ReadFile(Backup(static_cast<int>(n + 1))), c.backups[n])
                    << "a restore leaves the backups as they were";
            }
        }
    }

    // A profiles.dat that has gone is brought back from its backup too.
    zx::Scene::Reset();
    PlayerNotice::Reset();
    // With the file gone but a backup present, this must not be taken for a first start, which
    // would write a default profile over the player's progress.
    std::filesystem::remove(FilePath());
    WriteFile(good, Backup(1));
    ProfileManager* profile = Create();
    EXPECT_EQ(profile->GetShopTokens(), 15481);
    EXPECT_EQ(ReadFile(), good);
    ASSERT_EQ(PlayerNotice::Pending().size(), 1u);
    EXPECT_EQ(PlayerNotice::Pending()[0].caption, ProfileManager::kRestoredCaption);
}

TEST_F(ProfileTest, EverySaveThatChangesTheProfileKeepsThePreviousOne) {
    ProfileManager* profile = Create();
    EXPECT_FALSE(std::filesystem::exists(Backup(1))) << "a first start has nothing earlier";
    // Collects the fields after each save: index 0 is the default profile, and 1 to 4 hold 100,
    // 200, 300 and 400 tokens.
    std::vector<Bytes> saved = {FieldsOf(ReadFile())};
    for (int64_t money : {100, 200, 300, 400}) {
        profile->SetShopTokens(money);
        ASSERT_TRUE(profile->SaveData());
        saved.push_back(FieldsOf(ReadFile()));
    }
    // The file itself now holds 400, so the three backups are 300, 200 and 100. The default
    // profile was the fourth back and has dropped out.
    EXPECT_EQ(FieldsOf(ReadFile(Backup(1))), saved[3]);
    EXPECT_EQ(FieldsOf(ReadFile(Backup(2))), saved[2]);
    EXPECT_EQ(FieldsOf(ReadFile(Backup(3))), saved[1]);
    EXPECT_FALSE(std::filesystem::exists(Backup(4)));
    // A save that changes nothing leaves the backups as they are, and the
    // profile byte for byte: its seal keeps the moment the progress was saved.
    const Bytes firstBackup = ReadFile(Backup(1));
    const Bytes before = ReadFile();
    // Moves the clock on by an hour, so a save that sealed the unchanged profile anew would
    // produce different bytes and be caught.
    now += 3600 * SceneHelpers::kTicksPerSecond;
    ASSERT_TRUE(profile->SaveData());
    EXPECT_EQ(ReadFile(), before);
    EXPECT_EQ(ReadFile(Backup(1)), firstBackup);
    EXPECT_EQ(FieldsOf(ReadFile(Backup(2))), saved[2]);

    // A restart keeps counting from what is on disk.
    zx::Scene::Reset();
    profile = Create();
    profile->SetShopTokens(500);
    ASSERT_TRUE(profile->SaveData());
    // Without a restart-proof count the first save of the new run might skip its backup. Here 400
    // moves to .1 and 300 to .2.
    EXPECT_EQ(FieldsOf(ReadFile(Backup(1))), saved[4]);
    EXPECT_EQ(FieldsOf(ReadFile(Backup(2))), saved[3]);
}

TEST_F(ProfileTest, AnUnsealedProfileOfAnOlderVersionIsTakenOnceAndSealedByTheNextSave) {
    Bytes older = DefaultFile(kNow - 99);
    Put<int64_t>(older, 22, 4321);
    WriteFile(older);
    ProfileManager* profile = Create();
    EXPECT_EQ(profile->GetShopTokens(), 4321);
    EXPECT_TRUE(zx::Log::CapturedContains("carries no check value"));
    EXPECT_FALSE(zx::Log::CapturedContains("WARNING: "));
    EXPECT_TRUE(PlayerNotice::Pending().empty());
    EXPECT_EQ(ReadFile(), older) << "loading alone does not rewrite it";
    profile->AddShopTokens(1);
    ASSERT_TRUE(profile->SaveData());
    const Bytes saved = ReadFile();
    ASSERT_EQ(saved.size(), 140u);
    EXPECT_EQ(zx::FileSeal::Open(saved).state, zx::FileSeal::Opened::State::Sealed);
    // An unsealed file holds no time of saving, so its backup is sealed with the last session from
    // its fields, kNow - 99.
    EXPECT_EQ(ReadFile(Backup(1)), Sealed(older, kNow - 99)) << "kept, sealed, as the backup";

    // The versions that are no version of this game are damage, never "updated".
    for (int32_t version : {2, -254, 0x01000001}) {
        SCOPED_TRACE(version);
        zx::Scene::Reset();
        zx::Log::EndCapture();
        zx::Log::BeginCapture();
        Bytes unknown = older;
        Put<int32_t>(unknown, 0, version);
        WriteFile(unknown);
        profile = Create();
        EXPECT_TRUE(
            zx::Log::CapturedContains("its version " + std::to_string(version) + " is unknown"));
        EXPECT_FALSE(zx::Log::CapturedContains("Updating profiles from"));
        EXPECT_EQ(profile->data.version, 1);
    }
}

TEST_F(ProfileTest, AFailedSaveIsAnErrorToldOnceAndTheNextSaveTriesAgain) {
    ProfileManager* profile = Create();
    // A folder where the file should be: every save fails to put its file in place.
    std::filesystem::remove(FilePath());
    // A rename cannot put a file where a folder stands, so each save fails at its last step. The
    // folder stays empty, which lets the plain remove below clear it.
    std::filesystem::create_directory(FilePath());
    zx::Log::ResetCounts();
    profile->AddShopTokens(50);
    EXPECT_FALSE(profile->SaveData());
    EXPECT_FALSE(profile->SaveData());
    // Counting and telling are separate: both failures are logged as errors, while the player sees
    // one notice.
    EXPECT_EQ(zx::Log::ErrorCount(), 2) << "each failed save is an error the report counts";
    EXPECT_EQ(LinesStartingWith("ERROR: clProfiles::mSaveData -> Exception: "), 2);
    EXPECT_EQ(profile->failedSaves, 2);
    EXPECT_FALSE(profile->ProgressSaved());
    ASSERT_EQ(PlayerNotice::Pending().size(), 1u) << "the player is told once";
    EXPECT_EQ(PlayerNotice::Pending()[0].caption, ProfileManager::kSaveFailedCaption);

    std::filesystem::remove(FilePath());
    EXPECT_TRUE(profile->SaveData());
    EXPECT_TRUE(profile->ProgressSaved());
    EXPECT_EQ(Get<int64_t>(ReadFile(), 22), 50);
    // The successful save adds no notice of its own and does not withdraw the one that is waiting.
    EXPECT_EQ(PlayerNotice::Pending().size(), 1u);
}

TEST_F(ProfileTest, ASaveTheBrowsersStorageRefusesIsAFailedSaveToldOnce) {
    ProfileManager* profile = Create();
    // ReportLastingCopy is static and is handed no profile, so the registry is filled for the
    // length of the test and cleared at its end, before the scene is torn down.
    GameRegistry::profileManager = profile;
    zx::Log::ResetCounts();
    ASSERT_TRUE(profile->ProgressSaved());
    // The copy back to the browser's storage is refused after each save went through.
    for (int save = 0; save < 2; ++save) {
        profile->AddShopTokens(10);
        // SaveData succeeds here, since the file was written. Only the later report shows that the
        // copy was refused, so ProgressSaved has to be asked after that report.
        ASSERT_TRUE(profile->SaveData());
        zx::Storage::ReportLastingCopy(false, "QuotaExceededError");
        EXPECT_FALSE(profile->ProgressSaved()) << "the quit question and the exit status say so";
    }
    EXPECT_EQ(zx::Log::ErrorCount(), 2) << "each refused copy is an error the report counts";
    EXPECT_TRUE(zx::Log::CapturedContains(
        "ERROR: clProfiles::mSaveData -> Exception: the browser did not keep the save folder "
        "(QuotaExceededError)"));
    ASSERT_EQ(PlayerNotice::Pending().size(), 1u) << "the player is told once";
    EXPECT_EQ(PlayerNotice::Pending()[0].caption, ProfileManager::kSaveFailedCaption);
    // Room again: the next copy is kept.
    zx::Storage::ReportLastingCopy(true, "");
    EXPECT_TRUE(profile->ProgressSaved());
    EXPECT_TRUE(zx::Log::CapturedContains("the browser keeps the saves again"));
    GameRegistry::profileManager = nullptr;
}

TEST_F(ProfileTest, ScoreKeepsThePreviousBestOnlyWhenBeaten) {
    ProfileManager* profile = Create();
    profile->SetScore(40);
    // Starting from -1, which none of the scores is, shows that GetScore fills in each of its
    // outputs.
    int32_t previous = -1, current = -1, best = -1;
    bool newBest = false;
    profile->SetScore(50);
    profile->GetScore(previous, current, best, newBest);
    EXPECT_EQ(previous, 40);
    EXPECT_EQ(current, 50);
    EXPECT_EQ(best, 50);
    EXPECT_TRUE(newBest);
    // The 30 does not beat 50, so only the current score moves. `previous` stays at 40, the best
    // before the last record, and is not the score of the game before.
    profile->SetScore(30);
    profile->GetScore(previous, current, best, newBest);
    EXPECT_EQ(previous, 40);
    EXPECT_EQ(current, 30);
    EXPECT_EQ(best, 50);
    EXPECT_FALSE(newBest);
}

TEST_F(ProfileTest, SpendingNeverLeavesADebtAndAddingNeverWraps) {
    ProfileManager* profile = Create();
    profile->SetShopTokens(60);
    // The price is higher than the balance, so 60 - 100 stops at 0. The call does not refuse, so a
    // caller must check the balance first if the purchase is to depend on it.
    profile->DecShopTokens(100);
    EXPECT_EQ(profile->GetShopTokens(), 0);
    profile->SetShopTokens(60);
    profile->DecShopTokens(25);
    EXPECT_EQ(profile->GetShopTokens(), 35);
    // One below the largest value: adding 10 would overflow, which is undefined for signed
    // numbers, so the sum has to be limited before it is formed.
    profile->SetShopTokens(std::numeric_limits<int64_t>::max() - 1);
    profile->AddShopTokens(10);
    EXPECT_EQ(profile->GetShopTokens(), std::numeric_limits<int64_t>::max());
}

TEST_F(ProfileTest, RatePromptComesAtTenAndTwentyThenGivesUp) {
    ProfileManager* profile = Create();
    // Asking is what counts: each call raises the counter by one until the prompt is due at the
    // tenth.
    for (int call = 1; call <= 9; ++call) {
        EXPECT_FALSE(profile->GetRate()) << call;
    }
    EXPECT_TRUE(profile->GetRate());
    EXPECT_FALSE(profile->GetRate());  // once a process
    // The eleventh call did not count, because the prompt had already come in this run. The next
    // run therefore goes on at 11.
    EXPECT_EQ(profile->data.rate.count, 10);

    zx::Scene::Reset();  // a restart: the count was saved, the once-a-process flag was not
    profile = Create();
    for (int call = 11; call <= 19; ++call) {
        EXPECT_FALSE(profile->GetRate()) << call;
    }
    EXPECT_TRUE(profile->GetRate());

    zx::Scene::Reset();
    profile = Create();
    // Call 21 finds both chances used. It switches the prompt off for good, and the two restarts
    // around here show that the switch is saved without a SaveData from the test.
    EXPECT_FALSE(profile->GetRate());
    EXPECT_FALSE(profile->GetRateEnabled());
    zx::Scene::Reset();
    profile = Create();
    EXPECT_FALSE(profile->GetRateEnabled());
    EXPECT_FALSE(profile->GetRate());
    // Still 21: once the prompt is disabled, a call no longer raises the counter.
    EXPECT_EQ(profile->data.rate.count, 21);
}

TEST_F(ProfileTest, RandomUnlockNeverPicksTheSocialProduct) {
    ProfileManager* profile = Create();
    for (int32_t i = 0; i < 31; ++i) {
        // Leaves product 1 as the only one not owned, which is the one a random unlock may not
        // hand out.
        profile->SetShopPurchaseState(i, i != 1);
    }
    // The 0 here means that nothing was found, but it is also a valid index, so the result alone
    // does not tell a caller that an unlock is possible.
    EXPECT_EQ(profile->GetRandomProductForPurchase(), 0);
    EXPECT_TRUE(
        zx::Log::CapturedContains("ERROR: There are no more products available for unlock!"));
    // The other two queries do count product 1, so they can report something to buy while the
    // random draw has nothing left.
    EXPECT_EQ(profile->GetNextProductAvailableForPurchase(), 1);
    EXPECT_TRUE(profile->GetProductsAvailableForPurchase());

    profile->SetShopPurchaseState(5, false);
    profile->SetShopPurchaseState(9, false);
    std::set<int32_t> picked;
    // With two candidates and fair draws, 200 tries make it practically impossible to miss one of
    // them, so the exact set can be compared without a flaky result.
    for (int draw = 0; draw < 200; ++draw) {
        picked.insert(profile->GetRandomProductForPurchase());
    }
    EXPECT_EQ(picked, (std::set<int32_t>{5, 9}));

    profile->SetShopPurchaseState(1, true);
    profile->SetShopPurchaseState(5, true);
    profile->SetShopPurchaseState(9, true);
    EXPECT_FALSE(profile->GetProductsAvailableForPurchase());
    EXPECT_EQ(profile->GetNextProductAvailableForPurchase(), -1);
}

TEST_F(ProfileTest, ProductIndicesOutsideTheShopAreRefused) {
    ProfileManager* profile = Create();
    // 31 is the first index behind the shop's 0 to 30. The write is dropped and logged as an
    // error, and reading such an index gives false, the same as for a product not owned.
    profile->SetShopPurchaseState(31, true);
    EXPECT_FALSE(profile->GetShopPurchaseState(31));
    EXPECT_FALSE(profile->GetShopPurchaseState(-1));
    EXPECT_TRUE(zx::Log::CapturedContains("ERROR: clProfileManager::mSetShopPurchaseState"));
}

}  // namespace
