#pragma once
// The OpenGL ES 3.0 renderer. It draws every camera into a frame of the
// virtual screen's size (768 x 1024), then the GUI over it; the window shows
// that frame letterboxed, and screenshots read it back, so a picture never
// depends on the window's size.
//
// Needs a current GL context for its whole life; the window backend owns both.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/Image.h"
#include "platform/Scene.h"

namespace zx {

class Camera;
class Mesh;
class MeshRenderer;
class Texture;

struct ShaderSources {
    std::string meshVertex, meshFragment;
    std::string meshPlainFragment;  ///< meshes without a texture
    std::string quadVertex, quadFragment;
    std::string solidVertex, solidFragment;
    static ShaderSources Standard();
};

class GlRenderer : public RenderSystem {
public:
    /// Builds the shaders and the frame. Null with the reason when even the plain
    /// fallback shader does not build; a failed richer shader only logs and falls back.
    static std::unique_ptr<GlRenderer> Create(const ShaderSources& sources, std::string* error);
    ~GlRenderer() override;

    void RenderCameras() override;
    void RenderGui() override;

    /// Shows the frame in the window's default framebuffer, letterboxed.
    void Present(int drawableWidth, int drawableHeight);
    /// Hands the frame's commands to the driver without showing it (nobody watches),
    /// after waiting for the frame before it: at most one frame is left in flight.
    void Flush();
    /// The current frame, rows from the top.
    bool ReadFrame(Image& out, std::string* error);

    bool usingFallbackShader() const { return fallback_; }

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
    struct OpaqueItem {
        float depth;
        const MeshRenderer* renderer;
        uint32_t batch;
        unsigned front;  // the winding that faces the camera
    };
    // What copies of a mesh must share to be drawn in one call.
    struct BatchKey {
        const Mesh* mesh;
        const Texture* texture;
        bool lit;
        bool doubleSided;
        unsigned front;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchKeyHash {
        size_t operator()(const BatchKey& k) const {
            size_t h = std::hash<const void*>()(k.mesh);
            h = h * 31 + std::hash<const void*>()(k.texture);
            return h * 8 + (k.lit ? 4u : 0u) + (k.doubleSided ? 2u : 0u) + (k.front & 1u);
        }
    };
    std::vector<OpaqueItem> opaque_;
    std::unordered_map<BatchKey, size_t, BatchKeyHash> batchKeys_;
    Stats stats_;
    bool fallback_ = false;
};

}  // namespace zx
