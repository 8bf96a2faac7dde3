// Save files: atomic writes, the little-endian fields and the 7-bit strings.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

namespace {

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
    zx::Storage::FailNextWriteAfter(1);
    std::string error;
    EXPECT_FALSE(zx::Storage::WriteAtomic(path, Bytes({9, 9, 9, 9}), &error));
    EXPECT_NE(error.find("failed"), std::string::npos);
    EXPECT_EQ(zx::Storage::ReadAll(path), Bytes({1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "the partial file is removed";
    ASSERT_TRUE(zx::Storage::WriteAtomic(path, Bytes({4})));
    EXPECT_EQ(zx::Storage::ReadAll(path), Bytes({4}));
}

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
    zx::Storage::FailNextWriteAfter(1);
    EXPECT_FALSE(zx::Storage::WriteAtomic(path, Bytes({3, 4})));
    EXPECT_FALSE(zx::Storage::WriteAtomic(dir.file("missing/x.dat"), Bytes({5})));
    EXPECT_TRUE(zx::Storage::Remove(path));
    EXPECT_TRUE(zx::Storage::Remove(path)) << "already gone";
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
    EXPECT_FALSE(zx::Storage::ReadAll(dir.path().string(), &error).has_value())
        << "a folder is not a file";
}

TEST(BinaryFields, LittleEndianLayout) {
    zx::BinaryWriter w;
    w.WriteInt32(1);
    w.WriteBool(true);
    w.WriteInt64(-2);
    EXPECT_EQ(w.bytes(), Bytes({1, 0, 0, 0, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    zx::BinaryReader r(w.bytes());
    EXPECT_EQ(r.ReadInt32(), 1);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadInt64(), -2);
    EXPECT_THROW(r.ReadByte(), zx::ReadError);
}

TEST(BinaryFields, StringsRoundTripWithSevenBitLengths) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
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
        EXPECT_EQ(r.remaining(), 0u);
    }
    zx::BinaryWriter w;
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
    zx::BinaryReader endless(sixGroups);
    EXPECT_THROW(endless.Read7BitEncodedInt(), zx::ReadError);
    // Bytes that are not UTF-8 come back as replacement characters.
    const std::vector<uint8_t> notUtf8 = Bytes({0x04, 'o', 0xFF, 0xC3, 'k'});
    zx::BinaryReader bad(notUtf8);
    EXPECT_EQ(bad.ReadString(), "o\xEF\xBF\xBD\xEF\xBF\xBDk");
    EXPECT_EQ(zx::BinaryReader::SanitizeUtf8("\xE0\x80\xAF"),
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")
        << "an overlong form is invalid";
}

TEST(Resources, FindsTheMarkedFolderAndRefusesEscapes) {
    struct RestoreRoot {
        std::string root = zx::Resources::Root();
        ~RestoreRoot() { zx::Resources::SetRoot(root); }
    } restore;
    zxtest::TempDir dir;
    std::string error;
    EXPECT_FALSE(zx::Resources::Init(dir.path().string(), &error));
    EXPECT_NE(error.find("zantorix-assets.txt"), std::string::npos);
    EXPECT_NE(error.find("--assets"), std::string::npos);

    std::filesystem::create_directories(dir.path() / "Sounds");
    std::ofstream(dir.file(zx::Resources::kMarkerFile)) << "marker";
    std::ofstream(dir.file("Sounds/01_Collect.wav")) << "b";
    std::ofstream(dir.file("Sounds/00_ClickTap.wav")) << "a";
    std::filesystem::create_directories(dir.path() / "Data");
    std::ofstream(dir.file("Data/PatternDefs.bytes")) << "xyz";
    ASSERT_TRUE(zx::Resources::Init(dir.path().string(), &error)) << error;
    EXPECT_EQ(zx::Resources::ListFolder("Sounds"),
              (std::vector<std::string>{"Sounds/00_ClickTap", "Sounds/01_Collect"}));
    EXPECT_EQ(zx::Resources::LoadBytes("Data/PatternDefs"), Bytes({'x', 'y', 'z'}));
    EXPECT_FALSE(zx::Resources::LoadBytes("../outside").has_value());
    EXPECT_FALSE(zx::Resources::LoadBytes("Data/Missing").has_value());
}

}  // namespace
