#pragma once
// The SDL2 window (or offscreen surface) with its OpenGL ES renderer and audio.

#include <memory>
#include <string>

#include "platform/Backend.h"

namespace zx {

struct WindowOptions {
    bool offscreen = false;  ///< render through SDL's offscreen driver, no X server needed
};

/// Opens the window backend, or returns nullptr with the reason in `error`.
std::unique_ptr<Backend> MakeWindowBackend(const WindowOptions& options, std::string* error);

}  // namespace zx
