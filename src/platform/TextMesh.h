#pragma once
// Text in the world (menus, popups, the HUD): UTF-8 with line breaks, drawn
// in the game's font. One pixel of the font is `characterSize` world units,
// so under the menu camera (100 virtual pixels a unit) a characterSize of
// 0.01 draws the font at its pixel size.

#include <string>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/TextLayout.h"

namespace zx {

class TextMesh : public Component {
public:
    size_t renderSlot = 0;  ///< its place in RenderList<TextMesh>, kept by the list
    TextMesh();
    ~TextMesh() override;

    std::string text;
    int fontSize = 32;
    float characterSize = 0.01f;
    float lineSpacing = 1.0f;
    TextAlignment alignment = TextAlignment::Left;
    TextAnchor anchor = TextAnchor::UpperLeft;
    glm::vec4 color{1.0f};
    /// Widest the block may be, in local world units; a longer text is drawn
    /// smaller until it fits (around its anchor). 0: no limit.
    float maxWidth = 0.0f;
    /// A rim drawn around every glyph, `outlineWidth` font pixels wide, so the text
    /// reads over any background; it fades with the text's own alpha. A clear
    /// colour or a width of 0 draws none.
    glm::vec4 outlineColor{0.0f};
    float outlineWidth = 0.0f;

    /// The character size the text is drawn with: `characterSize`, shrunk to keep
    /// the block within `maxWidth`.
    float EffectiveCharacterSize() const;
    /// The layout of the current text in font pixels (rebuilt only when something changed).
    const TextLayout& layout() const;
    /// The block's size in local world units, as drawn (after any shrinking).
    glm::vec2 size() const;

private:
    mutable TextLayout layout_;
    mutable std::string laidText_;
    mutable int laidFontSize_ = -1;
    mutable float laidSpacing_ = 0.0f;
    mutable TextAlignment laidAlignment_ = TextAlignment::Left;
    mutable TextAnchor laidAnchor_ = TextAnchor::UpperLeft;
    mutable uint32_t laidAtlas_ = 0;
};

}  // namespace zx
