/*
 * Turns UTF-8 text into positioned glyph quads. The text is decoded to code points, a first pass
 * places them along their lines with the pen, and the finished line widths then give the block
 * size, the anchor offset and each line's start. A last pass combines these into corners and atlas
 * coordinates.
 */
#include "platform/TextLayout.h"

#include <algorithm>

#include "platform/Font.h"

namespace zx {

// The lead byte tells how many continuation bytes follow, and each adds six bits. For C3 A9 the
// lead leaves 3, and 3 * 64 + 41 = 233, which is U+00E9.
std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte without a lead, or a byte from F8 up, cannot start a sequence.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the text, so a sequence cut off at the end
        // fails without reading past it.
        bool ok = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point for each length, which refuses overlong forms: C0 80 decodes to
        // 0, below 0x80.
        static constexpr uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Skips just the lead byte, so a valid character right behind is kept: E2 82 41 gives
            // two U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

TextAlignment AlignmentOf(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TextAlignment::Left;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TextAlignment::Center;
        default:
            return TextAlignment::Right;
    }
}

TextLayout LayoutText(Font& font, std::string_view text, float fontSize, TextAlignment alignment,
                      TextAnchor anchor, float lineSpacing) {
    TextLayout layout;
    // Font metrics are in pixels at the bake size; a font baked at 64 and asked for at 32 scales
    // by 0.5.
    const float scale = fontSize / font.bakeSize();
    layout.lineHeight = font.lineHeight() * scale * lineSpacing;

    // First pass: glyphs on their lines with the pen starting at 0, baseline at 0.
    struct Pending {
        const Glyph* glyph;
        float penX;
        int line;
    };
    std::vector<Pending> pending;
    std::vector<uint32_t> cps = DecodeUtf8(text);
    // There is at least one line, so empty text gets width 0 and one line's height, and
    // max_element below has an element to find.
    layout.lineWidths.push_back(0.0f);
    float pen = 0.0f;
    uint32_t previous = 0;
    for (uint32_t cp : cps) {
        // Dropped without touching the pen, so "\r\n" counts as one break.
        if (cp == '\r') {
            continue;
        }
        if (cp == '\n') {
            layout.lineWidths.back() = pen;
            layout.lineWidths.push_back(0.0f);
            pen = 0.0f;
            // 0 means no left neighbour, so kerning does not reach across a line break.
            previous = 0;
            continue;
        }
        if (previous != 0) {
            pen += font.Kerning(previous, cp) * scale;
        }
        // The address is kept until the last pass, so glyphs must stay in place while later ones
        // are fetched.
        const Glyph& g = font.GetGlyph(cp);
        pending.push_back({&g, pen, static_cast<int>(layout.lineWidths.size()) - 1});
        pen += g.advance * scale;
        previous = cp;
    }
    layout.lineWidths.back() = pen;

    const int lines = static_cast<int>(layout.lineWidths.size());
    const float width = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
    const float height = layout.lineHeight * static_cast<float>(lines);
    layout.size = {width, height};

    // The block's top-left corner relative to the anchor point.
    float left = 0.0f;
    // With y up, `top` is the distance from the anchor up to the block's upper edge: a middle
    // anchor on a height of 100 gives 50, and the lower edge lies at -50.
    float top = 0.0f;
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            left = 0.0f;
            break;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            left = -width * 0.5f;
            break;
        default:
            left = -width;
            break;
    }
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            top = 0.0f;
            break;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            top = height * 0.5f;
            break;
        default:
            top = height;
            break;
    }
    layout.blockMin = {left, top - height};

    for (int line = 0; line < lines; ++line) {
        // Alignment shifts a line inside the block, whatever the anchor: a 60 wide line in a 100
        // wide block moves by 20 when centred and by 40 when aligned right.
        float w = layout.lineWidths[static_cast<size_t>(line)];
        float start = left;
        if (alignment == TextAlignment::Center) {
            start += (width - w) * 0.5f;
        } else if (alignment == TextAlignment::Right) {
            start += width - w;
        }
        layout.lineStarts.push_back(start);
    }

    // Read after the first pass has fetched every glyph, since fetching may grow the atlas and the
    // coordinates must be divided by its final size.
    const auto& atlas = *font.atlas();
    const glm::vec2 atlasSize(static_cast<float>(atlas.width()),
                              static_cast<float>(atlas.height()));
    for (const Pending& p : pending) {
        const Glyph& g = *p.glyph;
        // A glyph without a picture, such as a space, needs no quad; its advance already moved the
        // pen.
        if (g.atlasSize.x <= 0 || g.atlasSize.y <= 0) {
            continue;
        }
        // The first baseline lies one ascent below the top: with top 0, ascent 24 and line height
        // 32, the second line's baseline is at -56.
        float baseline =
            top - font.ascent() * scale - layout.lineHeight * static_cast<float>(p.line);
        float x = layout.lineStarts[static_cast<size_t>(p.line)] + p.penX;
        LaidGlyph out;
        out.min = {x + g.min.x * scale, baseline + g.min.y * scale};
        out.max = {x + g.max.x * scale, baseline + g.max.y * scale};
        out.uvMin = glm::vec2(g.atlasPos) / atlasSize;
        out.uvMax = glm::vec2(g.atlasPos + g.atlasSize) / atlasSize;
        out.line = p.line;
        layout.glyphs.push_back(out);
    }
    return layout;
}

}  // namespace zx
