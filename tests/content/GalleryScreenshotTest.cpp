// Runs the game's model gallery offscreen and looks at the saucer scene.

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "platform/Image.h"
#include "scenario/ProcessRunner.h"

namespace {

zxtest::Screenshot RunGallery(const zxtest::TempDir& dir, const std::string& scene,
                              const std::string& shot) {
    // The GL driver's own allocations outlive the process; they are not the game's leaks.
    return zxtest::ShootGame(
        dir, {"--offscreen", "--test-scene", "--frames", "8", "--screenshot", "6:" + shot}, shot,
        {{{"ZX_TEST_SCENE", scene}, {"ASAN_OPTIONS", "detect_leaks=0"}}, {}});
}

glm::ivec3 Pixel(const zx::Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

TEST(ModelGallery, SaucerSceneShowsTheHullAndTheGreenBeamBelowIt) {
    zxtest::TempDir dir;
    const std::string shot = dir.file("saucer.png");
    const zxtest::Screenshot run = RunGallery(dir, "saucer", shot);
    if (run.noGl) {
        GTEST_SKIP() << "no OpenGL ES context on this machine: " << run.run.output;
    }
    ASSERT_EQ(run.run.status, 0) << run.run.output;
    EXPECT_NE(run.run.output.find("Model gallery \"saucer\" is up."), std::string::npos);
    ASSERT_TRUE(run.loaded) << run.error;
    const zx::Image& img = run.image;
    // The silver hull fills the middle of the upper half: light and nearly grey.
    const glm::ivec3 hull = Pixel(img, 384, 400);
    EXPECT_GT(hull.x, 160);
    EXPECT_GT(hull.z, 160);
    EXPECT_LT(std::abs(hull.x - hull.y), 40);
    // Under the hull the beam tints the tan track green.
    const glm::ivec3 beam = Pixel(img, 384, 600);
    EXPECT_GT(beam.y, beam.x + 30);
}

TEST(ModelGallery, AnUnknownSceneNameFallsBackToTheRendererTestScene) {
    zxtest::TempDir dir;
    const zxtest::ProcessResult run = RunGallery(dir, "nonsense", dir.file("x.png")).run;
    if (zxtest::NoGlContext(run)) {
        GTEST_SKIP() << "no OpenGL ES context on this machine: " << run.output;
    }
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("WARNING: unknown ZX_TEST_SCENE \"nonsense\""), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Test scene: saucer, field, sprites"), std::string::npos)
        << run.output;
}

}  // namespace
