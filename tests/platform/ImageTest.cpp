#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "platform/Image.h"

namespace {

TEST(Image, PngRoundTripKeepsEveryPixel) {
    zxtest::TempDir dir;
    zx::Image img;
    img.width = 3;
    img.height = 2;
    img.rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,  255, 255,
                10,  20, 30, 255, 40, 50,  60, 128, 70, 80, 90,  0};
    std::string error;
    ASSERT_TRUE(img.WritePng(dir.file("a.png"), &error)) << error;
    zx::Image back;
    ASSERT_TRUE(zx::Image::Load(dir.file("a.png"), back, &error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, img.rgba);
}

TEST(Image, UnwritablePathFailsWithTheReasonAndLeavesNothing) {
    zxtest::TempDir dir;
    zx::Image img;
    img.width = img.height = 1;
    img.rgba = {1, 2, 3, 255};
    std::string error;
    std::string path = dir.file("no-such-folder/shot.png");
    EXPECT_FALSE(img.WritePng(path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
    // A folder in the way of the file name.
    EXPECT_FALSE(img.WritePng(dir.path().string(), &error));
    // An empty picture is refused rather than written as a broken file.
    zx::Image empty;
    EXPECT_FALSE(empty.WritePng(dir.file("empty.png"), &error));
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
}

TEST(Image, GarbageAndTruncatedDataDecodeToAnErrorNotACrash) {
    std::vector<uint8_t> junk(100, 0x42);
    zx::Image out;
    std::string error;
    EXPECT_FALSE(zx::Image::Decode(junk.data(), junk.size(), out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(zx::Image::Decode(nullptr, 0, out, &error));
    // The first bytes of a real PNG only.
    const uint8_t head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H'};
    EXPECT_FALSE(zx::Image::Decode(head, sizeof(head), out, &error));
}

}  // namespace
