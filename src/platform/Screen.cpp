/*
 * Holds the process-wide screen height and safe area. Both setters clamp their input and return
 * early when the result is unchanged, so the revision rises only on a real change. A new height is
 * also pushed to the cameras that follow the screen.
 */
#include "platform/Screen.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/RenderList.h"

namespace zx {
namespace {

struct State {
    int height = Screen::kDesignHeight;
    SafeArea safe;
    uint32_t revision = 0;
};

State& S() {
    static State state;
    return state;
}

// NaN or infinity counts as no inset; clamping alone would not remove a NaN.
float Inset(float value, float side) {
    if (!std::isfinite(value)) {
        return 0.0f;
    }
    return std::clamp(value, 0.0f, side * Screen::kLargestInsetShare);
}

}  // namespace

int Screen::height() {
    return S().height;
}

int Screen::HeightFor(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) {
        return kDesignHeight;
    }
    // A 1080 x 2400 window gives 1706.67, rounded to 1707; 1920 x 1080 gives 432, raised to 1024.
    const double h = static_cast<double>(kWidth) * windowHeight / windowWidth;
    return static_cast<int>(std::clamp(std::lround(h), static_cast<long>(kDesignHeight),
                                       static_cast<long>(kTallestHeight)));
}

void Screen::SetHeight(int h) {
    h = std::clamp(h, kDesignHeight, kTallestHeight);
    if (h == S().height) {
        return;
    }
    // Stored before the camera loop, because aspect() reads it.
    S().height = h;
    ++S().revision;
    for (Camera* c : RenderList<Camera>::Items()) {
        if (c->followsScreen) {
            c->aspect = aspect();
        }
    }
}

SafeArea Screen::safeArea() {
    return S().safe;
}

void Screen::SetSafeArea(const SafeArea& area) {
    const float w = static_cast<float>(kWidth);
    const float h = static_cast<float>(height());
    const SafeArea kept{Inset(area.top, h), Inset(area.bottom, h), Inset(area.left, w),
                        Inset(area.right, w)};
    if (kept == S().safe) {
        return;
    }
    S().safe = kept;
    ++S().revision;
}

uint32_t Screen::revision() {
    return S().revision;
}

void Screen::Reset() {
    // The revision is not set back: it rises for each value that differed.
    SetHeight(kDesignHeight);
    SetSafeArea({});
}

}  // namespace zx
