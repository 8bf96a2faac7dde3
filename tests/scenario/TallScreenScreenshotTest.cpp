// The game drawn on a phone's shape, offscreen: the picture is the virtual screen's
// size, its first and last rows are the game's, and the main menu keeps its corner
// buttons at the top and PLAY at the bottom of the tall screen.

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "platform/Image.h"
#include "scenario/ProcessRunner.h"

namespace {

const uint8_t* Pixel(const zx::Image& img, int x, int y) {
    return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
}

/// Mean brightness of row `y`.
double RowBrightness(const zx::Image& img, int y) {
    double sum = 0.0;
    for (int x = 0; x < img.width; ++x) {
        const uint8_t* p = Pixel(img, x, y);
        sum += (p[0] + p[1] + p[2]) / 3.0;
    }
    return sum / img.width;
}

/// The rows (top first) where PLAY's green fills most of a line across the middle.
std::pair<int, int> GreenBand(const zx::Image& img) {
    int first = -1, last = -1;
    for (int y = 0; y < img.height; ++y) {
        int green = 0;
        for (int x = 200; x < 568; ++x) {
            const uint8_t* p = Pixel(img, x, y);
            green += (p[1] > 220 && p[0] < 100 && p[2] > 100 && p[2] < 170) ? 1 : 0;
        }
        if (green > 250) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return {first, last};
}

TEST(TallScreen, TheMainMenuFillsAPhonesScreenWithPlayUnderTheThumb) {
    zxtest::TempDir dir;
    const std::string png = dir.file("tall.png");
    zxtest::Screenshot run =
        zxtest::ShootGame(dir,
                          {"--offscreen", "--test-scene", "--screen-height", "1662", "--frames",
                           "195", "--screenshot", "190:" + png},
                          png, {{{"ZX_TEST_SCENE", "menu:0"}}, {}});
    if (run.noGl) {
        GTEST_SKIP() << "no OpenGL ES context on this machine";
    }
    ASSERT_EQ(run.run.status, 0) << run.run.output;
    ASSERT_TRUE(run.loaded) << run.error;
    const zx::Image& img = run.image;
    ASSERT_EQ(img.width, 768);
    ASSERT_EQ(img.height, 1662);
    // Sky at the top, ground at the bottom: no bars.
    EXPECT_GT(RowBrightness(img, 0), 100.0);
    EXPECT_GT(RowBrightness(img, img.height - 1), 60.0);
    // PLAY sits as far above the bottom edge as on the 3:4 screen (its centre 162
    // pixels up there), not in the middle of the tall one.
    const auto [top, bottom] = GreenBand(img);
    ASSERT_GT(top, 0) << "no PLAY button";
    EXPECT_NEAR(img.height - (top + bottom) / 2, 162, 12);
    // The settings button keeps to the top edge: its navy plate near the top right.
    const uint8_t* corner = Pixel(img, 711, 67);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 160) << "no button at the top right";
}

}  // namespace
