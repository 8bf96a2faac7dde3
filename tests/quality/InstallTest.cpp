// Installs the build into a fresh prefix, laid out the way Debian lays out a
// game, and plays the installed game, which has to find its assets through the
// share folder on its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "scenario/ProcessRunner.h"

namespace {

namespace fs = std::filesystem;

// Counts only direct children of the folder. The error_code overload gives an empty range when the
// folder can't be opened, so a missing folder counts as 0 and fails the caller's comparison
// instead of throwing. The extension includes its dot and must match in case.
size_t CountFiles(const fs::path& dir, const std::string& extension) {
    size_t count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // The condition is a bool, so each matching regular file adds 1 and anything else adds 0.
        count += entry.is_regular_file() && entry.path().extension() == extension;
    }
    return count;
}

// Reads four bytes, most significant first, so 00 00 01 00 gives 256. The caller must make sure
// that offset + 4 does not pass the end of the string, as nothing is checked here.
uint32_t BigEndian32(const std::string& bytes, size_t offset) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) {
        // Without the cast, a byte of 0x80 or above would be sign-extended where char is signed
        // and would overwrite the higher bits.
        v = (v << 8) | static_cast<uint8_t>(bytes[offset + i]);
    }
    return v;
}

}  // namespace

TEST(Install, PutsTheGameAssetsDesktopEntryIconAndDocumentsUnderThePrefix) {
    zxtest::TempDir prefix;
    zxtest::TempDir save;
    const zxtest::ProcessResult install = zxtest::RunProcess(
        {ZX_TEST_CMAKE, "--install", ZX_TEST_BUILD_DIR, "--prefix", prefix.path().string()});
    ASSERT_EQ(install.status, 0) << install.output;

    const fs::path root = prefix.path();
    const fs::path game = root / "games" / "zantorix";
    const fs::path assets = root / "share" / "games" / "zantorix";
    ASSERT_TRUE(fs::is_regular_file(game));
    EXPECT_NE(fs::status(game).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_TRUE(fs::is_regular_file(assets / "zantorix-assets.txt"));
    EXPECT_GT(fs::file_size(assets / "Data" / "PatternDefs.bytes"), 0u);
    EXPECT_EQ(CountFiles(assets / "Sounds", ".wav"), 24u);
    EXPECT_EQ(CountFiles(assets / "Musics", ".wav"), 2u);

    const std::string entry =
        zxtest::ReadText(root / "share" / "applications" / "zantorix.desktop");
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    // The newlines on both sides make each key match as a whole line, and the separate searches
    // leave the order of the keys free.
    for (const char* line :
         {"\nType=Application\n", "\nName=Zantorix\n", "\nExec=zantorix\n", "\nIcon=zantorix\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << "missing" << line;
    }

    // A PNG: signature, then the IHDR chunk with width and height.
    const std::string icon = zxtest::ReadText(root / "share" / "icons" / "hicolor" / "256x256" /
                                              "apps" / "zantorix.png");
    // 8 signature bytes, 4 of chunk length, 4 of chunk type, then 4 each for width and height make
    // 24, the furthest the reads below go.
    ASSERT_GE(icon.size(), 24u);
    EXPECT_EQ(icon.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(icon.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian32(icon, 16), 256u);
    EXPECT_EQ(BigEndian32(icon, 20), 256u);

    // What a software centre reads, and what the documents say: the version is this build's.
    const std::string metainfo = zxtest::ReadText(root / "share" / "metainfo" /
                                                  (std::string(ZX_TEST_APP_ID) + ".metainfo.xml"));
    EXPECT_NE(metainfo.find(std::string("<id>") + ZX_TEST_APP_ID + "</id>"), std::string::npos);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">zantorix.desktop</launchable>"),
              std::string::npos);
    std::smatch newest;
    // The search stops at the first release element, so the newest release has to be listed first.
    // The match points into metainfo, which must outlive it.
    ASSERT_TRUE(std::regex_search(metainfo, newest, std::regex("<release version=\"([^\"]+)\"")))
        << metainfo;
    EXPECT_EQ(newest[1].str(), ZX_TEST_VERSION);
    const fs::path doc = root / "share" / "doc" / "zantorix";
    EXPECT_EQ(zxtest::ReadText(doc / "copyright").rfind("Format: ", 0), 0u);
    const std::string changelog = zxtest::ReadText(doc / "changelog.gz");
    // A gzip header is 10 bytes long: the magic number at 0, the modification time at 4 to 7 and
    // the compression hint at 8.
    ASSERT_GE(changelog.size(), 10u);
    EXPECT_EQ(changelog.substr(0, 2), "\x1f\x8b") << "the changelog is not compressed";
    // The zero bytes are built by count because a plain literal would end at its first zero.
    EXPECT_EQ(changelog.substr(4, 4), std::string(4, '\0')) << "the changelog's gzip is dated";
    EXPECT_EQ(changelog[8], '\x02') << "the changelog is not compressed with -9";
    EXPECT_GT(fs::file_size(root / "share" / "man" / "man6" / "zantorix.6.gz"), 500u);
    EXPECT_TRUE(fs::is_regular_file(root / "share" / "lintian" / "overrides" / "zantorix"));

    // The installed game alone: no --assets, and no asset folder but the share one.
    const fs::path report = save.path() / "r.json";
    const std::vector<std::string> play = {game.string(), "--headless",   "--frames",
                                           "30",          "--save-dir",   save.path().string(),
                                           "--report",    report.string()};
    const zxtest::ProcessResult played = zxtest::RunProcess(play);
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_NE(zxtest::ReadText(report.string()).find("\"frames\": 30"), std::string::npos)
        << zxtest::ReadText(report.string());

    // Without the share folder the same start fails: it was the one found.
    fs::rename(assets, root / "share" / "games" / "moved");
    // The arguments are unchanged, so the moved folder is the only intended difference. The first
    // run's report is still on disk, so only the status and output are judged.
    const zxtest::ProcessResult lost = zxtest::RunProcess(play);
    EXPECT_NE(lost.status, 0);
    // A non-zero status could come from any failure; the message ties it to the assets.
    EXPECT_NE(lost.output.find("asset folder was not found"), std::string::npos) << lost.output;
}
