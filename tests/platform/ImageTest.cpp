/*
 * Checks that pictures survive being written and read, and that bad paths and bad bytes give a
 * false result with a telling message instead of a crash. The PNG tests write into temporary
 * folders. The damaged JPEGs are partly made here, by encoding a small picture and spoiling its
 * bytes, and partly read from the stored fuzzing inputs, and all go through the same Decode call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestSupport.h"
#include "platform/Image.h"

namespace {

TEST(Image, PngRoundTripKeepsEveryPixel) {
    zxtest::TempDir dir;
    zx::Image img;
    img.width = 3;
    img.height = 2;
    // Six pixels of four bytes. The last two are half and fully transparent: their colours must
    // come back unchanged too, so the writer may neither multiply them by alpha nor clear them.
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
    // The system's own reason has to be passed on along with the path.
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
    // No data at all is an allowed call and must fail without the pointer being read.
    EXPECT_FALSE(zx::Image::Decode(nullptr, 0, out, &error));
    // The first bytes of a real PNG only.
    const uint8_t head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H'};
    // Fourteen bytes: the signature, a chunk length and half of the chunk's name. The format is
    // recognised, but the data stops inside the first header.
    EXPECT_FALSE(zx::Image::Decode(head, sizeof(head), out, &error));
}

/// The bytes without their last `drop`.
std::vector<uint8_t> CutShort(std::vector<uint8_t> bytes, size_t drop) {
    bytes.resize(bytes.size() - drop);
    return bytes;
}

// A file that cannot be opened gives an empty vector and no error, which is why the JPEG test
// first asserts that each case has bytes.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// JPEG files that once made a decoder that trusts their tables write past
// them, read memory no scan wrote or shift by more bits than it holds: each
// is refused with what is wrong, and sound ones still decode.
TEST(Image, DamagedJpegsAreRefusedWithWhatIsWrong) {
    zx::Image small;
    small.width = small.height = 8;
    small.rgba.assign(8 * 8 * 4, 120);
    std::vector<uint8_t> manySymbols = small.EncodeJpeg();
    // The margin of 20 keeps the writes at i + 19 and i + 20 inside the data, and adding it on the
    // left avoids an unsigned wrap for a short file.
    for (size_t i = 0; i + 20 < manySymbols.size(); ++i) {
        if (manySymbols[i] == 0xFF && manySymbols[i + 1] == 0xC4) {
            // After the marker come two bytes of length and one naming the table, so the counts
            // for code lengths 1 to 16 start at i + 5. Offsets 14 and 15 are the lengths 15 and
            // 16, and 255 + 255 makes 510 before the others are added.
            manySymbols[i + 5 + 14] = 255;  // codes of 15 and 16 bits: over 510 symbols
            manySymbols[i + 5 + 15] = 255;
            break;
        }
    }
    const std::filesystem::path fuzz = std::filesystem::path(ZX_TEST_SOURCE_DIR) / "fuzz";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;  // nothing: it decodes
        // The expected width of a picture that decodes; the refused cases leave it at 0 and it is
        // not looked at.
        int side;
    };
    const Case cases[] = {
        {"a sound baseline JPEG", small.EncodeJpeg(), nullptr, 8},
        {"a sound progressive JPEG", ReadBytes(fuzz / "corpus/fuzz_image/progressive.jpg"), nullptr,
         8},
        {"a Huffman table of over 510 symbols", manySymbols, "Bogus Huffman table", 0},
        {"a scan on tables never defined",
         ReadBytes(fuzz / "regressions/fuzz_image/jpeg-scan-with-undefined-huffman-table"),
         "was not defined", 0},
        {"a refinement before any first scan",
         ReadBytes(fuzz / "regressions/fuzz_image/jpeg-refinement-before-first-scan"),
         "Invalid progressive parameters", 0},
        {"a Huffman code longer than the bits left",
         ReadBytes(fuzz / "regressions/fuzz_image/jpeg-huffman-code-longer-than-the-bits-left"),
         "JPEG", 0},
        {"a sound JPEG cut short", CutShort(small.EncodeJpeg(), 4), "a damaged JPEG file", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        zx::Image out;
        std::string error;
        const bool decoded = zx::Image::Decode(c.bytes.data(), c.bytes.size(), out, &error, 2048);
        if (c.says == nullptr) {
            EXPECT_TRUE(decoded) << error;
            EXPECT_EQ(out.width, c.side);
        } else {
            EXPECT_FALSE(decoded);
            // A part of the message is enough, so its wording around that part may change.
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
    }
}

TEST(Image, APictureLargerThanTheLimitIsRefusedFromItsHeader) {
    zx::Image wide;
    wide.width = 300;
    wide.height = 2;
    wide.rgba.assign(300 * 2 * 4, 7);
    const std::vector<uint8_t> jpeg = wide.EncodeJpeg();
    zx::Image out;
    std::string error;
    // The limit holds for each side by itself: 300 is over 299 although the picture is just 2
    // high.
    EXPECT_FALSE(zx::Image::Decode(jpeg.data(), jpeg.size(), out, &error, 299));
    EXPECT_NE(error.find("300 x 2 pixels, more than 299 x 299"), std::string::npos) << error;
    EXPECT_TRUE(out.rgba.empty());
    // The limit itself is still allowed, so a side of exactly 300 passes.
    EXPECT_TRUE(zx::Image::Decode(jpeg.data(), jpeg.size(), out, &error, 300)) << error;
}

}  // namespace
