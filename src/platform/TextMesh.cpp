/*
 * Keeps a text's layout cached and derives its drawn size from it. Each object enters itself in
 * the render list on construction and leaves it on destruction.
 */
#include "platform/TextMesh.h"

#include "platform/Font.h"
#include "platform/RenderList.h"

namespace zx {

TextMesh::TextMesh() {
    RenderList<TextMesh>::Add(this);
}

TextMesh::~TextMesh() {
    RenderList<TextMesh>::Remove(this);
}

const TextLayout& TextMesh::layout() const {
    Font& font = Font::Default();
    // The fields are public, so changes are found by comparing them with the values last laid out.
    // A new atlas generation also counts, because it outdates the atlas coordinates.
    if (laidText_ != text || laidFontSize_ != fontSize || laidSpacing_ != lineSpacing ||
        laidAlignment_ != alignment || laidAnchor_ != anchor ||
        laidAtlas_ != font.atlasGeneration()) {
        layout_ =
            LayoutText(font, text, static_cast<float>(fontSize), alignment, anchor, lineSpacing);
        laidText_ = text;
        laidFontSize_ = fontSize;
        laidSpacing_ = lineSpacing;
        laidAlignment_ = alignment;
        laidAnchor_ = anchor;
        // Laying out may have grown the atlas; read the generation afterwards.
        laidAtlas_ = font.atlasGeneration();
    }
    return layout_;
}

float TextMesh::EffectiveCharacterSize() const {
    if (maxWidth <= 0.0f) {
        return characterSize;
    }
    // 4 units of text with a maxWidth of 3 turn 0.01 into 0.0075.
    const float width = layout().size.x * characterSize;
    return width > maxWidth ? characterSize * (maxWidth / width) : characterSize;
}

glm::vec2 TextMesh::size() const {
    return layout().size * EffectiveCharacterSize();
}

}  // namespace zx
