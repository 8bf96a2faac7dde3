// The virtual screen's shape: its height from a window's, its safe area, the
// cameras that follow it, the play camera that keeps its width, and the letterbox
// that shows it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestSupport.h"
#include "platform/Camera.h"
#include "platform/Letterbox.h"
#include "platform/Screen.h"

namespace {

using zx::Screen;

class ScreenTest : public zxtest::SceneTest {};

TEST_F(ScreenTest, TheHeightTakesTheWindowsShapeBetween3By4And21By9) {
    const struct {
        const char* window;
        int w, h;
        int height;
    } cases[] = {
        {"3:4 tablet", 768, 1024, 1024},           {"9:16 phone", 360, 640, 1365},
        {"phone 360 x 800", 360, 800, 1707},       {"phone 390 x 844", 390, 844, 1662},
        {"phone 412 x 915", 412, 915, 1706},       {"21:9 exactly", 900, 2100, 1792},
        {"taller than 21:9", 300, 1000, 1792},     {"landscape", 1920, 1080, 1024},
        {"a window of one pixel", 1, 1, 1024},     {"a window without area", 0, 700, 1024},
        {"a window without height", 400, 0, 1024},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Screen::HeightFor(c.w, c.h), c.height) << c.window;
    }
}

TEST_F(ScreenTest, SettingTheHeightKeepsItInRangeAndCamerasFollow) {
    zx::Camera* camera = zx::Scene::Get().CreateObject("c")->AddComponent<zx::Camera>();
    zx::Camera* fixed = zx::Scene::Get().CreateObject("f")->AddComponent<zx::Camera>();
    fixed->followsScreen = false;
    EXPECT_FLOAT_EQ(camera->aspect, 0.75f);

    const uint32_t before = Screen::revision();
    Screen::SetHeight(1662);
    EXPECT_EQ(Screen::height(), 1662);
    EXPECT_NE(Screen::revision(), before);
    EXPECT_FLOAT_EQ(camera->aspect, 768.0f / 1662.0f);
    EXPECT_FLOAT_EQ(fixed->aspect, 0.75f);
    // A camera made now takes the screen's shape too.
    EXPECT_FLOAT_EQ(zx::Scene::Get().CreateObject("n")->AddComponent<zx::Camera>()->aspect,
                    768.0f / 1662.0f);

    const uint32_t same = Screen::revision();
    Screen::SetHeight(1662);
    EXPECT_EQ(Screen::revision(), same) << "no change, no new revision";
    Screen::SetHeight(5000);
    EXPECT_EQ(Screen::height(), Screen::kTallestHeight);
    Screen::SetHeight(-3);
    EXPECT_EQ(Screen::height(), Screen::kDesignHeight);
    EXPECT_FLOAT_EQ(camera->aspect, 0.75f);
}

TEST_F(ScreenTest, TheSafeAreaIsKeptToAShareOfEachSide) {
    Screen::SetHeight(1662);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float topMost = 1662.0f * Screen::kLargestInsetShare;
    const float sideMost = 768.0f * Screen::kLargestInsetShare;
    const struct {
        const char* area;
        zx::SafeArea given;
        zx::SafeArea kept;
    } cases[] = {
        {"a notch and a home bar", {93.0f, 67.0f, 0.0f, 0.0f}, {93.0f, 67.0f, 0.0f, 0.0f}},
        {"larger than the screen",
         {5000.0f, 4000.0f, 900.0f, 800.0f},
         {topMost, topMost, sideMost, sideMost}},
        {"negative", {-10.0f, -1.0f, -5.0f, -7.0f}, {}},
        {"not numbers", {nan, inf, -inf, nan}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        Screen::SetSafeArea(c.given);
        const zx::SafeArea s = Screen::safeArea();
        EXPECT_FLOAT_EQ(s.top, c.kept.top);
        EXPECT_FLOAT_EQ(s.bottom, c.kept.bottom);
        EXPECT_FLOAT_EQ(s.left, c.kept.left);
        EXPECT_FLOAT_EQ(s.right, c.kept.right);
    }
}

// A taller phone sees more of the ground ahead and behind, never a narrower road.
TEST_F(ScreenTest, APlayCameraKeepsItsWidthOnTallerScreens) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject("play");
    auto* camera = o->AddComponent<zx::Camera>();
    camera->fieldOfView = 60.0f;
    camera->keepsWidth = true;
    auto* plain = zx::Scene::Get().CreateObject("plain")->AddComponent<zx::Camera>();
    plain->fieldOfView = 60.0f;
    const float width = camera->ScreenToWorldPoint({768.0f, 512.0f, 10.0f}).x;
    for (int height : {1024, 1366, 1662, 1792}) {
        SCOPED_TRACE(height);
        Screen::SetHeight(height);
        const float centre = static_cast<float>(height) * 0.5f;
        // The right edge at distance 10 lies where it did on the 3:4 screen...
        EXPECT_NEAR(camera->ScreenToWorldPoint({768.0f, centre, 10.0f}).x, width, 1e-3f);
        // ... the top edge further up, by the screen's extra height ...
        const float top = camera->ScreenToWorldPoint({384.0f, static_cast<float>(height), 10.0f}).y;
        EXPECT_NEAR(top / width, static_cast<float>(height) / 768.0f, 1e-3f);
        // ... and a pixel is as large in the world as it was (the craft keeps its size).
        const glm::vec3 p = camera->WorldToScreenPoint({1.0f, 1.0f, 10.0f});
        EXPECT_NEAR(p.x - 384.0f, 768.0f / width * 0.5f, 0.05f);
        EXPECT_NEAR(p.y - centre, 768.0f / width * 0.5f, 0.05f);
        // A camera without the rule keeps its height and loses the sides.
        EXPECT_NEAR(plain->verticalFieldOfView(), 60.0f, 1e-4f);
    }
    EXPECT_GT(camera->verticalFieldOfView(), 60.0f);
    EXPECT_LT(plain->ScreenToWorldPoint({768.0f, 896.0f, 10.0f}).x, width);
}

TEST_F(ScreenTest, TheLetterboxFitsTheScreensShapeWithBarsOnlyBeyondIt) {
    const struct {
        const char* window;
        int height;  // the virtual screen's
        int w, h;
        int x, y, width, height_;
    } cases[] = {
        {"a phone filled", 1662, 1170, 2532, 0, 0, 1170, 2532},
        {"a phone in CSS pixels", 1662, 390, 844, 0, 0, 390, 844},
        {"a tall phone, letterboxed beyond 21:9", 1792, 300, 1000, 0, 150, 300, 700},
        {"landscape: the 3:4 picture between bars", 1024, 1920, 1080, 555, 0, 810, 1080},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        Screen::SetHeight(c.height);
        const zx::Letterbox box = zx::Letterbox::Fit(c.w, c.h);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height_);
        // The picture's corners are the virtual screen's.
        const glm::vec2 topLeft = box.WindowToVirtual(
            {static_cast<float>(box.x), static_cast<float>(c.h - box.y - box.height)}, c.h);
        EXPECT_NEAR(topLeft.x, 0.0f, 0.01f);
        EXPECT_NEAR(topLeft.y, static_cast<float>(c.height), 0.5f);
    }
}

}  // namespace
