#pragma once
// Lays out UTF-8 text in a font: lines split at "\n", each line aligned left,
// centred or right within the block, the block placed by an anchor around
// the origin. Units are pixels of the font at the given size, y up.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace zx {

class Font;

enum class TextAlignment { Left, Center, Right };

/// Which point of the text block sits at the origin.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct LaidGlyph {
    glm::vec2 min{0.0f};    ///< bottom-left corner of the quad
    glm::vec2 max{0.0f};    ///< top-right corner
    glm::vec2 uvMin{0.0f};  ///< atlas coordinates of the top-left corner
    glm::vec2 uvMax{0.0f};  ///< and of the bottom-right one
    int line = 0;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<float> lineWidths;  ///< advance width of each line
    std::vector<float> lineStarts;  ///< x where each line's pen starts
    glm::vec2 size{0.0f};           ///< the block: widest line by all lines' height
    glm::vec2 blockMin{0.0f};       ///< bottom-left corner of the block
    float lineHeight = 0.0f;
};

/// Decodes UTF-8; a malformed sequence becomes U+FFFD and decoding goes on after it.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

TextLayout LayoutText(Font& font, std::string_view text, float fontSize, TextAlignment alignment,
                      TextAnchor anchor, float lineSpacing = 1.0f);

/// The alignment a GUI anchor implies (its horizontal part).
TextAlignment AlignmentOf(TextAnchor anchor);

}  // namespace zx
