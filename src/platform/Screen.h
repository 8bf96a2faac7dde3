#pragma once
// The virtual screen the game lays itself out on: a phone held upright. Its width is
// always 768 pixels; its height follows the shape of the window or the phone, from
// 1024 (3:4, the shape the layouts were drawn at) to 1792 (21:9). A wider window
// shows the 3:4 frame with bars at its sides, a taller one than 21:9 with bars above
// and below. Input arrives in the virtual screen's pixels.
//
// The height is one value for the whole process, set in one place (the backend, from
// the window's shape or the --screen-height flag) and read here; headless and seeded
// sessions keep 1024 unless told otherwise, so they repeat exactly. The safe area is
// what a notch, rounded corners or a home bar take of the screen's edges.

#include <cstdint>

namespace zx {

/// Virtual pixels at each edge that a notch or a home bar covers.
struct SafeArea {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
    bool operator==(const SafeArea&) const = default;
};

class Screen {
public:
    static constexpr int kWidth = 768;
    /// The height of the 3:4 screen the layouts were drawn for.
    static constexpr int kDesignHeight = 1024;
    /// 21:9, the tallest phones; a taller window letterboxes.
    static constexpr int kTallestHeight = 1792;
    static constexpr int kFrameRate = 60;
    /// No inset takes more than this share of its side, however large a platform
    /// reports it: the layout keeps room for what it shows.
    static constexpr float kLargestInsetShare = 0.12f;

    static int width() { return kWidth; }
    static int height();
    static float aspect() { return static_cast<float>(kWidth) / static_cast<float>(height()); }

    /// The height a window (or a page) of the given size asks for: its own shape,
    /// kept between 3:4 and 21:9. A window of no size asks for the design height.
    static int HeightFor(int windowWidth, int windowHeight);
    /// Sets the height (kept between kDesignHeight and kTallestHeight). Every camera
    /// that follows the screen takes the new shape at once.
    static void SetHeight(int height);

    static SafeArea safeArea();
    /// Sets the insets, each kept between 0 and kLargestInsetShare of its side.
    static void SetSafeArea(const SafeArea& area);

    /// Counts every change of the height or the safe area: a layout that placed itself
    /// at one revision places itself again when it sees another.
    static uint32_t revision();

    /// Back to 768 x 1024 without a safe area (tests, a new session).
    static void Reset();
};

}  // namespace zx
