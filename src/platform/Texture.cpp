/*
 * Holds a picture as RGBA bytes, either kept in memory or repainted on demand by a painter
 * function. Reading or writing a pixel first calls Paint, which fills an empty buffer;
 * ReleasePixels empties it again.
 */
#include "platform/Texture.h"

#include <algorithm>
#include <cmath>

namespace zx {
namespace {

// Rounds to the nearest step after clamping: 0.5 becomes 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture::Texture(int width, int height, glm::vec4 fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u);
    Fill(fill);
}

Texture::~Texture() {
    gl::ReleaseTexture(gpu);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, glm::vec4 fill) {
    return std::make_shared<Texture>(width, height, fill);
}

// Starts as a 1 x 1 texture, then takes its real size and drops the pixels, so nothing is painted
// until first use.
std::shared_ptr<Texture> Texture::Painted(int width, int height,
                                          std::function<void(Texture&)> painter) {
    auto t = std::make_shared<Texture>(1, 1);
    t->width_ = std::max(width, 1);
    t->height_ = std::max(height, 1);
    std::vector<uint8_t>().swap(t->pixels_);
    t->painter_ = std::move(painter);
    return t;
}

void Texture::Paint() const {
    if (!pixels_.empty() || !painter_) {
        return;
    }
    // Must be filled before the painter runs: its SetPixel calls come back into Paint, which
    // returns at once when pixels exist.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
    // The painter writes through SetPixel, which finds the pixels already there. The
    // picture is the same each time, so painting does not count as a change.
    const uint64_t revision = revision_;
    painter_(const_cast<Texture&>(*this));
    const_cast<Texture&>(*this).revision_ = revision;
}

// A texture without a painter keeps its pixels, since nothing could bring them back.
void Texture::ReleasePixels() const {
    if (painter_) {
        std::vector<uint8_t>().swap(pixels_);  // frees the memory, not just the contents
    }
}

void Texture::Fill(glm::vec4 color) {
    Paint();
    const uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        std::copy(c, c + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    MarkChanged();
}

// Points outside are ignored, so painters may draw over the edge. Unlike Fill, this does not call
// MarkChanged.
void Texture::SetPixel(int x, int y, glm::vec4 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    Paint();
    // Rows follow each other with four bytes a pixel: in a width of 10, pixel (3, 2) starts at
    // byte 92.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[i] = ToByte(color.r);
    pixels_[i + 1] = ToByte(color.g);
    pixels_[i + 2] = ToByte(color.b);
    pixels_[i + 3] = ToByte(color.a);
}

glm::vec4 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return glm::vec4(0.0f);
    }
    Paint();
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

}  // namespace zx
