#pragma once
// The immediate-mode GUI: calls made in OnGUI queue rectangles, pictures and
// labels over the whole screen; the renderer draws them after every camera,
// larger depth first, so a smaller depth ends up on top. Nothing is queued in
// headless runs (there is no renderer to draw it).
//
// Rectangles are virtual-screen pixels with the origin at the top left and y
// down, the way screen layouts are written.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/TextLayout.h"
#include "platform/Texture.h"

namespace zx {

struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class Gui {
public:
    struct Command {
        enum class Kind { Texture, Label };
        Kind kind = Kind::Texture;
        GuiRect rect;
        std::shared_ptr<Texture> texture;
        glm::vec4 color{1.0f};
        int depth = 0;
        std::string text;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
    };

    static void DrawTexture(const GuiRect& rect, std::shared_ptr<Texture> texture,
                            glm::vec4 color = glm::vec4(1.0f), int depth = 0);
    static void DrawRect(const GuiRect& rect, glm::vec4 color, int depth = 0);
    /// Text in the game's font at `fontSize` pixels, placed in the rectangle by `alignment`.
    static void Label(const GuiRect& rect, std::string_view text, int fontSize, glm::vec4 color,
                      TextAnchor alignment = TextAnchor::UpperLeft, int depth = 0);

    // --- the renderer's side ---------------------------------------------
    /// The queue in drawing order (larger depth first; equal depths in call order).
    static std::vector<Command> TakeSorted();
    static const std::vector<Command>& Pending();
    static void Clear();
};

}  // namespace zx
