/*
 * Reads back the last drawn frame from the GL renderer and enlarges it by a whole factor, on the
 * GPU first and on the CPU when that fails. Capture checks the scale and the renderer, reads the
 * frame, and picks the path; WritePng adds only the file. The GPU path borrows the renderer's GL
 * context, so SavedBindings records the state it touches and restores it on the way out.
 */
#include "platform/ScreenCapture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/DriverAllocations.h"
#include "platform/GlRenderer.h"
#include "platform/Scene.h"

namespace zx::ScreenCapture {
namespace {

// At 8, a 768 x 1024 frame becomes 6144 x 8192 pixels, about 201 million bytes of RGBA.
constexpr int kMaxScale = 8;

// Null both when the scene has no renderer and when it has one of another kind.
GlRenderer* Renderer() {
    return dynamic_cast<GlRenderer*>(Scene::Get().renderer());
}

void Fail(std::string* error, const std::string& why) {
    if (error != nullptr) {
        *error = why;
    }
}

/// Puts back the bindings the renderer relies on, whatever the capture did.
class SavedBindings {
public:
    SavedBindings() {
        // Read and draw framebuffers are kept apart because they can differ, and the GPU path
        // binds them separately.
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
        // This is the binding of the active texture unit, so the unit must stay the same until the
        // destructor runs.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer_);
        glGetIntegerv(GL_PACK_ALIGNMENT, &pack_);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack_);
    }
    ~SavedBindings() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer_));
        glPixelStorei(GL_PACK_ALIGNMENT, pack_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpack_);
    }
    SavedBindings(const SavedBindings&) = delete;
    SavedBindings& operator=(const SavedBindings&) = delete;

private:
    GLint read_ = 0, draw_ = 0, texture_ = 0, renderbuffer_ = 0, pack_ = 4, unpack_ = 4;
};

/// The frame scaled by the GPU; false (nothing changed) when the driver refuses.
bool ScaleOnGpu(const Image& frame, int scale, Image& out) {
    const int w = frame.width * scale;
    const int h = frame.height * scale;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Tested before any GL object is made, so this return has nothing to clean up.
    if (w > maxSize || h > maxSize) {
        return false;
    }
    // Its destructor runs at the return, after the temporary objects are deleted; deleting a bound
    // object resets that binding to 0, and the restore then puts the old one back.
    SavedBindings saved;
    GLuint texture = 0, big = 0;
    GLuint fbo[2] = {0, 0};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The rows have no padding; an alignment of 8 would expect some after rows of an odd width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top first and come back in the same order, so no flip is needed.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frame.width, frame.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, frame.rgba.data());
    glGenRenderbuffers(1, &big);
    glBindRenderbuffer(GL_RENDERBUFFER, big);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenFramebuffers(2, fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo[0]);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo[1]);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, big);
    bool ok = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
              glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    std::vector<uint8_t> pixels;
    if (ok) {
        glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        // The blit wrote to fbo[1] as the draw target, but glReadPixels takes its pixels from the
        // read target.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo[1]);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // GL keeps an error until it is asked for, so a failed storage allocation or blit above
        // also shows here.
        ok = glGetError() == GL_NO_ERROR;
    }
    glDeleteFramebuffers(2, fbo);
    glDeleteRenderbuffers(1, &big);
    glDeleteTextures(1, &texture);
    if (!ok) {
        return false;
    }
    // The output is touched only after success, so a failed attempt leaves it as it was for the
    // CPU path.
    out.width = w;
    out.height = h;
    out.rgba = std::move(pixels);
    return true;
}

}  // namespace

bool Available() {
    return Renderer() != nullptr;
}

// A scale below 1, an empty frame or too few bytes for its size gives back an image that was never
// filled in.
Image ScaleUp(const Image& frame, int scale) {
    Image out;
    if (scale < 1 || frame.width <= 0 || frame.height <= 0 ||
        frame.rgba.size() < static_cast<size_t>(frame.width) * frame.height * 4) {
        return out;
    }
    out.width = frame.width * scale;
    out.height = frame.height * scale;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    // Clamping repeats the border pixels for samples that fall outside the frame.
    auto source = [&](int x, int y, int c) {
        x = std::clamp(x, 0, frame.width - 1);
        y = std::clamp(y, 0, frame.height - 1);
        return static_cast<float>(frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4 + c]);
    };
    for (int y = 0; y < out.height; ++y) {
        // The centre of a big pixel, in source pixels, less half a pixel.
        const float sy = (static_cast<float>(y) + 0.5f) / static_cast<float>(scale) - 0.5f;
        // Must round down, not towards zero. At scale 2, row 0 has sy = -0.25, so y0 = -1 and fy =
        // 0.75; a plain cast would give 0 and a negative weight.
        const int y0 = static_cast<int>(std::floor(sy));
        const float fy = sy - static_cast<float>(y0);
        for (int x = 0; x < out.width; ++x) {
            const float sx = (static_cast<float>(x) + 0.5f) / static_cast<float>(scale) - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx));
            const float fx = sx - static_cast<float>(x0);
            uint8_t* p = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                const float top = source(x0, y0, c) * (1 - fx) + source(x0 + 1, y0, c) * fx;
                const float bottom =
                    source(x0, y0 + 1, c) * (1 - fx) + source(x0 + 1, y0 + 1, c) * fx;
                // The weights add up to 1, so the rounded blend stays within 0 .. 255.
                p[c] = static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    }
    return out;
}

bool Capture(int scale, Image& out, std::string* error) {
    if (scale < 1 || scale > kMaxScale) {
        Fail(error, "a capture scale of " + std::to_string(scale) + " is outside 1 .. " +
                        std::to_string(kMaxScale));
        return false;
    }
    GlRenderer* renderer = Renderer();
    if (renderer == nullptr) {
        Fail(error, "no renderer draws this session");
        return false;
    }
    DriverAllocations quiet;
    Image frame;
    if (!renderer->ReadFrame(frame, error)) {
        return false;
    }
    // No resampling is needed, so the frame is moved out as it was read.
    if (scale == 1) {
        out = std::move(frame);
        return true;
    }
    if (!ScaleOnGpu(frame, scale, out)) {
        out = ScaleUp(frame, scale);
    }
    return true;
}

bool WritePng(const std::string& path, int scale, std::string* error) {
    Image image;
    // The file is written only if the capture succeeded; otherwise the error is the one Capture
    // left.
    return Capture(scale, image, error) && image.WritePng(path, error);
}

}  // namespace zx::ScreenCapture
