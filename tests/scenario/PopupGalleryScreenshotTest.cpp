// Opens popups in the renderer's test scene (ZX_TEST_SCENE=popup:N) offscreen
// and checks what a player would see: the amber amount, the grey second button,
// and the overlay dimming the menu behind.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "TestSupport.h"
#include "platform/Image.h"
#include "scenario/ProcessRunner.h"

namespace {

struct Shot {
    bool skipped = false;
    zx::Image image;
};

/// Screenshot of frame 80 with popup `type` open; skipped without a GL context.
Shot ShootPopup(const zxtest::TempDir& dir, int type) {
    const std::string png = dir.file("popup" + std::to_string(type) + ".png");
    zxtest::Screenshot run = zxtest::ShootGame(
        dir, {"--offscreen", "--test-scene", "--frames", "90", "--screenshot", "80:" + png}, png,
        {{{"ZX_TEST_SCENE", "popup:" + std::to_string(type)}}, {}});
    Shot shot;
    if (run.noGl) {
        shot.skipped = true;
        return shot;
    }
    EXPECT_EQ(run.run.status, 0) << run.run.output;
    EXPECT_NE(run.run.output.find("opened as id 1"), std::string::npos) << run.run.output;
    EXPECT_TRUE(run.loaded) << run.error;
    shot.image = std::move(run.image);
    return shot;
}

/// Pixels in the box (top-left origin) for which `test(r, g, b)` holds.
template <class Test>
int Count(const zx::Image& img, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1 && y < img.height; ++y) {
        for (int x = x0; x < x1 && x < img.width; ++x) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            n += test(p[0], p[1], p[2]) ? 1 : 0;
        }
    }
    return n;
}

bool Amber(int r, int g, int b) {
    return r > 200 && g > 130 && g < 210 && b < 90;
}
bool Green(int r, int g, int b) {
    return g > 200 && r < 120 && b > 90 && b < 180;
}
bool Grey(int r, int g, int b) {
    return r > 80 && r < 140 && std::abs(r - g) < 20 && b > r && b - r < 40;
}
bool Light(int r, int g, int b) {
    return r > 200 && g > 200 && b > 200;
}

TEST(PopupGallery, EndRunShowsTheAmountInAmberAndOneCollectButtonInTheMiddle) {
    zxtest::TempDir dir;
    Shot shot = ShootPopup(dir, 16);
    if (shot.skipped) {
        GTEST_SKIP() << "no OpenGL ES context on this machine";
    }
    ASSERT_EQ(shot.image.width, 768);
    // The amount sits in the middle of the panel; the one button below it, centred,
    // with no grey button beside it.
    EXPECT_GT(Count(shot.image, 200, 400, 570, 500, Amber), 1500);
    EXPECT_GT(Count(shot.image, 270, 630, 500, 700, Green), 8000);
    EXPECT_LT(Count(shot.image, 110, 630, 240, 700, Green), 100);
    EXPECT_LT(Count(shot.image, 530, 630, 660, 700, Green), 100);
    EXPECT_LT(Count(shot.image, 110, 630, 660, 700, Grey), 100);
    // No overlay is asked for: the title behind stays bright.
    EXPECT_GT(Count(shot.image, 230, 120, 540, 180, Light), 2000);
}

TEST(PopupGallery, TheOverlayDimsTheMenuBehindTheOfflinePopup) {
    zxtest::TempDir dir;
    Shot shot = ShootPopup(dir, 17);
    if (shot.skipped) {
        GTEST_SKIP() << "no OpenGL ES context on this machine";
    }
    EXPECT_GT(Count(shot.image, 200, 400, 570, 500, Amber), 1500);
    EXPECT_LT(Count(shot.image, 230, 120, 540, 180, Light), 50);
    // One "collect" button in the middle; nothing green where a second would sit.
    EXPECT_GT(Count(shot.image, 264, 630, 504, 700, Green), 8000);
    EXPECT_LT(Count(shot.image, 540, 630, 660, 700, Green), 100);
    EXPECT_LT(Count(shot.image, 110, 630, 230, 700, Green), 100);
}

}  // namespace
