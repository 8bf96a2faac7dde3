#include <gtest/gtest.h>

#include "platform/Letterbox.h"

namespace {

struct FitCase {
    int w, h;
    int x, y, width, height;
};

TEST(Letterbox, FitsTheVirtualScreenCentredWithBarsOnTheLongSide) {
    const FitCase cases[] = {
        {768, 1024, 0, 0, 768, 1024},     // exact
        {576, 768, 0, 0, 576, 768},       // exact, smaller
        {1536, 1024, 384, 0, 768, 1024},  // wide: bars left and right
        {768, 2048, 0, 512, 768, 1024},   // tall: bars top and bottom
        {1920, 1080, 555, 0, 810, 1080},  // a landscape monitor
        {0, 600, 0, 0, 0, 0},             // a window with no area
    };
    for (const FitCase& c : cases) {
        zx::Letterbox box = zx::Letterbox::Fit(c.w, c.h);
        EXPECT_EQ(box.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(box.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(box.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(box.height, c.height) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, WindowPositionsBecomeVirtualPixelsWithYUp) {
    // 1536 x 1024: the picture spans window x 384 .. 1152.
    zx::Letterbox box = zx::Letterbox::Fit(1536, 1024);
    glm::vec2 topLeft = box.WindowToVirtual({384.0f, 0.0f}, 1024);
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1024.0f);
    glm::vec2 bottomRight = box.WindowToVirtual({1152.0f, 1024.0f}, 1024);
    EXPECT_FLOAT_EQ(bottomRight.x, 768.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, 0.0f);
    // On the left bar: outside the virtual screen, never clamped onto a button.
    EXPECT_LT(box.WindowToVirtual({100.0f, 500.0f}, 1024).x, 0.0f);

    // A half-size window scales by two.
    zx::Letterbox half = zx::Letterbox::Fit(384, 512);
    glm::vec2 p = half.WindowToVirtual({96.0f, 128.0f}, 512);
    EXPECT_FLOAT_EQ(p.x, 192.0f);
    EXPECT_FLOAT_EQ(p.y, 768.0f);
}

TEST(Letterbox, DefaultWindowKeepsTheShapeAndFitsTheDisplay) {
    struct Case {
        int w, h;
    } displays[] = {{3840, 2160}, {1920, 1080}, {1366, 768}, {1024, 600}};
    for (const Case& d : displays) {
        glm::ivec2 size = zx::DefaultWindowSize(d.w, d.h);
        EXPECT_EQ(size.x * 4, size.y * 3) << d.w << "x" << d.h;
        EXPECT_LE(size.y, d.h) << d.w << "x" << d.h;
        EXPECT_LE(size.x, 768);
        EXPECT_LE(size.y, 1024);
    }
    EXPECT_EQ(zx::DefaultWindowSize(3840, 2160), glm::ivec2(768, 1024));
    EXPECT_LT(zx::DefaultWindowSize(1366, 768).y, 768);
}

// Without a window manager no title bar takes room: a display of exactly the frame's
// size gets a window of exactly that size, shown unscaled.
TEST(Letterbox, AnUnframedWindowMayTakeTheWholeUsableHeight) {
    struct Case {
        int w, h;
        bool framed;
        glm::ivec2 size;
    } cases[] = {
        {768, 1024, true, {708, 944}},   {768, 1024, false, {768, 1024}},
        {1920, 1080, true, {750, 1000}}, {1920, 1080, false, {768, 1024}},
        {1366, 768, true, {516, 688}},   {1366, 768, false, {576, 768}},
        {800, 1000, false, {750, 1000}}, {700, 2000, false, {699, 932}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zx::DefaultWindowSize(c.w, c.h, c.framed), c.size)
            << c.w << " x " << c.h << (c.framed ? " framed" : " unframed");
    }
}

}  // namespace
