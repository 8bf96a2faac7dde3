#pragma once
// The OpenGL ES 3.0 renderer. It draws every camera into a frame of the
// virtual screen's size (768 x 1024), then the GUI over it; the window shows
// that frame letterboxed, and screenshots read it back, so a picture never
// depends on the window's size. A window of exactly that size is drawn into
// directly, which spares the copy.
//
// Needs a current GL context for its whole life; the window backend owns both.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/GlShaders.h"
#include "platform/Image.h"
#include "platform/Scene.h"

namespace zx {

class Camera;
class Mesh;
class MeshRenderer;
class Texture;

class GlRenderer : public RenderSystem {
public:
    /// Builds the shaders and the frame. Null with the reason when even the plain
    /// fallback shader does not build; a failed richer shader only logs and falls back.
    static std::unique_ptr<GlRenderer> Create(const ShaderSources& sources, std::string* error);
    ~GlRenderer() override;

    void RenderCameras() override;
    void RenderGui() override;

    /// Draws the frames to come straight into the window's own framebuffer (which
    /// must be 768 x 1024 with a depth buffer), or back into the renderer's frame.
    void DrawIntoWindow(bool window);
    bool drawingIntoWindow() const;
    /// Shows the frame in the window's default framebuffer, letterboxed; a frame
    /// drawn into the window is there already.
    void Present(int drawableWidth, int drawableHeight);
    /// Hands the frame's commands to the driver without showing it (nobody watches),
    /// after waiting for the frame before it: at most one frame is left in flight.
    void Flush();
    /// The current frame, rows from the top. A frame drawn into the window can be read
    /// only before the swap (the window's back buffer holds nothing certain after it).
    bool ReadFrame(Image& out, std::string* error);

    bool usingFallbackShader() const { return fallback_; }

    /// Asked as each frame starts drawing (after the frame's logic): true when nobody
    /// will see the frame, so the driver may skip its pixels. Everything else about the
    /// frame happens as ever (what it collects, lays out and bakes), in the same order.
    std::function<bool()> frameUnseen;
    /// The last frame was unseen and drawn without pixels: it must not be shown.
    bool frameDiscarded() const { return discarding_; }

    struct Stats {
        int cameras = 0;
        int meshesDrawn = 0;
        int meshesCulled = 0;
        int meshBatches = 0;  ///< draw calls for the meshes drawn (each batch is instanced)
        int quadBatches = 0;
    };
    const Stats& lastStats() const { return stats_; }

private:
    struct Impl;
    GlRenderer();
    std::unique_ptr<Impl> impl_;
    Stats stats_;
    bool discarding_ = false;  ///< the frame being drawn is unseen: no pixels
    bool fallback_ = false;
};

}  // namespace zx
