/*
 * Follows text from UTF-8 bytes to placed glyphs: decoding, then line breaks, alignment and
 * anchoring in LayoutText, then the size that a TextMesh derives from such a layout. The layout
 * tests share the default font and mostly compare one layout with another, so they do not depend
 * on the exact glyph widths of the font in use. The last two tests cover where fonts come from:
 * the built-in fallback when no file can be used, and the order of the search paths. The path test
 * changes the process-wide resource root and must put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "platform/Font.h"
#include "platform/Resources.h"
#include "platform/TextLayout.h"
#include "platform/TextMesh.h"

namespace {

// Each byte that cannot be part of a valid sequence gives one U+FFFD, and decoding goes on with
// the next byte. For a valid one, E2 82 AC carries the bits 2, 0x02 and 0x2C, and 0x2000 + 0x80 +
// 0x2C is 0x20AC. The literal with C0 AF is split before "b" because b is a hex digit and would
// otherwise be read as part of the escape.
TEST(Utf8, DecodesValidTextAndReplacesBrokenSequences) {
    struct Case {
        std::string text;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"Az", {'A', 'z'}},
        {"\xD0\x96", {0x416}},            // Cyrillic Zhe
        {"\xE2\x82\xAC", {0x20AC}},       // euro sign
        {"\xF0\x9F\x9A\x80", {0x1F680}},  // four bytes
        {"a\xC0\xAF"
         "b",
         {'a', 0xFFFD, 0xFFFD, 'b'}},                // overlong: each byte replaced
        {"\xE2\x82", {0xFFFD, 0xFFFD}},              // cut short at the end
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate half
        {"\xFF"
         "x",
         {0xFFFD, 'x'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zx::DecodeUtf8(c.text), c.expected) << c.text;
    }
}

class TextLayoutTest : public zxtest::SceneTest {
protected:
    // A reference to the very font that Default() returns. The TextMesh test computes its expected
    // height from this font, so both must use the same one.
    zx::Font& font = zx::Font::Default();
};

TEST_F(TextLayoutTest, LineBreaksMakeLinesOfTheirOwnWidth) {
    // The yardstick for the layout below: the width of "WWWW" and the height of a single line.
    zx::TextLayout one =
        zx::LayoutText(font, "WWWW", 32, zx::TextAlignment::Left, zx::TextAnchor::UpperLeft);
    // Uses both kinds of break. A "\r\n" must count as one, or there would be four lines instead
    // of three.
    zx::TextLayout two = zx::LayoutText(font, "WWWW\nii\r\nWW", 32, zx::TextAlignment::Left,
                                        zx::TextAnchor::UpperLeft);
    ASSERT_EQ(two.lineWidths.size(), 3u);
    EXPECT_FLOAT_EQ(two.lineWidths[0], one.lineWidths[0]);
    EXPECT_LT(two.lineWidths[1], two.lineWidths[2]);
    EXPECT_FLOAT_EQ(two.size.x, one.size.x);
    EXPECT_FLOAT_EQ(two.size.y, 3.0f * one.size.y);
    // Every glyph of a later line sits lower than every glyph of an earlier one.
    for (const zx::LaidGlyph& a : two.glyphs) {
        for (const zx::LaidGlyph& b : two.glyphs) {
            // Here y grows upwards, so a later line has smaller values. The one unit of slack
            // allows glyph boxes of neighbouring lines to touch or overlap slightly.
            if (a.line < b.line) {
                EXPECT_GT(a.min.y, b.max.y - 1.0f);
            }
        }
    }
    // A trailing break adds an empty line.
    EXPECT_EQ(zx::LayoutText(font, "A\n", 32, zx::TextAlignment::Left, zx::TextAnchor::UpperLeft)
                  .lineWidths.size(),
              2u);
}

TEST_F(TextLayoutTest, WidthScalesWithTheFontSize) {
    float w20 = zx::LayoutText(font, "Hoarded 12,345", 20, zx::TextAlignment::Left,
                               zx::TextAnchor::UpperLeft)
                    .size.x;
    float w40 = zx::LayoutText(font, "Hoarded 12,345", 40, zx::TextAlignment::Left,
                               zx::TextAnchor::UpperLeft)
                    .size.x;
    // Rules out an empty layout, whose zero width would pass the doubling check as well.
    EXPECT_GT(w20, 20.0f);
    EXPECT_NEAR(w40, 2.0f * w20, 0.01f * w40);
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLineWithinTheBlock) {
    const char* text = "WWWWWW\nii";
    struct Case {
        zx::TextAlignment alignment;
        float expectedStart;  // of the short line, as a part of the free space
    } cases[] = {{zx::TextAlignment::Left, 0.0f},
                 {zx::TextAlignment::Center, 0.5f},
                 {zx::TextAlignment::Right, 1.0f}};
    for (const Case& c : cases) {
        zx::TextLayout l = zx::LayoutText(font, text, 32, c.alignment, zx::TextAnchor::UpperLeft);
        // The widest line fills the block and starts at 0 under every alignment, so only the short
        // line can move. Centred, it starts at half of the free space.
        float free = l.lineWidths[0] - l.lineWidths[1];
        // Without free space all three alignments would put the line at 0 and the test would prove
        // nothing.
        ASSERT_GT(free, 0.0f);
        EXPECT_NEAR(l.lineStarts[0], 0.0f, 1e-3f);
        EXPECT_NEAR(l.lineStarts[1], c.expectedStart * free, 1e-3f);
    }
}

TEST_F(TextLayoutTest, AnchorPutsThatPointOfTheBlockAtTheOrigin) {
    struct Case {
        zx::TextAnchor anchor;
        float fx, fy;  // where the origin lies in the block, 0..1 from the bottom left
    } cases[] = {
        {zx::TextAnchor::UpperLeft, 0.0f, 1.0f},   {zx::TextAnchor::MiddleCenter, 0.5f, 0.5f},
        {zx::TextAnchor::LowerRight, 1.0f, 0.0f},  {zx::TextAnchor::UpperCenter, 0.5f, 1.0f},
        {zx::TextAnchor::MiddleRight, 1.0f, 0.5f}, {zx::TextAnchor::LowerLeft, 0.0f, 0.0f}};
    // With the origin at the fraction (fx, fy) of the block, its lower left corner lies at minus
    // that fraction of the size. MiddleRight, with (1, 0.5), puts it at (-width, -height / 2).
    for (const Case& c : cases) {
        zx::TextLayout l =
            zx::LayoutText(font, "Go\nFurther", 26, zx::AlignmentOf(c.anchor), c.anchor);
        EXPECT_NEAR(l.blockMin.x, -c.fx * l.size.x, 1e-3f);
        EXPECT_NEAR(l.blockMin.y, -c.fy * l.size.y, 1e-3f);
        // The glyphs stay within the block, give or take the font's overhangs.
        for (const zx::LaidGlyph& g : l.glyphs) {
            EXPECT_GE(g.min.x, l.blockMin.x - 4.0f);
            EXPECT_LE(g.max.x, l.blockMin.x + l.size.x + 4.0f);
            EXPECT_GE(g.min.y, l.blockMin.y - 4.0f);
            EXPECT_LE(g.max.y, l.blockMin.y + l.size.y + 4.0f);
        }
    }
}

TEST_F(TextLayoutTest, CyrillicAndLatinGlyphsHaveInkAndSpacesDoNot) {
    zx::TextLayout l =
        zx::LayoutText(font, "Жё ß", 32, zx::TextAlignment::Left, zx::TextAnchor::UpperLeft);
    EXPECT_EQ(l.glyphs.size(), 3u);  // the space advances without a quad
    for (const zx::LaidGlyph& g : l.glyphs) {
        // A visible glyph needs an extent in the layout and also in the font's texture; either one
        // alone would draw nothing useful.
        EXPECT_GT(g.max.x - g.min.x, 2.0f);
        EXPECT_GT(g.uvMax.x, g.uvMin.x);
    }
}

TEST_F(TextLayoutTest, TextMeshRelaysOutOnlyWhenItChanges) {
    auto* t = zx::Scene::Get().CreateObject("Label")->AddComponent<zx::TextMesh>();
    t->text = "AB";
    t->characterSize = 0.01f;
    t->fontSize = 40;
    glm::vec2 size = t->size();
    // The font's line height is measured at its bake size. It is scaled to 40 by 40 / bakeSize and
    // then to world units by the character size of 0.01.
    EXPECT_NEAR(size.y, font.lineHeight() * 40.0f / font.bakeSize() * 0.01f, 1e-5f);
    // The text and sizes are plain fields, so no setter can announce a change. The next call of
    // size() has to notice it and must not return the old measure.
    t->text = "AB\nAB";
    EXPECT_NEAR(t->size().y, 2.0f * size.y, 1e-5f);
    t->fontSize = 20;
    EXPECT_NEAR(t->size().x, 0.5f * size.x, 0.02f * size.x);
}

TEST_F(TextLayoutTest, ATextLongerThanItsWidestShrinksToFitAndAShortOneKeepsItsSize) {
    auto* t = zx::Scene::Get().CreateObject("Amount")->AddComponent<zx::TextMesh>();
    t->fontSize = 40;
    t->characterSize = 0.01f;
    t->text = "9,223,372,036,854,775,807K";
    // Measured before maxWidth is set, since size() reports the shrunken width afterwards.
    const float natural = t->size().x;
    ASSERT_GT(natural, 2.0f);
    t->maxWidth = 2.0f;
    EXPECT_NEAR(t->size().x, 2.0f, 1e-4f);
    // The character size shrinks by maxWidth / natural. A text 4 units wide would be drawn at 0.01
    // * 2 / 4 = 0.005.
    EXPECT_NEAR(t->EffectiveCharacterSize(), 0.01f * 2.0f / natural, 1e-7f);
    // Short enough already, or no limit: drawn at its own size.
    t->text = "5K";
    // The limit is still 2 here. The factor found for the long text must not stick to the short
    // one.
    EXPECT_FLOAT_EQ(t->EffectiveCharacterSize(), 0.01f);
    t->text = "9,223,372,036,854,775,807K";
    // Zero means no limit, not a width of nothing.
    t->maxWidth = 0.0f;
    EXPECT_FLOAT_EQ(t->EffectiveCharacterSize(), 0.01f);
    EXPECT_FLOAT_EQ(t->size().x, natural);
}

TEST_F(TextLayoutTest, MissingFontFallsBackToTheBlockFontWithOneWarning) {
    zxtest::TempDir dir;
    std::string garbage = dir.file("broken.ttf");
    {
        std::ofstream out(garbage, std::ios::binary);
        // A file that can be opened but is no font. Together with the missing path it covers both
        // ways a candidate can fail.
        out << std::string(4096, '\x7f');
    }
    zx::Log::ResetCounts();
    std::unique_ptr<zx::Font> f = zx::Font::Load({dir.file("none.ttf"), garbage});
    EXPECT_TRUE(f->isFallback());
    EXPECT_TRUE(zx::Log::CapturedContains("fonts-dejavu-core"));
    // The count is taken after loading, so the comparison at the end sees only what laying out
    // might add, including for the Cyrillic line.
    int64_t warnings = zx::Log::WarningCount();
    EXPECT_GE(warnings, 1);
    zx::TextLayout l = zx::LayoutText(*f, "Score 42\nПривет", 32, zx::TextAlignment::Center,
                                      zx::TextAnchor::MiddleCenter);
    EXPECT_EQ(l.lineWidths.size(), 2u);
    EXPECT_GT(l.lineWidths[0], 0.0f);
    EXPECT_FALSE(l.glyphs.empty());
    EXPECT_EQ(zx::Log::WarningCount(), warnings);  // laying out says nothing more
}

TEST(FontPaths, TheAssetFoldersFontComesBeforeTheSystemsAndOnlyWhenItIsThere) {
    zxtest::TempDir dir;
    const std::string oldRoot = zx::Resources::Root();
    zx::Resources::SetRoot(dir.path().string());
    const std::vector<std::string> without = zx::Font::StandardPaths();
    std::filesystem::create_directories(dir.path() / "Fonts");
    // The content is no real font. StandardPaths goes by the file being there and does not open it
    // as a font.
    std::ofstream(dir.file("Fonts/DejaVuSans-Bold.ttf")) << "a font";
    const std::vector<std::string> with = zx::Font::StandardPaths();
    // Put back before the first ASSERT, which could leave the test early.
    zx::Resources::SetRoot(oldRoot);
    ASSERT_FALSE(without.empty());
    EXPECT_EQ(without.front(), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    ASSERT_EQ(with.size(), without.size() + 1);
    // Compared as paths and not as strings, so a doubled separator makes no difference.
    EXPECT_EQ(std::filesystem::path(with.front()),
              std::filesystem::path(dir.file("Fonts/DejaVuSans-Bold.ttf")));
    EXPECT_EQ(std::vector<std::string>(with.begin() + 1, with.end()), without);
}

}  // namespace
