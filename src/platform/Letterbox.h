#pragma once
// Fits the virtual screen into a window of any size, centred, with bars on the
// long side (only where the window is wider than 3:4 or taller than 21:9: between
// the two the virtual screen takes the window's own shape), and maps window
// positions back to virtual pixels.

#include <glm/vec2.hpp>

namespace zx {

struct Letterbox {
    /// The viewport in window pixels, origin at the bottom left (as OpenGL wants it).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    /// The largest viewport of the virtual screen's current shape centred in a window
    /// of that size.
    static Letterbox Fit(int windowWidth, int windowHeight);

    /// A window position (origin top left, y down, as SDL reports it) in virtual
    /// pixels (origin bottom left, y up). Positions on the bars land outside the
    /// virtual screen: a finger held there still flies the craft, but never presses a
    /// button at the picture's edge.
    glm::vec2 WindowToVirtual(glm::vec2 windowPos, int windowHeight) const;
};

/// The largest window of the virtual screen's design shape (3:4) that fits a display
/// of the given usable size, never larger than 768 x 1024. A framed window leaves room
/// for the title bar and a panel; without a window manager nothing frames it and it may
/// take the whole usable height.
glm::ivec2 DefaultWindowSize(int usableWidth, int usableHeight, bool framed = true);

}  // namespace zx
