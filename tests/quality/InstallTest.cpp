// Installs the build into a fresh prefix and plays the installed game, which
// has to find its assets through the share folder on its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "scenario/ProcessRunner.h"

namespace {

namespace fs = std::filesystem;

size_t CountFiles(const fs::path& dir, const std::string& extension) {
    size_t count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        count += entry.is_regular_file() && entry.path().extension() == extension;
    }
    return count;
}

uint32_t BigEndian32(const std::string& bytes, size_t offset) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) {
        v = (v << 8) | static_cast<uint8_t>(bytes[offset + i]);
    }
    return v;
}

}  // namespace

TEST(Install, PutsTheGameAssetsDesktopEntryAndIconUnderThePrefix) {
    zxtest::TempDir prefix;
    zxtest::TempDir save;
    const zxtest::ProcessResult install = zxtest::RunProcess(
        {ZX_TEST_CMAKE, "--install", ZX_TEST_BUILD_DIR, "--prefix", prefix.path().string()});
    ASSERT_EQ(install.status, 0) << install.output;

    const fs::path root = prefix.path();
    const fs::path game = root / "bin" / "zantorix";
    const fs::path assets = root / "share" / "zantorix" / "assets";
    ASSERT_TRUE(fs::is_regular_file(game));
    EXPECT_NE(fs::status(game).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_TRUE(fs::is_regular_file(assets / "zantorix-assets.txt"));
    EXPECT_GT(fs::file_size(assets / "Data" / "PatternDefs.bytes"), 0u);
    EXPECT_EQ(CountFiles(assets / "Sounds", ".wav"), 24u);
    EXPECT_EQ(CountFiles(assets / "Musics", ".wav"), 2u);

    const std::string entry =
        zxtest::ReadText(root / "share" / "applications" / "zantorix.desktop");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    for (const char* line :
         {"\nType=Application\n", "\nName=Zantorix\n", "\nExec=zantorix\n", "\nIcon=zantorix\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << "missing" << line;
    }

    // A PNG: signature, then the IHDR chunk with width and height.
    const std::string icon = zxtest::ReadText(root / "share" / "icons" / "hicolor" / "256x256" /
                                              "apps" / "zantorix.png");
    ASSERT_GE(icon.size(), 24u);
    EXPECT_EQ(icon.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(icon.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian32(icon, 16), 256u);
    EXPECT_EQ(BigEndian32(icon, 20), 256u);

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
    fs::rename(assets, root / "share" / "zantorix" / "moved");
    const zxtest::ProcessResult lost = zxtest::RunProcess(play);
    EXPECT_NE(lost.status, 0);
    EXPECT_NE(lost.output.find("asset folder was not found"), std::string::npos) << lost.output;
}
