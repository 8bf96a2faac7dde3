// The window's start on a real X display (Xvfb): the frames behind the load steps
// that the window never shows are gone through without their pixels, yet one a
// screenshot asks for is drawn in full, and what the window shows is the frame
// an offscreen run draws.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestSupport.h"
#include "scenario/ProcessRunner.h"

namespace {

size_t DifferingPixels(const zx::Image& a, const zx::Image& b) {
    if (a.width != b.width || a.height != b.height) {
        return static_cast<size_t>(-1);
    }
    size_t differing = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        differing += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
                     a.rgba[i + 2] != b.rgba[i + 2];
    }
    return differing;
}

TEST(WindowStart, AFrameBehindTheLoadStepsIsDrawnInFullWhenAScreenshotWantsIt) {
    zxtest::TempDir dir;
    // Frame 1 is shown; frames 2 .. 11 run unpaced behind the standing splash and are
    // not shown, so the window would draw none of their pixels; frame 20 is a fade's.
    const std::vector<std::string> shots = {"--frames",     "20",
                                            "--screenshot", "1:" + dir.file("w1.png"),
                                            "--screenshot", "6:" + dir.file("w6.png"),
                                            "--screenshot", "20:" + dir.file("w20.png")};
    std::vector<std::string> argv = {
        "xvfb-run",      "-a", "-s", "-screen 0 768x1024x24", ZX_TEST_ZANTORIX, "--save-dir",
        dir.file("save")};
    argv.insert(argv.end(), shots.begin(), shots.end());
    zxtest::ChildEnv env;
    env.set = {{"XDG_CACHE_HOME", dir.file("cache")},
               {"XDG_CONFIG_HOME", dir.file("config")},
               {"XDG_DATA_HOME", dir.file("data")}};
    const zxtest::ProcessResult window = zxtest::RunProcess(argv, env);
    if (window.status == 127 || zxtest::NoGlContext(window)) {
        GTEST_SKIP() << "no X server (xvfb-run) or no OpenGL ES here: " << window.output;
    }
    ASSERT_EQ(window.status, 0) << window.output;
    zxtest::TempDir off;
    const zxtest::ProcessResult offscreen = zxtest::RunGameIn(
        off, {"--offscreen", "--frames", "6", "--screenshot", "6:" + off.file("o6.png")});
    ASSERT_EQ(offscreen.status, 0) << offscreen.output;

    zx::Image w1, w6, w20, o6;
    std::string error;
    ASSERT_TRUE(zx::Image::Load(dir.file("w1.png"), w1, &error)) << error;
    ASSERT_TRUE(zx::Image::Load(dir.file("w6.png"), w6, &error)) << error;
    ASSERT_TRUE(zx::Image::Load(dir.file("w20.png"), w20, &error)) << error;
    ASSERT_TRUE(zx::Image::Load(off.file("o6.png"), o6, &error)) << error;
    EXPECT_EQ(DifferingPixels(w6, o6), 0u) << "the window's frame 6 is the offscreen one";
    EXPECT_EQ(DifferingPixels(w1, w6), 0u) << "the splash stands still behind the load steps";
    EXPECT_GT(DifferingPixels(w6, w20), 1000u) << "the title has begun to fade";
}

}  // namespace
