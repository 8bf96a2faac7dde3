#pragma once
// The SDL2 window (or offscreen surface) with its OpenGL ES renderer and audio.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Backend.h"

namespace zx {

struct WindowOptions {
    bool offscreen = false;  ///< render through SDL's offscreen driver, no X server needed
    /// Every frame stands for 1/60 s whatever the clock says (always so offscreen),
    /// so a seeded session repeats exactly.
    bool fixedStep = false;
    /// The virtual screen takes the window's shape (between 3:4 and 21:9) and follows
    /// it when the window is resized or the phone turned. Without it the height set
    /// before the window opened stays, and the window letterboxes it.
    bool followShape = false;
};

/// The window as the player left it, kept in a small file in the save folder so the
/// next start opens the same way. File "window.dat", 13 bytes, little-endian:
/// the four bytes "ZXW1", int32 width, int32 height (window pixels of the windowed
/// size, also while fullscreen), one byte fullscreen (0 or 1).
struct WindowSettings {
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

inline constexpr const char* kWindowSettingsFile = "window.dat";

std::vector<uint8_t> EncodeWindowSettings(const WindowSettings& settings);
/// The settings in `bytes`, or nothing with what was wrong in `error`.
std::optional<WindowSettings> DecodeWindowSettings(std::span<const uint8_t> bytes,
                                                   std::string* error);
/// Writes the file atomically into the save folder; false with the reason in `error`.
bool SaveWindowSettings(const WindowSettings& settings, std::string* error);
/// The saved settings with the size fitted to a display whose usable area is
/// `usableWidth` x `usableHeight` (0 when unknown); `fallback` with a log line when the
/// file is missing, unreadable or corrupt. A framed window leaves room for its title bar.
WindowSettings LoadWindowSettings(const WindowSettings& fallback, int usableWidth, int usableHeight,
                                  bool framed = true);
/// `size` kept between the smallest window the game allows and the usable display area
/// (less a title bar where a window manager frames the window).
glm::ivec2 ClampWindowSize(glm::ivec2 size, int usableWidth, int usableHeight, bool framed = true);

/// Opens the window backend, or returns nullptr with the reason in `error`.
std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions& options, std::string* error);

}  // namespace zx
