// Save files: atomic writes, the little-endian fields and the 7-bit strings.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Checksum.h"
#include "platform/FileSeal.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "scenario/ProcessRunner.h"

namespace {

// Taking int rather than uint8_t lets a braced list mix character literals, values such as 0xFF
// and loop counters; with uint8_t, a call such as Bytes({1, 2, 3, i}) would be a narrowing error.
// The cast keeps the low eight bits of each value.
std::vector<uint8_t> Bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> out;
    for (int b : list) {
        out.push_back(static_cast<uint8_t>(b));
    }
    return out;
}

TEST(Storage, AtomicWriteKeepsTheOldFileWhenTheWriteFails) {
    zxtest::TempDir dir;
    std::string path = dir.file("profiles.dat");
    ASSERT_TRUE(zx::Storage::WriteAtomic(path, Bytes({1, 2, 3})));
    // Arms a failure for the next write only: that write must return false, while the write at the
    // end of this test succeeds without anything being reset.
    zx::Storage::FailNextWriteAfter(1);
    std::string error;
    EXPECT_FALSE(zx::Storage::WriteAtomic(path, Bytes({9, 9, 9, 9}), &error));
    EXPECT_NE(error.find("failed"), std::string::npos);
    EXPECT_EQ(zx::Storage::ReadAll(path), Bytes({1, 2, 3}));
    // Scans the whole folder instead of testing one path, because the temporary file's name has a
    // variable suffix and a leftover could have any such name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_FALSE(zx::Storage::IsTemporaryName(entry.path().filename().string()))
            << "the partial file is removed: " << entry.path();
    }
    ASSERT_TRUE(zx::Storage::WriteAtomic(path, Bytes({4})));
    EXPECT_EQ(zx::Storage::ReadAll(path), Bytes({4}));
}

// The hook's lambda captures nothing, so it and the test body share their record through this
// function. The static list lives until the program ends, which is why a test has to clear it
// before it counts calls.
std::vector<std::string>& HookCalls() {
    static std::vector<std::string> calls;
    return calls;
}

TEST(Storage, ChangeHookHearsEveryReplacedOrRemovedFileAndNoFailedWrite) {
    zxtest::TempDir dir;
    const std::string path = dir.file("profiles.dat");
    HookCalls().clear();
    zx::Storage::SetChangeHook([](const std::string& changed) { HookCalls().push_back(changed); });
    EXPECT_TRUE(zx::Storage::WriteAtomic(path, Bytes({1, 2})));
    // Two kinds of failure follow: an injected one on a path that already exists, and a real one
    // in a folder that does not. Neither may reach the hook, since no file changed.
    zx::Storage::FailNextWriteAfter(1);
    EXPECT_FALSE(zx::Storage::WriteAtomic(path, Bytes({3, 4})));
    EXPECT_FALSE(zx::Storage::WriteAtomic(dir.file("missing/x.dat"), Bytes({5})));
    EXPECT_TRUE(zx::Storage::Remove(path));
    // Removing a missing file counts as success but changes nothing, so it must add no call. The
    // list therefore ends as the path twice: once from the first write, once from the first
    // removal.
    EXPECT_TRUE(zx::Storage::Remove(path)) << "already gone";
    // Clearing the hook before the last write shows that a null hook stops the calls, as a third
    // entry would break the comparison below. It also keeps later tests from adding to this list.
    zx::Storage::SetChangeHook(nullptr);
    EXPECT_TRUE(zx::Storage::WriteAtomic(path, Bytes({6})));
    // One call for the save that landed and one for the removal that took something away.
    EXPECT_EQ(HookCalls(), (std::vector<std::string>{path, path}));
}

TEST(Storage, ReportsWhatAndWhereWhenItCannotWrite) {
    zxtest::TempDir dir;
    std::string error;
    EXPECT_FALSE(zx::Storage::WriteAtomic(dir.file("missing/sub/file.dat"), Bytes({1}), &error));
    EXPECT_NE(error.find("missing/sub/file.dat"), std::string::npos);
    // A save folder below a file cannot be made.
    std::ofstream(dir.file("plain")) << "x";
    EXPECT_FALSE(zx::Storage::SetSaveDir(dir.file("plain/saves"), &error));
    EXPECT_NE(error.find("plain/saves"), std::string::npos);
    EXPECT_FALSE(zx::Storage::ReadAll(dir.file("nothing.dat"), &error).has_value());
    // On POSIX a folder can be opened for reading, so a check for a failed open alone would let
    // this case through.
    EXPECT_FALSE(zx::Storage::ReadAll(dir.path().string(), &error).has_value())
        << "a folder is not a file";
}

TEST(Storage, BoundedReadsTellMissingUnreadableAndTooLargeApart) {
    zxtest::TempDir dir;
    using Status = zx::FileRead::Status;
    std::filesystem::create_directory(dir.file("folder"));
    // Opening a pipe for reading blocks until a writer appears, so a Read that opened it the
    // ordinary way would show up as a hanging test, not as a failed expectation.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);  // a read would wait for a writer
    // The limit used below is 4 bytes: this file meets it exactly and the next exceeds it by one,
    // which pins down the boundary of tooLarge.
    std::ofstream(dir.file("exact")) << "0123";
    std::ofstream(dir.file("longer")) << "01234";
    {
        // A sparse file of 3 GiB: no disk space, and reading it whole would take seconds.
        std::ofstream(dir.file("huge")) << "01";
        // The unsigned long long literal keeps the shift from overflowing an int: 3 << 30 is
        // 3221225472, more than a signed 32-bit size can hold. The extension reads as zeros, so
        // the first four bytes are '0', '1', 0, 0.
        std::filesystem::resize_file(dir.file("huge"), 3ull << 30);
    }
    struct Case {
        const char* name;
        Status status;
        bool tooLarge;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    const Case cases[] = {
        {"missing", Status::Missing, false, {}, "Could not find file"},
        {"folder", Status::Unreadable, false, {}, "is not a file"},
        {"pipe", Status::Unreadable, false, {}, "is not a file"},
        {"exact", Status::Read, false, Bytes({'0', '1', '2', '3'}), ""},
        {"longer", Status::Read, true, Bytes({'0', '1', '2', '3'}), "(5 bytes)"},
        {"huge", Status::Read, true, Bytes({'0', '1', 0, 0}), "(3221225472 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file over the limit still has status Read: its first 4 bytes are returned, tooLarge is
        // set and the error gives the full size. A caller that looks at the status alone would
        // take a cut file for a whole one.
        const zx::FileRead file = zx::Storage::Read(dir.file(c.name), 4);
        EXPECT_EQ(file.status, c.status);
        EXPECT_EQ(file.tooLarge, c.tooLarge);
        EXPECT_EQ(file.bytes, c.bytes);
        EXPECT_NE(file.error.find(c.says), std::string::npos) << file.error;
    }
    std::string error;
    // ReadAll is stricter than Read: with the same limit it returns no bytes at all for a file
    // that is too large, so its callers cannot mistake a part for the whole.
    EXPECT_FALSE(zx::Storage::ReadAll(dir.file("huge"), &error, 4).has_value());
    EXPECT_NE(error.find("holds more than the 4 bytes"), std::string::npos) << error;
}

TEST(Storage, TheTemporaryFileNeverFollowsALinkPlantedInTheFolder) {
    zxtest::TempDir dir;
    const std::string victim = dir.file("victim.txt");
    std::ofstream(victim) << "not yours";
    const std::string path = dir.file("profiles.dat");
    // Where a save's temporary file used to go, and the next names it might take.
    std::filesystem::create_symlink(victim, path + ".tmp");
    // Each link has the shape of a real temporary name, the path plus ".tmp." and six characters.
    // Writing through one of them would change victim.txt.
    for (const char* letters : {"aaaaaa", "000000", "AbCdEf"}) {
        std::filesystem::create_symlink(victim, path + ".tmp." + letters);
    }
    // Repeated saves give the temporary name many chances to vary. The last byte is the round's
    // number, so the file must end with 19, proving that the final save landed and not just the
    // first.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(zx::Storage::WriteAtomic(path, Bytes({1, 2, 3, i})));
    }
    EXPECT_EQ(zxtest::ReadText(victim), "not yours");
    EXPECT_EQ(zx::Storage::ReadAll(path), Bytes({1, 2, 3, 19}));
    EXPECT_TRUE(std::filesystem::is_symlink(path + ".tmp"));
    EXPECT_FALSE(std::filesystem::is_symlink(path)) << "the save replaced no link's target";
}

TEST(Storage, OpeningTheFolderClearsWhatInterruptedSavesLeft) {
    zxtest::TempDir dir;
    const std::string victim = dir.file("victim.txt");
    std::ofstream(victim) << "kept";
    std::ofstream(dir.file("profiles.dat.tmp.Ab3dE9")) << "cut short";
    // A leftover can be a link as well as a file. Clearing it must remove the link itself and
    // leave the file it points to.
    std::filesystem::create_symlink(victim, dir.file("sound.dat.tmp.zzzzzz"));
    // These names come close to the pattern without matching it: "profiles.dat.tmp" has no suffix,
    // "x.tmp.abc" and "notes.tmp.txt" have three characters after ".tmp." where six are needed,
    // and the last is a save itself.
    const char* kept[] = {"notes.tmp.txt", "profiles.dat.tmp", "x.tmp.abc", "profiles.dat"};
    for (const char* name : kept) {
        std::ofstream(dir.file(name)) << name;
    }
    std::string error;
    // The save folder is state shared by the whole process, so the test notes it here and sets it
    // again at the end. An empty value means there is none to go back to.
    const std::string before = zx::Storage::SaveDir();
    ASSERT_TRUE(zx::Storage::SetSaveDir(dir.path().string(), &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.file("profiles.dat.tmp.Ab3dE9")));
    // is_symlink looks at the link itself, whereas exists would follow it to victim.txt.
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("sound.dat.tmp.zzzzzz")));
    EXPECT_EQ(zxtest::ReadText(victim), "kept");
    // Each kept file was filled with its own name, so this notices a file that was emptied or
    // swapped as well as one that was removed.
    for (const char* name : kept) {
        EXPECT_EQ(zxtest::ReadText(dir.file(name)), name);
    }
    if (!before.empty()) {
        ASSERT_TRUE(zx::Storage::SetSaveDir(before, &error)) << error;
    }
}

TEST(Storage, DamagedCopiesAreNumberedNeverOverwrittenAndBounded) {
    zxtest::TempDir dir;
    const std::string path = dir.file("profiles.dat");
    // An older game's single copy, and names that only look like copies, stay as they are.
    for (const char* other :
         {"profiles.dat.bad", "profiles.dat.bad.x", "profiles.dat.bad.07", "sound.dat.bad.9"}) {
        // These would disturb the numbering if they were taken for copies: reading ".07" as 7
        // would make the first copy number 8, and counting another file's ".bad.9" would make it
        // 10.
        ASSERT_TRUE(zx::Storage::WriteAtomic(dir.file(other), Bytes({7})));
    }
    std::string error;
    for (int copy = 1; copy <= 7; ++copy) {
        // KeepDamaged moves the file away, so each round has to write it anew. The content equals
        // the expected copy number, which lets the check further down match each copy to its
        // round.
        ASSERT_TRUE(zx::Storage::WriteAtomic(path, Bytes({copy})));
        const std::string aside = zx::Storage::KeepDamaged(path, 5, &error);
        EXPECT_EQ(aside, path + ".bad." + std::to_string(copy)) << error;
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // With a limit of 5, the sixth copy pushes out number 1 and the seventh number 2. Numbers go
    // on rising and freed ones are not reused, so the highest number is the latest damage.
    EXPECT_EQ(zx::Storage::DamagedCopies(path), (std::vector<int>{3, 4, 5, 6, 7}));
    for (int copy = 3; copy <= 7; ++copy) {
        EXPECT_EQ(zx::Storage::ReadAll(path + ".bad." + std::to_string(copy)), Bytes({copy}))
            << "each copy holds its own damaged file";
    }
    for (const char* other :
         {"profiles.dat.bad", "profiles.dat.bad.x", "profiles.dat.bad.07", "sound.dat.bad.9"}) {
        EXPECT_EQ(zx::Storage::ReadAll(dir.file(other)), Bytes({7})) << other;
    }
    // The seventh round already moved the file away. The empty return value is how a caller learns
    // that no copy was made, with the reason in the error.
    EXPECT_TRUE(zx::Storage::KeepDamaged(path, 5, &error).empty()) << "nothing to move";
    EXPECT_NE(error.find("profiles.dat"), std::string::npos) << error;
}

TEST(Storage, KeepPreviousShiftsTheBackupsAndDropsTheOldest) {
    zxtest::TempDir dir;
    const std::string path = dir.file("profiles.dat");
    for (int save = 1; save <= 5; ++save) {
        // The bytes to keep are passed in, so no file has to exist at the path itself. Copy ".1"
        // is the newest; after saves 1 to 5 with a limit of 3, the copies hold 5, 4 and 3.
        ASSERT_TRUE(zx::Storage::KeepPrevious(path, Bytes({save}), 3));
    }
    EXPECT_EQ(zx::Storage::ReadAll(path + ".1"), Bytes({5}));
    EXPECT_EQ(zx::Storage::ReadAll(path + ".2"), Bytes({4}));
    EXPECT_EQ(zx::Storage::ReadAll(path + ".3"), Bytes({3}));
    EXPECT_FALSE(std::filesystem::exists(path + ".4"));
    // A gap (a copy removed by hand) is filled by the next shift; nothing older goes.
    std::filesystem::remove(path + ".2");
    // Here ".1" holds 5, ".2" is missing and ".3" holds 3. The 5 moves into the gap and the shift
    // stops there, so 3 survives although a full shift would have dropped it.
    ASSERT_TRUE(zx::Storage::KeepPrevious(path, Bytes({6}), 3));
    EXPECT_EQ(zx::Storage::ReadAll(path + ".1"), Bytes({6}));
    EXPECT_EQ(zx::Storage::ReadAll(path + ".2"), Bytes({5}));
    EXPECT_EQ(zx::Storage::ReadAll(path + ".3"), Bytes({3}));
}

TEST(Storage, ASaveFolderRemovedWhileTheGameRunsIsMadeAgainByTheNextSave) {
    zxtest::TempDir dir;
    const std::string before = zx::Storage::SaveDir();
    const std::string save = dir.file("save");
    std::string error;
    ASSERT_TRUE(zx::Storage::SetSaveDir(save, &error)) << error;
    // Capture starts before the folder is removed, so that both warnings are counted below.
    zx::Log::BeginCapture();
    std::filesystem::remove_all(save);
    EXPECT_TRUE(zx::Storage::WriteAtomic(save + "/profiles.dat", Bytes({1}), &error)) << error;
    EXPECT_EQ(zx::Storage::ReadAll(save + "/profiles.dat"), Bytes({1}));
    // The second removal makes the next write restore two levels, the save folder and the
    // screenshots folder in it. It also shows that the warning comes once for each removal, not
    // once for each run.
    std::filesystem::remove_all(save);
    EXPECT_TRUE(zx::Storage::WriteAtomic(save + "/screenshots/screen_01.png", Bytes({2}), &error))
        << error;
    EXPECT_EQ(zx::Log::Captured().size(), 2u);
    EXPECT_TRUE(zx::Log::CapturedContains("WARNING: the save folder " + save +
                                          "/ was removed while the game ran"));
    // Outside the save folder nothing is made: a file name with a missing folder is an error.
    EXPECT_FALSE(zx::Storage::WriteAtomic(dir.file("elsewhere/x.dat"), Bytes({3}), &error));
    // A failed write must not leave a new folder behind, because a mistyped path outside the save
    // folder would otherwise create one.
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere")));
    zx::Log::EndCapture();
    if (!before.empty()) {
        ASSERT_TRUE(zx::Storage::SetSaveDir(before, &error)) << error;
    }
}

TEST(Checksum, Crc32IsZlibs) {
    const std::string check = "123456789";
    // This string is the customary check input for CRC algorithms, and 0xCBF43926 is the known
    // result for the CRC-32 that zlib computes.
    EXPECT_EQ(zx::Checksum::Crc32({reinterpret_cast<const uint8_t*>(check.data()), check.size()}),
              0xCBF43926u);
    // 1003 is no multiple of 4, 8 or 16, so an implementation that works in blocks must also
    // handle the bytes left at the end.
    std::vector<uint8_t> bytes(1003);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The cast wraps at 256: index 36 gives 255 and index 37 gives 262, stored as 6. The data
        // therefore covers high and low byte values.
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    EXPECT_EQ(zx::Checksum::Crc32(bytes), 0x25a60a70u);
    EXPECT_EQ(zx::Checksum::Crc32({}), 0u);
}

TEST(FileSeal, EveryChangedByteBreaksTheSealOrTakesItAway) {
    const std::vector<uint8_t> body = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const std::vector<uint8_t> sealed = zx::FileSeal::Sealed(body, 638400000000000000);
    ASSERT_EQ(sealed.size(), body.size() + zx::FileSeal::kSize);
    EXPECT_TRUE(std::equal(body.begin(), body.end(), sealed.begin())) << "the body stays as it is";
    const zx::FileSeal::Opened whole = zx::FileSeal::Open(sealed);
    EXPECT_EQ(whole.state, zx::FileSeal::Opened::State::Sealed);
    EXPECT_EQ(whole.writtenAt, 638400000000000000);
    EXPECT_TRUE(std::ranges::equal(whole.body, body));
    // A body that was not sealed is reported as Unsealed, a state of its own, so a caller can tell
    // a file without a seal from one whose seal does not match.
    EXPECT_EQ(zx::FileSeal::Open(body).state, zx::FileSeal::Opened::State::Unsealed);
    for (size_t at = 0; at < sealed.size(); ++at) {
        // The masks flip the lowest bit, the highest bit and all eight bits, at each position of
        // both the body and the seal behind it.
        for (uint8_t mask : {0x01, 0x80, 0xFF}) {
            std::vector<uint8_t> changed = sealed;
            changed[at] ^= mask;
            // Only "not Sealed" is required, because the state depends on where the change falls:
            // it may leave a seal that no longer matches, or bytes that are no longer recognised
            // as a seal.
            EXPECT_NE(zx::FileSeal::Open(changed).state, zx::FileSeal::Opened::State::Sealed)
                << "byte " << at << " ^ " << int(mask);
        }
    }
    const std::vector<uint8_t> cut(sealed.begin(), sealed.end() - 1);
    EXPECT_NE(zx::FileSeal::Open(cut).state, zx::FileSeal::Opened::State::Sealed);
}

TEST(BinaryFields, LittleEndianLayout) {
    zx::BinaryWriter w;
    w.WriteInt32(1);
    w.WriteBool(true);
    w.WriteInt64(-2);
    // The fields follow each other without padding: 4 bytes for the int, 1 for the bool and 8 for
    // the long one, 13 in all. In two's complement -2 is 0xFFFFFFFFFFFFFFFE, so its low byte 0xFE
    // comes first.
    EXPECT_EQ(w.bytes(), Bytes({1, 0, 0, 0, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    zx::BinaryReader r(w.bytes());
    EXPECT_EQ(r.ReadInt32(), 1);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadInt64(), -2);
    // The three reads used up all 13 bytes, so even one more byte must throw instead of returning
    // a made-up value.
    EXPECT_THROW(r.ReadByte(), zx::ReadError);
}

TEST(BinaryFields, StringsRoundTripWithSevenBitLengths) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    // Each prefix byte carries seven bits, lowest group first, with the top bit set when more
    // follow. For 300 the low group is 0x2C, written as 0xAC, and the rest is 2. The lengths 127,
    // 128 and 16384 sit where the prefix grows to two and then three bytes.
    const Case cases[] = {{0, {0x00}},
                          {127, {0x7F}},
                          {128, {0x80, 0x01}},
                          {300, {0xAC, 0x02}},
                          {16384, {0x80, 0x80, 0x01}}};
    for (const Case& c : cases) {
        std::string text(c.length, 'k');
        zx::BinaryWriter w;
        w.WriteString(text);
        std::vector<uint8_t> prefix(w.bytes().begin(), w.bytes().begin() + c.prefix.size());
        EXPECT_EQ(prefix, c.prefix) << c.length;
        zx::BinaryReader r(w.bytes());
        EXPECT_EQ(r.ReadString(), text);
        // Nothing may be left over, since a wrong prefix size would shift every field that follows
        // the string in a save file.
        EXPECT_EQ(r.remaining(), 0u);
    }
    zx::BinaryWriter w;
    // These letters take two or three bytes each in UTF-8, so the text returns whole only if the
    // prefix counts bytes and not characters.
    w.WriteString("Новый рекорд! 新記録！");
    zx::BinaryReader r(w.bytes());
    EXPECT_EQ(r.ReadString(), "Новый рекорд! 新記録！");
}

TEST(BinaryFields, HostileStringsAreRejectedOrCleaned) {
    // A length that points past the end.
    const std::vector<uint8_t> shortString = Bytes({0x05, 'a', 'b'});
    zx::BinaryReader longer(shortString);
    EXPECT_THROW(longer.ReadString(), zx::ReadError);
    // A length of more than five 7-bit groups.
    const std::vector<uint8_t> sixGroups = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    // Five groups hold 35 bits, enough for any 32-bit value. All of the first five bytes have the
    // continuation bit set, so the reader has to give up instead of going on to a sixth.
    zx::BinaryReader endless(sixGroups);
    EXPECT_THROW(endless.Read7BitEncodedInt(), zx::ReadError);
    // Bytes that are not UTF-8 come back as replacement characters.
    const std::vector<uint8_t> notUtf8 = Bytes({0x04, 'o', 0xFF, 0xC3, 'k'});
    zx::BinaryReader bad(notUtf8);
    // 0xFF cannot occur in UTF-8, and 0xC3 needs a continuation byte that 'k' is not. Each becomes
    // one replacement character, and the 'k' is kept, not swallowed as part of the broken
    // sequence.
    EXPECT_EQ(bad.ReadString(), "o\xEF\xBF\xBD\xEF\xBF\xBDk");
    // E0 80 AF would encode a slash in three bytes where one is enough. Each of the three bytes
    // gets its own replacement character.
    EXPECT_EQ(zx::BinaryReader::SanitizeUtf8("\xE0\x80\xAF"),
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")
        << "an overlong form is invalid";
}

/// Puts the asset folder back as it was when the test began.
struct RestoreAssetRoot {
    std::string root = zx::Resources::Root();
    // A failed ASSERT returns from the test early, but the destructor still runs, so later tests
    // find the asset root they expect.
    ~RestoreAssetRoot() { zx::Resources::SetRoot(root); }
};

TEST(Resources, FindsTheMarkedFolderAndRefusesEscapes) {
    const RestoreAssetRoot restore;
    zxtest::TempDir dir;
    std::string error;
    EXPECT_FALSE(zx::Resources::Init(dir.path().string(), &error));
    EXPECT_NE(error.find("zantorix-assets.txt"), std::string::npos);
    EXPECT_NE(error.find("--assets"), std::string::npos);

    std::filesystem::create_directories(dir.path() / "Sounds");
    // The marker holds a plain word here and no list, and Init still accepts the folder.
    std::ofstream(dir.file(zx::Resources::kMarkerFile)) << "marker";
    std::ofstream(dir.file("Sounds/01_Collect.wav")) << "b";
    std::ofstream(dir.file("Sounds/00_ClickTap.wav")) << "a";
    std::filesystem::create_directories(dir.path() / "Data");
    std::ofstream(dir.file("Data/PatternDefs.bytes")) << "xyz";
    ASSERT_TRUE(zx::Resources::Init(dir.path().string(), &error)) << error;
    // The files were made in the opposite order, so the result has to be sorted. Names come back
    // without their extension, in the form that LoadBytes takes.
    EXPECT_EQ(zx::Resources::ListFolder("Sounds"),
              (std::vector<std::string>{"Sounds/00_ClickTap", "Sounds/01_Collect"}));
    EXPECT_EQ(zx::Resources::LoadBytes("Data/PatternDefs"), Bytes({'x', 'y', 'z'}));
    EXPECT_FALSE(zx::Resources::LoadBytes("../outside").has_value());
    EXPECT_FALSE(zx::Resources::LoadBytes("Data/Missing").has_value());
}

TEST(Resources, EveryListedAssetIsCheckedAgainstItsSizeAndCheckValue) {
    const RestoreAssetRoot restore;
    zxtest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Sounds");
    std::ofstream(dir.file("Sounds/00_ClickTap.wav")) << "click";
    std::ofstream(dir.file("Sounds/01_Collect.wav")) << "coins";
    std::ofstream(dir.file("Sounds/02_Extra.wav")) << "not listed";
    // "click" and "coins" as the build lists them: size, CRC-32, path.
    std::ofstream(dir.file(zx::Resources::kMarkerFile))
        << zx::Resources::kMarkerLine << "\n5 baf6c220 Sounds/00_ClickTap.wav\n"
        << "5 0e818bd5 Sounds/01_Collect.wav\nnot a line of the list\n";
    // Capture has to start before SetRoot, because the list is read and its bad lines are reported
    // during that call.
    zx::Log::BeginCapture();
    zx::Resources::SetRoot(dir.path().string());
    EXPECT_TRUE(zx::Log::CapturedContains("WARNING: line 4 of "));
    zx::Log::EndCapture();
    // The malformed fourth line is skipped with a warning and does not count; the two valid
    // entries stay in force.
    EXPECT_EQ(zx::Resources::ListedFiles(), 2u);
    std::string error;
    EXPECT_EQ(zx::Resources::LoadBytes("Sounds/00_ClickTap", &error),
              Bytes({'c', 'l', 'i', 'c', 'k'}))
        << error;
    EXPECT_TRUE(zx::Resources::LoadBytes("Sounds/02_Extra").has_value()) << "unlisted: as it is";
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // "coinz" keeps the listed size, so only the check value can reveal it. "click" even matches
    // another entry's size and check value, which shows that the comparison is made per path.
    // "coi" differs in size as well.
    const Case cases[] = {
        {"a changed byte", "coinz", "is damaged: 5 bytes with check value"},
        {"another clip in its place", "click", "is damaged: 5 bytes"},
        {"cut short", "coi", "is damaged: 3 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir.file("Sounds/01_Collect.wav"), std::ios::trunc) << c.bytes;
        error.clear();
        EXPECT_FALSE(zx::Resources::LoadBytes("Sounds/01_Collect", &error).has_value());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("where the build made 5 bytes with 0e818bd5"), std::string::npos)
            << error;
    }
}

TEST(Resources, TheBuildListsEveryAssetItMade) {
    const RestoreAssetRoot restore;
    std::string error;
    ASSERT_TRUE(zx::Resources::Init("", &error)) << error;
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(zx::Resources::Root())) {
        if (!entry.is_regular_file() || entry.path().filename() == zx::Resources::kMarkerFile) {
            continue;
        }
        ++files;
        // The explicit limit keeps a large asset from being refused as too large, which would fail
        // the test for the wrong reason.
        const auto bytes = zx::Storage::ReadAll(entry.path().string(), nullptr, SIZE_MAX - 1);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(zx::Resources::Damage(entry.path().string(), *bytes), "") << entry.path();
    }
    // The loop passes trivially over an empty folder, so this demands a real set of assets.
    EXPECT_GT(files, 20u);
    // An unlisted file loads as it is, so finding no damage above does not prove that a file is
    // listed. Equal counts close that gap, and they also expose an entry whose file is missing.
    EXPECT_EQ(zx::Resources::ListedFiles(), files) << "every file the build made is listed";
}

}  // namespace
