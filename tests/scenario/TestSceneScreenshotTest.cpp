// Runs the game's renderer test scene offscreen and looks at its screenshot.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "platform/Image.h"
#include "scenario/ProcessRunner.h"

namespace {

glm::ivec3 Pixel(const zx::Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

TEST(TestScene, OffscreenScreenshotShowsTheSceneAndItsTitle) {
    zxtest::TempDir dir;
    std::string shot = dir.file("scene.png");
    const zxtest::Screenshot run = zxtest::ShootGame(
        dir, {"--offscreen", "--test-scene", "--frames", "30", "--screenshot", "20:" + shot}, shot);
    if (run.noGl) {
        GTEST_SKIP() << "no OpenGL ES context on this machine: " << run.run.output;
    }
    ASSERT_EQ(run.run.status, 0) << run.run.output;
    ASSERT_TRUE(run.loaded) << run.error;
    const zx::Image& img = run.image;
    ASSERT_EQ(img.width, 768);
    ASSERT_EQ(img.height, 1024);

    // Not one flat colour: sky, grass, road, the craft and the interface all differ.
    int changes = 0;
    glm::ivec3 first = Pixel(img, 0, 0);
    for (int y = 0; y < img.height; y += 16) {
        for (int x = 0; x < img.width; x += 16) {
            glm::ivec3 p = Pixel(img, x, y);
            changes +=
                (std::abs(p.x - first.x) + std::abs(p.y - first.y) + std::abs(p.z - first.z)) > 60;
        }
    }
    EXPECT_GT(changes, 500);

    // The title "ZANTORIX" is light text on the dark top panel: the rows around y 80
    // between x 230 and 540 hold many near-white pixels, the panel's corners none.
    auto light = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                glm::ivec3 p = Pixel(img, x, y);
                n += p.x > 200 && p.y > 200 && p.z > 200;
            }
        }
        return n;
    };
    EXPECT_GT(light(230, 55, 540, 105), 2000);
    EXPECT_LT(light(60, 30, 200, 50), 20);
    // The sky above the panel is blue, the field beside the road green.
    glm::ivec3 sky = Pixel(img, 384, 4);
    EXPECT_GT(sky.z, sky.x);
    glm::ivec3 grass = Pixel(img, 40, 600);
    EXPECT_GT(grass.y, grass.x);
    EXPECT_GT(grass.y, grass.z);
}

TEST(TestScene, ScreenshotToAnUnwritablePathFailsTheRunWithAMessage) {
    zxtest::TempDir dir;
    std::string shot = dir.file("missing-folder/scene.png");
    const zxtest::ProcessResult run = zxtest::RunGameIn(
        dir, {"--offscreen", "--test-scene", "--frames", "3", "--screenshot", "2:" + shot});
    if (zxtest::NoGlContext(run)) {
        GTEST_SKIP() << "no OpenGL ES context on this machine: " << run.output;
    }
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("screenshot not written"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(shot), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(TestScene, WithoutADisplayTheGameSuggestsHeadlessOrOffscreen) {
    zxtest::TempDir dir;
    const zxtest::ProcessResult run =
        zxtest::RunGameIn(dir, {"--test-scene", "--frames", "1"},
                          {{}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--offscreen"), std::string::npos) << run.output;
}

}  // namespace
