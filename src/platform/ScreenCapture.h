#pragma once
// Captures what the game last drew, larger than the virtual screen, for store
// pictures. The renderer draws a frame of the virtual screen's size only, so
// the capture reads that frame back and scales it up on the GPU (a linear
// blit into a framebuffer of the larger size); where the driver cannot hold a
// framebuffer that large it scales on the CPU instead.
//
// Needs the GL renderer of a window or offscreen session, on the main thread.

#include <string>

#include "platform/Image.h"

namespace zx::ScreenCapture {

/// True when a GL renderer draws the scene (not in headless runs).
bool Available();

/// The last drawn frame, `scale` (1 .. 8) times the virtual screen's size,
/// rows from the top. False with the reason when there is no frame to read.
bool Capture(int scale, Image& out, std::string* error);

/// Capture, then write it as a PNG at `path`.
bool WritePng(const std::string& path, int scale, std::string* error);

/// The CPU way of scaling: each pixel becomes a `scale` x `scale` block,
/// blended linearly with its neighbours as the GPU's linear blit does.
Image ScaleUp(const Image& frame, int scale);

}  // namespace zx::ScreenCapture
