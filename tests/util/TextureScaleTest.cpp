/*
 * Checks an image scaler that replaces a texture's pixels in place, by nearest pixel or by
 * bilinear blending, with the target rows shared out among threads. The band split is tested on
 * its own and through the record of the last run, which tells which bands the calling thread took.
 * Sampling is checked with textures whose colours encode their own position, so each result can be
 * worked out by hand. The core count is overridden to make the split predictable and to compare
 * one thread with several.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "platform/Random.h"
#include "util/TextureScale.h"

namespace {

using Band = TextureScale::ThreadData;
using Color = TextureScale::Color;
using Texture = TextureScale::Texture;

// Pixel i holds (i, 0, 0, 1): the index in red shows where a sample came from.
Texture Indexed(int w, int h) {
    // Pixels are appended row by row, so the one at (x, y) has index y * w + x.
    Texture t{w, h, {}};
    for (int i = 0; i < w * h; ++i) {
        t.pixels.emplace_back(static_cast<float>(i), 0.0f, 0.0f, 1.0f);
    }
    return t;
}

std::vector<float> Reds(const Texture& t) {
    std::vector<float> r;
    for (const Color& c : t.pixels) {
        r.push_back(c.r);
    }
    return r;
}

class TextureScaleTest : public zxtest::SceneTest {
protected:
    void TearDown() override {
        // The override is static, so without this reset a forced core count would carry over into
        // the next test.
        TextureScale::coreCountOverride = 0;
        zxtest::SceneTest::TearDown();
    }
};

TEST_F(TextureScaleTest, RowsAreSplitIntoBandsWithTheRestOnTheLastOne) {
    struct Case {
        int cores;
        int height;
        std::vector<Band> bands;
    };
    // Each band gets height / cores rows, rounded down, and the last also takes the remainder: 10
    // rows on 4 cores give 2, 2, 2 and 4. With fewer rows than cores there is one band for each
    // row, so no band is empty.
    const Case cases[] = {
        {4, 10, {{0, 2}, {2, 4}, {4, 6}, {6, 10}}},
        {4, 1, {{0, 1}}},
        {1, 5, {{0, 5}}},
        {3, 7, {{0, 2}, {2, 4}, {4, 7}}},
        {8, 3, {{0, 1}, {1, 2}, {2, 3}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextureScale::Bands(c.cores, c.height), c.bands)
            << c.cores << " cores, height " << c.height;
    }
}

TEST_F(TextureScaleTest, WorkersTakeTheFirstBandsAndTheCallerTheLast) {
    TextureScale::coreCountOverride = 4;
    Texture t = Indexed(5, 5);
    TextureScale::Point(t, 3, 10);
    auto runs = TextureScale::LastRun();
    ASSERT_EQ(runs.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(runs[i].onCaller);
    }
    EXPECT_EQ(runs[3].band, Band(6, 10));
    EXPECT_TRUE(runs[3].onCaller);

    // The texture is now 3 by 10 and is scaled again from there. A single target row makes a
    // single band, which runs on the caller although four cores are set.
    TextureScale::Bilinear(t, 7, 1);
    runs = TextureScale::LastRun();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].band, Band(0, 1));
    EXPECT_TRUE(runs[0].onCaller);
    EXPECT_EQ(t.width, 7);
    EXPECT_EQ(t.height, 1);
    EXPECT_EQ(t.pixels.size(), 7u);
}

TEST_F(TextureScaleTest, NearestPixelPicksTheExpectedSourcePixels) {
    Texture down = Indexed(4, 2);  // rows: 0 1 2 3 / 4 5 6 7
    TextureScale::Point(down, 2, 1);
    // The source step is 4 / 2 = 2, so columns 0 and 2 of row 0 are taken.
    EXPECT_EQ(Reds(down), (std::vector<float>{0, 2}));

    Texture up = Indexed(2, 2);  // rows: 0 1 / 2 3
    TextureScale::Point(up, 4, 3);
    // Positions are rounded down: x runs 0, 0.5, 1, 1.5 and reads columns 0 0 1 1, while y runs 0,
    // 0.67, 1.33 and reads rows 0 0 1.
    EXPECT_EQ(Reds(up), (std::vector<float>{0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3}));
}

TEST_F(TextureScaleTest, BilinearBlendsAndStaysInsideTheSource) {
    // A ramp in x (red = column) and in y (green = row) is reproduced exactly.
    Texture t{3, 3, {}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            t.pixels.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f);
        }
    }
    TextureScale::Bilinear(t, 6, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const Color& c = t.pixels[static_cast<size_t>(y * 6 + x)];
            // The step is (source size - 1) / target size, here 2 / 6. The last column therefore
            // samples 5 * 2 / 6 = 1.67 and does not quite reach source column 2.
            EXPECT_NEAR(c.r, x * (2.0f / 6.0f), 1e-5f);
            EXPECT_NEAR(c.g, y * (2.0f / 4.0f), 1e-5f);
        }
    }
    // The last column reads up to the last source column and no further.
    EXPECT_LE(t.pixels[5].r, 2.0f);

    Texture line = Indexed(3, 1);  // a single row has no row above to blend with
    TextureScale::Bilinear(line, 5, 2);
    // Column 4 samples 4 * (2 / 5) = 1.6, between source pixels 1 and 2.
    EXPECT_NEAR(line.pixels[4].r, 4 * 0.4f, 1e-5f);
    // Indices 4 and 9 are the last column of the two target rows, which must match as both come
    // from the one source row.
    EXPECT_EQ(line.pixels[4].r, line.pixels[9].r);
}

TEST_F(TextureScaleTest, ThreadCountDoesNotChangeTheResult) {
    Texture source{17, 13, {}};
    for (int i = 0; i < 17 * 13; ++i) {
        source.pixels.emplace_back(zx::Random::Range(0.0f, 1.0f), zx::Random::Range(0.0f, 1.0f),
                                   zx::Random::Range(0.0f, 1.0f), 1.0f);
    }
    for (bool bilinear : {false, true}) {
        Texture one = source;
        Texture many = source;
        TextureScale::coreCountOverride = 1;
        bilinear ? TextureScale::Bilinear(one, 29, 23) : TextureScale::Point(one, 29, 23);
        TextureScale::coreCountOverride = 6;
        bilinear ? TextureScale::Bilinear(many, 29, 23) : TextureScale::Point(many, 29, 23);
        // The compare is exact, so a pixel may depend only on its own position and not on where
        // its band began.
        EXPECT_EQ(one.pixels, many.pixels) << (bilinear ? "bilinear" : "point");
        // 23 rows are enough for all six bands, which proves that the second run really was split.
        EXPECT_EQ(TextureScale::LastRun().size(), 6u);
    }
}

TEST_F(TextureScaleTest, ImpossibleSizesLeaveTheTextureAlone) {
    Texture t = Indexed(2, 2);
    TextureScale::Point(t, 0, 4);
    TextureScale::Bilinear(t, 4, -1);
    EXPECT_EQ(t.width, 2);
    EXPECT_EQ(Reds(t), (std::vector<float>{0, 1, 2, 3}));
    // The size promises 16 pixels but only 3 are held, so scaling must refuse it before reading
    // any.
    Texture broken{4, 4, std::vector<Color>(3)};
    TextureScale::Point(broken, 2, 2);
    EXPECT_EQ(broken.width, 4);
    EXPECT_EQ(broken.pixels.size(), 3u);
    // The log is read once after all three calls, so this does not tell which of them wrote to it.
    EXPECT_TRUE(zx::Log::CapturedContains("clTextureScale"));
}

}  // namespace
