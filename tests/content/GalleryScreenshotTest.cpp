// Runs the game's model gallery offscreen and looks at the saucer scene.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "TestSupport.h"
#include "platform/Image.h"

namespace {

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun RunGallery(const zxtest::TempDir& dir, const std::string& scene, const std::string& shot) {
    // The GL driver's own allocations outlive the process; they are not the game's leaks.
    std::string cmd =
        "env ZX_TEST_SCENE='" + scene + "' ASAN_OPTIONS=detect_leaks=0 XDG_CACHE_HOME='" +
        dir.file("cache") + "' XDG_CONFIG_HOME='" + dir.file("config") + "' XDG_DATA_HOME='" +
        dir.file("data") + "' '" ZX_TEST_ZANTORIX "' --save-dir '" + dir.file("save") +
        "' --offscreen --test-scene --frames 8 --screenshot 6:" + shot + " 2>&1";
    GameRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        run.output += buffer.data();
    }
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

glm::ivec3 Pixel(const zx::Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

TEST(ModelGallery, SaucerSceneShowsTheHullAndTheGreenBeamBelowIt) {
    zxtest::TempDir dir;
    const std::string shot = dir.file("saucer.png");
    GameRun run = RunGallery(dir, "saucer", shot);
    if (run.status == 2 && run.output.find("OpenGL ES") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL ES context on this machine: " << run.output;
    }
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Model gallery \"saucer\" is up."), std::string::npos);
    zx::Image img;
    std::string error;
    ASSERT_TRUE(zx::Image::Load(shot, img, &error)) << error;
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
    GameRun run = RunGallery(dir, "nonsense", dir.file("x.png"));
    if (run.status == 2 && run.output.find("OpenGL ES") != std::string::npos) {
        GTEST_SKIP() << "no OpenGL ES context on this machine: " << run.output;
    }
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("WARNING: unknown ZX_TEST_SCENE \"nonsense\""), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Test scene: saucer, field, sprites"), std::string::npos)
        << run.output;
}

}  // namespace
