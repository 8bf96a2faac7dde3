/*
 * Checks how the game picks its window: whether a backend can be made at all, and at what size the
 * window opens. The backend test depends on environment variables, which it removes for its own
 * duration. The settings tests write a small binary file into the save folder, load it back for a
 * given display size and look at the result. Loading reports no failure to its caller: a missing
 * or damaged file gives the fallback settings, and the reason goes to the log, where the tests
 * look for it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/WindowBackend.h"

namespace {

/// Unsets an environment variable for the scope and restores it afterwards.
class ScopedUnset {
public:
    // Only the pointer to the name is kept, so it must outlive this object, as a string literal
    // does. The value is copied before the variable is removed, because the pointer from getenv
    // need not stay valid after that.
    explicit ScopedUnset(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) {
            saved_ = v;
        }
        unsetenv(name);
    }
    ~ScopedUnset() {
        // A variable that was not set before stays unset; setting it to an empty value would not
        // be the same.
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(WindowBackend, WithoutADisplayItRefusesAndNamesTheWaysOut) {
    // All three have to go, since a desktop session or a chosen SDL driver on the test machine
    // would otherwise decide the outcome. They come back when the test ends, also after a failure.
    ScopedUnset display("DISPLAY");
    ScopedUnset wayland("WAYLAND_DISPLAY");
    ScopedUnset driver("SDL_VIDEODRIVER");
    std::string error;
    EXPECT_EQ(zx::MakeWindowBackend(zx::WindowOptions{false}, &error), nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find("--offscreen"), std::string::npos) << error;
    EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;

    // Offscreen needs no display; the backend is made (it opens nothing before Start).
    error.clear();
    EXPECT_NE(zx::MakeWindowBackend(zx::WindowOptions{true}, &error), nullptr) << error;
}

class WindowSettingsTest : public zxtest::SceneTest {
protected:
    // The folder and the name are joined as they are; no separator is added here.
    static std::string File() { return zx::Storage::SaveDir() + zx::kWindowSettingsFile; }
    static void Write(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(zx::Storage::WriteAtomic(File(), bytes));
    }
    // Its size differs from every size that the tests save, so a loaded fallback cannot be
    // mistaken for a loaded file.
    const zx::WindowSettings fallback{600, 800, false};
};

TEST_F(WindowSettingsTest, TheLastSizeAndFullscreenComeBackAtTheNextStart) {
    // All of these fit on the 1920 by 1400 display below, and the last is exactly the smallest
    // size allowed, so loading must not change any of them.
    const zx::WindowSettings cases[] = {{900, 1200, false}, {480, 640, true}, {192, 256, false}};
    for (const zx::WindowSettings& saved : cases) {
        std::string error;
        ASSERT_TRUE(zx::SaveWindowSettings(saved, &error)) << error;
        const zx::WindowSettings loaded = zx::LoadWindowSettings(fallback, 1920, 1400);
        EXPECT_EQ(loaded.width, saved.width);
        EXPECT_EQ(loaded.height, saved.height);
        EXPECT_EQ(loaded.fullscreen, saved.fullscreen);
    }
    // Four bytes of tag, four each for width and height, and one for fullscreen.
    EXPECT_EQ(zx::EncodeWindowSettings(cases[0]).size(), 13u);
}

TEST_F(WindowSettingsTest, ASavedSizeIsFittedToTheDisplayItOpensOn) {
    ASSERT_TRUE(zx::SaveWindowSettings({1500, 2000, false}, nullptr));
    // A smaller display than the one the size was saved on: the window stays on it.
    zx::WindowSettings loaded = zx::LoadWindowSettings(fallback, 1280, 1000);
    EXPECT_EQ(loaded.width, 1280);
    // The height is checked as a range because room for a title bar may be taken off it as well.
    EXPECT_LE(loaded.height, 1000);
    EXPECT_GE(loaded.height, 256);
    // An unknown display leaves the size alone.
    loaded = zx::LoadWindowSettings(fallback, 0, 0);
    EXPECT_EQ(loaded.width, 1500);
    EXPECT_EQ(loaded.height, 2000);
    // Never smaller than the smallest window the game allows.
    ASSERT_TRUE(zx::SaveWindowSettings({10, 20, false}, nullptr));
    loaded = zx::LoadWindowSettings(fallback, 1920, 1080);
    EXPECT_EQ(loaded.width, 192);
    EXPECT_EQ(loaded.height, 256);
    // A window the size of a display without a window manager opens at that size again;
    // a framed one leaves room for its title bar.
    ASSERT_TRUE(zx::SaveWindowSettings({768, 1024, false}, nullptr));
    loaded = zx::LoadWindowSettings(fallback, 768, 1024, false);
    EXPECT_EQ(loaded.width, 768);
    EXPECT_EQ(loaded.height, 1024);
    // The last argument says whether the window has a frame. With one, 40 of the 1024 rows are
    // kept for the title bar, which leaves 984.
    loaded = zx::LoadWindowSettings(fallback, 768, 1024, true);
    EXPECT_EQ(loaded.height, 1024 - 40);
}

TEST_F(WindowSettingsTest, AMissingOrDamagedFileOpensAtTheDefaultSizeAndSaysSo) {
    std::vector<uint8_t> good = zx::EncodeWindowSettings({900, 1200, true});
    // Works on a copy with one byte changed, so each case has a single defect and the reason in
    // the log can be tied to it.
    auto with = [&good](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    const std::vector<uint8_t> negativeWidth = [&] {
        std::vector<uint8_t> b = good;
        // Bytes 4 to 7 hold the width. All ones read as -1 in a signed 32-bit field.
        b[4] = b[5] = b[6] = b[7] = 0xFF;
        return b;
    }();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The offsets follow the layout: tag at 0, width at 4, height at 8, fullscreen at 12. Nine
    // bytes end inside the height. The huge width sets the top byte of 900 to 0x10, which gives
    // 0x10000384, or 268436356.
    const Case cases[] = {
        {"empty", {}, "0 bytes"},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 9), "9 bytes"},
        {"one byte too many", longer, "more than 13 bytes"},
        {"another file", with(0, 'P'), "ZXW1"},
        {"zero height",
         [&] {
             std::vector<uint8_t> b = good;
             b[8] = b[9] = b[10] = b[11] = 0;
             return b;
         }(),
         "no window size"},
        {"negative width", negativeWidth, "no window size"},
        {"huge width", with(7, 0x10), "no window size"},
        {"fullscreen byte 2", with(12, 2), "not 0 or 1"},
    };
    for (const Case& c : cases) {
        Write(c.bytes);
        zx::Log::BeginCapture();
        const zx::WindowSettings loaded = zx::LoadWindowSettings(fallback, 1920, 1400);
        EXPECT_EQ(loaded.width, fallback.width) << c.name;
        EXPECT_EQ(loaded.height, fallback.height) << c.name;
        // The valid file has fullscreen set and the fallback does not, so a true here would mean
        // that part of a bad file was used.
        EXPECT_FALSE(loaded.fullscreen) << c.name;
        EXPECT_TRUE(zx::Log::CapturedContains("window.dat is unusable")) << c.name;
        EXPECT_TRUE(zx::Log::CapturedContains(c.reason)) << c.name;
    }

    // The last damaged file is still there and has to go first. A missing file is reported with
    // other words than a damaged one.
    ASSERT_TRUE(zx::Storage::Remove(File()));
    zx::Log::BeginCapture();
    const zx::WindowSettings loaded = zx::LoadWindowSettings(fallback, 1920, 1400);
    EXPECT_EQ(loaded.width, fallback.width);
    EXPECT_TRUE(zx::Log::CapturedContains("no saved window size"));
}

}  // namespace
