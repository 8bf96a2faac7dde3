#pragma once
// The immediate-mode GUI: calls made in OnGUI queue rectangles, pictures and
// labels over the whole screen; the renderer draws them after every camera,
// larger depth first, so a smaller depth ends up on top. Nothing is queued in
// headless runs (there is no renderer to draw it).
//
// Rectangles are virtual-screen pixels with the origin at the top left and y
// down, the way screen layouts are written.
//
// Controls (Button, Toggle, Toolbar, SelectionGrid, scroll views) are drawn and
// hit-tested in the same call, so they answer in headless runs too. A control
// is known by the order of its call within the frame, the way an OnGUI that
// draws the same controls every frame lays them out: a press (primary mouse
// button or first finger) makes the control under it the active one, and the
// control answers when the press is released over it. Sliding off before the
// release cancels the press. The pointer is read from Input once per frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/TextLayout.h"
#include "platform/Texture.h"

namespace zx {

struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

/// The look of the controls; the defaults are the game's menu palette.
struct GuiSkin {
    glm::vec4 panel{0.102f, 0.133f, 0.278f, 0.96f};
    glm::vec4 edge{0.180f, 0.227f, 0.431f, 1.0f};
    glm::vec4 button{0.043f, 0.063f, 0.149f, 1.0f};
    glm::vec4 pressed{0.180f, 0.227f, 0.431f, 1.0f};
    glm::vec4 selected{0.224f, 1.0f, 0.533f, 1.0f};
    glm::vec4 text{0.957f, 0.965f, 1.0f, 1.0f};
    glm::vec4 selectedText{0.043f, 0.063f, 0.149f, 1.0f};
    glm::vec4 muted{0.604f, 0.639f, 0.780f, 1.0f};
    int fontSize = 22;
    float outline = 2.0f;  ///< pixels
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

    // --- controls (call from OnGUI) ----------------------------------------------------
    /// Depth of the controls drawn from here on.
    static void SetDepth(int depth);
    /// While false, controls draw muted and answer nothing (a leaving screen).
    static void SetEnabled(bool enabled);
    static GuiSkin& Skin();
    /// A panel with an outline and an optional title along its top.
    static void Box(const GuiRect& rect, std::string_view title = {});
    /// A label in the skin's text colour.
    static void Text(const GuiRect& rect, std::string_view text,
                     TextAnchor alignment = TextAnchor::MiddleLeft);
    /// True in the frame a press on the button is released over it.
    static bool Button(const GuiRect& rect, std::string_view text);
    /// The value after this frame: flipped when the toggle was clicked.
    static bool Toggle(const GuiRect& rect, bool value, std::string_view text);
    /// A row of tabs; returns the selected index after this frame.
    static int Toolbar(const GuiRect& rect, int selected, const std::vector<std::string>& texts);
    /// `texts` in rows of `columns` cells filling the rectangle's width, each cell
    /// `cellHeight` tall; returns the selected index after this frame.
    static int SelectionGrid(const GuiRect& rect, int selected,
                             const std::vector<std::string>& texts, int columns,
                             float cellHeight = 44.0f);
    /// Starts a clipped view of `content` (a rectangle relative to the view's top left)
    /// scrolled by `scroll`; controls until EndScrollView are placed relative to the
    /// content, drawn only where they show and hit only inside the view. Dragging inside
    /// the view scrolls it; the returned position stays within the content.
    static glm::vec2 BeginScrollView(const GuiRect& view, glm::vec2 scroll, const GuiRect& content);
    static void EndScrollView();

    /// The pointer in GUI pixels (top left origin), as the controls see it this frame.
    static glm::vec2 PointerPosition();

    /// A control as it was laid out, in screen pixels (also headless: the autoplay
    /// driver and the tests find controls by their text).
    struct ControlInfo {
        GuiRect rect;
        std::string text;
        bool clipped = false;  ///< outside the scroll view it lies in: it cannot be hit
    };
    /// The controls of the latest frame that laid any out, in call order.
    static const std::vector<ControlInfo>& LastFrameControls();

    // --- the renderer's side ---------------------------------------------
    /// The queue in drawing order (larger depth first; equal depths in call order).
    static std::vector<Command> TakeSorted();
    static const std::vector<Command>& Pending();
    /// Drops the queue and forgets the active control (tests, scene resets).
    static void Clear();
};

}  // namespace zx
