// What a player reads at a glance, measured on the screen offscreen: the title's
// contrast on the main menu and how much of the flight's view the run's strip
// takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

/// Screenshot of `frame` in the test scene `scene`; skipped without a GL context.
Shot Shoot(const zxtest::TempDir& dir, const std::string& scene, int frame) {
    const std::string png = dir.file("shot.png");
    zxtest::Screenshot run =
        zxtest::ShootGame(dir,
                          {"--offscreen", "--test-scene", "--frames", std::to_string(frame + 5),
                           "--screenshot", std::to_string(frame) + ":" + png},
                          png, {{{"ZX_TEST_SCENE", scene}}, {}});
    Shot shot;
    if (run.noGl) {
        shot.skipped = true;
        return shot;
    }
    EXPECT_EQ(run.run.status, 0) << run.run.output;
    EXPECT_TRUE(run.loaded) << run.error;
    shot.image = std::move(run.image);
    return shot;
}

const uint8_t* Pixel(const zx::Image& img, int x, int y) {
    return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
}

/// Relative luminance of an sRGB colour (0..255 channels).
double Luminance(double r, double g, double b) {
    const auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

TEST(Readability, TheTitleStandsOutFromWhatLiesBehindItByAtLeastFourAndAHalfToOne) {
    zxtest::TempDir dir;
    Shot shot = Shoot(dir, "menu:0", 190);
    if (shot.skipped) {
        GTEST_SKIP() << "no OpenGL ES context on this machine";
    }
    ASSERT_EQ(shot.image.width, 768);
    // The title's band: its glyphs are the green pixels, everything else in the
    // band is what they are read against.
    double glyph[3] = {}, back[3] = {};
    int glyphs = 0, backs = 0;
    for (int y = 180; y < 300; ++y) {
        for (int x = 60; x < 708; ++x) {
            const uint8_t* p = Pixel(shot.image, x, y);
            const bool green = p[1] > 200 && p[0] < 120 && p[2] > 90 && p[2] < 180;
            double* sum = green ? glyph : back;
            for (int c = 0; c < 3; ++c) {
                sum[c] += p[c];
            }
            (green ? glyphs : backs) += 1;
        }
    }
    ASSERT_GT(glyphs, 3000) << "the title is not where it should be";
    ASSERT_GT(backs, 0);
    const double lg = Luminance(glyph[0] / glyphs, glyph[1] / glyphs, glyph[2] / glyphs);
    const double lb = Luminance(back[0] / backs, back[1] / backs, back[2] / backs);
    const double ratio = (std::max(lg, lb) + 0.05) / (std::min(lg, lb) + 0.05);
    EXPECT_GE(ratio, 4.5);
}

TEST(Readability, TheRunStripLeavesTheRoadAheadInView) {
    zxtest::TempDir dir;
    Shot shot = Shoot(dir, "run", 60);
    if (shot.skipped) {
        GTEST_SKIP() << "no OpenGL ES context on this machine";
    }
    ASSERT_EQ(shot.image.width, 768);
    // The strip is navy panel (#1A2247); find the lowest row it still fills.
    const auto panel = [](const uint8_t* p) {
        return std::abs(p[0] - 26) < 14 && std::abs(p[1] - 34) < 14 && std::abs(p[2] - 71) < 18;
    };
    int lowest = -1;
    for (int y = 0; y < shot.image.height / 2; ++y) {
        int n = 0;
        for (int x = 0; x < shot.image.width; ++x) {
            n += panel(Pixel(shot.image, x, y)) ? 1 : 0;
        }
        if (n > shot.image.width / 3) {
            lowest = y;
        }
    }
    ASSERT_GE(lowest, 0) << "no strip on screen";
    // At most an eighth of the screen's height: the objects ahead show below it.
    EXPECT_LE(lowest, shot.image.height / 8);
}

}  // namespace
