#pragma once
// The virtual screen the game lays itself out on: a phone held upright.
// The window letterboxes it at any size; input arrives in its pixels.

namespace zx {

struct Screen {
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 1024;
    static constexpr int kFrameRate = 60;
    static int width() { return kWidth; }
    static int height() { return kHeight; }
    static float aspect() { return static_cast<float>(kWidth) / static_cast<float>(kHeight); }
};

}  // namespace zx
