#pragma once
// A picture in memory: 8-bit RGBA, rows from the top. The renderer uploads it
// on first use and again after MarkChanged(); headless runs never upload.
//
// A painted texture (Painted) has no pixels until they are first read: its
// painter fills them then. Once the renderer has uploaded it, it lets the
// pixels go (ReleasePixels); reading them again paints them again.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

namespace zx {

/// The GPU copy of a texture or mesh, tied to the context that made it.
struct GpuHandle {
    uint32_t object = 0;
    uint32_t buffer = 0;
    uint32_t context = 0;  ///< generation of the GL context; 0 = none
    uint64_t revision = 0;
};

class Texture {
public:
    Texture(int width, int height, glm::vec4 fill = glm::vec4(0.0f));
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(int width, int height, glm::vec4 fill = glm::vec4(0.0f));
    /// A texture whose pixels `painter` fills (from transparent black) when they are first read.
    static std::shared_ptr<Texture> Painted(int width, int height,
                                            std::function<void(Texture&)> painter);

    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<uint8_t>& pixels() {
        Paint();
        return pixels_;
    }
    const std::vector<uint8_t>& pixels() const {
        Paint();
        return pixels_;
    }
    /// True while the pixels are in memory (a painted texture before its first read,
    /// or after ReleasePixels, holds none).
    bool holdsPixels() const { return !pixels_.empty(); }
    /// Frees the pixels of a painted texture (they can be painted again); others keep theirs.
    void ReleasePixels() const;
    void Fill(glm::vec4 color);
    void SetPixel(int x, int y, glm::vec4 color);
    glm::vec4 GetPixel(int x, int y) const;
    /// Call after changing the pixels so the renderer uploads them again.
    void MarkChanged() { ++revision_; }
    uint64_t revision() const { return revision_; }

    bool smooth = true;    ///< bilinear filtering (else nearest)
    bool mipmaps = false;  ///< for pictures drawn much smaller than they are (the font atlas)

    mutable GpuHandle gpu;

private:
    void Paint() const;

    int width_;
    int height_;
    mutable std::vector<uint8_t> pixels_;
    std::function<void(Texture&)> painter_;
    uint64_t revision_ = 1;
};

namespace gl {
/// The generation of the live GL context, 0 when there is none. GPU copies made under
/// another generation are stale: they are made again, never freed through a dead context.
uint32_t ContextGeneration();
void SetContextGeneration(uint32_t generation);
void ReleaseTexture(GpuHandle& handle);
void ReleaseMesh(GpuHandle& handle);
}  // namespace gl

}  // namespace zx
