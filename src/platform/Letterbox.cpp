#include "platform/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "platform/Screen.h"

namespace zx {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0) {
        return box;
    }
    // Compare in integers so a window of the screen's exact shape gets no bar at all.
    const long long w = windowWidth;
    const long long h = windowHeight;
    const long long sw = Screen::width();
    const long long sh = Screen::height();
    if (w * sh > h * sw) {
        box.height = windowHeight;
        box.width = static_cast<int>(h * sw / sh);
    } else {
        box.width = windowWidth;
        box.height = static_cast<int>(w * sh / sw);
    }
    // A window whose shape rounds to the screen's (its height in virtual pixels is a
    // whole number) is filled, rather than left with a bar of a pixel or two.
    if (std::abs(box.width - windowWidth) <= 1 && std::abs(box.height - windowHeight) <= 1) {
        box.width = windowWidth;
        box.height = windowHeight;
    }
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

glm::vec2 Letterbox::WindowToVirtual(glm::vec2 windowPos, int windowHeight) const {
    if (width <= 0 || height <= 0) {
        return glm::vec2(0.0f);
    }
    float fromBottom = static_cast<float>(windowHeight) - windowPos.y;
    float vx = (windowPos.x - static_cast<float>(x)) * static_cast<float>(Screen::width()) /
               static_cast<float>(width);
    float vy = (fromBottom - static_cast<float>(y)) * static_cast<float>(Screen::height()) /
               static_cast<float>(height);
    return {vx, vy};
}

glm::ivec2 DefaultWindowSize(int usableWidth, int usableHeight, bool framed) {
    // Room for the title bar and the panel of a typical desktop.
    const int margin = framed ? 80 : 0;
    int h = std::min(Screen::kDesignHeight, usableHeight - margin);
    int w = std::min(Screen::kWidth, usableWidth);
    // Step in units of 3 x 4 so the window keeps the exact shape.
    int unit = std::min(w / 3, h / 4);
    unit = std::max(unit, 60);
    return {unit * 3, unit * 4};
}

}  // namespace zx
