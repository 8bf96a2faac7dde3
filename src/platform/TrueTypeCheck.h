#pragma once
// The check a font file passes before stb_truetype sees it.
//
// stb_truetype trusts every offset and count in a font: a damaged file makes
// it read past the end of the bytes or recurse for ever. The game reads its
// font from the asset folder or the system, so a damaged file is possible and
// must never crash the game. This check walks the same structures that the
// calls the game makes will walk (stb_truetype 1.26: the table directory;
// head, hhea, maxp, hmtx, loca; the character map stb picks; kern and GPOS
// kerning; every glyph's outline, composite glyphs included) and passes only
// a font in which each of those reads stays inside its table and every
// outline ends. It refuses, rather than repairs: the game then takes the next
// font it knows of, or its built-in block font.
//
// After the check, the callers still keep one rule: a glyph index that a
// character map gives is used only when it is below the font's glyph count
// (GlyphCount), since stb_truetype does not check it.

#include <cstdint>
#include <span>
#include <string>

namespace zx {

class TrueTypeCheck {
public:
    TrueTypeCheck() = delete;

    /// Empty when the font is safe for stb_truetype; otherwise what is wrong with it.
    static std::string Problem(std::span<const uint8_t> font);
    /// The glyph count of a font that passed the check (maxp's numGlyphs).
    static uint32_t GlyphCount(std::span<const uint8_t> font);

    /// Bounds beyond any real font, which keep a hostile one from costing minutes.
    static constexpr int kMaxCompositeDepth = 16;
    static constexpr int kMaxComponents = 64;
    static constexpr int kMaxGlyphVertices = 1 << 16;
};

}  // namespace zx
