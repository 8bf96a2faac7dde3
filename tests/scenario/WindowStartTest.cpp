// The window's start on a real X display (Xvfb): a frame a screenshot asks for is
// drawn in full, whatever the window would have skipped of its pixels.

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

/// Pixels that differ from the top left corner's: a picture with something on it.
size_t DrawnPixels(const zx::Image& image) {
    size_t drawn = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        drawn += image.rgba[i] != image.rgba[0] || image.rgba[i + 1] != image.rgba[1] ||
                 image.rgba[i + 2] != image.rgba[2];
    }
    return drawn;
}

TEST(WindowStart, AFrameBehindTheLoadStepsIsDrawnInFullWhenAScreenshotWantsIt) {
    zxtest::TempDir dir;
    // Frame 1 is shown; the splash fades while the load steps run, by the wall clock's
    // time in a window; frame 20 is further on.
    const std::vector<std::string> shots = {"--frames",     "20",
                                            "--screenshot", "1:" + dir.file("w1.png"),
                                            "--screenshot", "3:" + dir.file("w3.png"),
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
        off, {"--offscreen", "--frames", "3", "--screenshot", "3:" + off.file("o3.png")});
    ASSERT_EQ(offscreen.status, 0) << offscreen.output;

    zx::Image w1, w3, w20, o3;
    std::string error;
    ASSERT_TRUE(zx::Image::Load(dir.file("w1.png"), w1, &error)) << error;
    ASSERT_TRUE(zx::Image::Load(dir.file("w3.png"), w3, &error)) << error;
    ASSERT_TRUE(zx::Image::Load(dir.file("w20.png"), w20, &error)) << error;
    ASSERT_TRUE(zx::Image::Load(off.file("o3.png"), o3, &error)) << error;
    // Frame 3 is a picture of its own, drawn in full: something is on it, as an
    // offscreen frame 3 has, and it is not frame 1's left standing (the fade has moved).
    ASSERT_GT(DrawnPixels(o3), 1000u) << "the offscreen splash shows its title";
    EXPECT_GT(DrawnPixels(w3), 1000u) << "the window's frame 3 is drawn";
    EXPECT_GT(DifferingPixels(w1, w3), 1000u) << "frame 3 is drawn anew, not frame 1 again";
    EXPECT_GT(DifferingPixels(w3, w20), 1000u) << "the start has moved on by frame 20";
}

}  // namespace
