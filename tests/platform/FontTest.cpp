// The font atlas with and without pixels: a process that never draws lays its
// texts out exactly as one that does.

#include <gtest/gtest.h>

#include <string>

#include "platform/Font.h"

namespace {

TEST(Font, AnAtlasWithoutPixelsPlacesEveryGlyphWhereOneWithPixelsDoes) {
    const std::unique_ptr<zx::Font> drawn = zx::Font::Load(zx::Font::StandardPaths());
    zx::Font::SetAtlasPixels(false);
    const std::unique_ptr<zx::Font> laidOut = zx::Font::Load(zx::Font::StandardPaths());
    zx::Font::SetAtlasPixels(true);
    ASSERT_EQ(drawn->isFallback(), laidOut->isFallback());
    // Enough glyphs, and large enough a box for the missing one, to grow the atlas.
    std::u32string text = U"Leave Zantorix? 0123456789 €ÄÖÜß ☃";
    for (char32_t c = 0x400; c < 0x500; ++c) {
        text += c;
    }
    for (char32_t c : text) {
        const zx::Glyph& a = drawn->GetGlyph(c);
        const zx::Glyph& b = laidOut->GetGlyph(c);
        ASSERT_EQ(a.min, b.min) << static_cast<uint32_t>(c);
        ASSERT_EQ(a.max, b.max) << static_cast<uint32_t>(c);
        ASSERT_EQ(a.atlasPos, b.atlasPos) << static_cast<uint32_t>(c);
        ASSERT_EQ(a.atlasSize, b.atlasSize) << static_cast<uint32_t>(c);
        ASSERT_EQ(a.advance, b.advance) << static_cast<uint32_t>(c);
    }
    EXPECT_GT(drawn->atlasGeneration(), 0u) << "the atlas grew on the way";
    EXPECT_EQ(drawn->atlasGeneration(), laidOut->atlasGeneration());
    EXPECT_EQ(drawn->atlas()->height(), laidOut->atlas()->height());
    EXPECT_TRUE(drawn->atlas()->holdsPixels());
    EXPECT_FALSE(laidOut->atlas()->holdsPixels()) << "nothing rasterised, nothing held";
}

}  // namespace
