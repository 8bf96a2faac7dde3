// Usage: zx_icongen OUT.png SIZE [--maskable]
//
// Paints the game's icon: a silver saucer with a glowing dome and a beam of
// light over a dark sky, anti-aliased by sampling each pixel 4 x 4 times. The
// maskable icon (what a phone's launcher cuts to its own shape) is sky to every
// edge, with the saucer and its beam inside the middle circle of 80 % that every
// launcher's mask keeps.

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Color {
    float r, g, b, a;
};

Color Over(Color top, Color below) {
    const float a = top.a + below.a * (1.0f - top.a);
    if (a <= 0.0f) {
        return {0, 0, 0, 0};
    }
    auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1.0f - top.a)) / a; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx;
    const float dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

/// The picture of a maskable icon is drawn this much smaller, so its widest part (the
/// rim, 0.4 from the middle) and its lowest (the lit ground) keep inside the circle of
/// radius 0.4 that every launcher's mask leaves.
constexpr float kMaskableArt = 0.72f;

/// The colour at (x, y) in a unit square, y downwards.
Color Sample(float x, float y, bool maskable) {
    Color c{0, 0, 0, 0};
    // Night sky: a rounded square, or (maskable) the whole square.
    const float r = 0.16f;
    const float qx = std::max(std::fabs(x - 0.5f) - (0.5f - r), 0.0f);
    const float qy = std::max(std::fabs(y - 0.5f) - (0.5f - r), 0.0f);
    if (maskable || qx * qx + qy * qy <= r * r) {
        c = {0.05f + 0.10f * y, 0.06f + 0.12f * y, 0.20f + 0.25f * y, 1.0f};
    } else {
        return c;
    }
    if (maskable) {
        x = 0.5f + (x - 0.5f) / kMaskableArt;
        y = 0.5f + (y - 0.5f) / kMaskableArt;
    }
    // Beam: a widening cone of pale green below the saucer.
    if (y > 0.56f && y < 0.92f) {
        const float half = 0.10f + (y - 0.56f) * 0.55f;
        if (std::fabs(x - 0.5f) < half) {
            c = Over({0.55f, 1.0f, 0.6f, 0.35f * (1.0f - (y - 0.56f) / 0.5f)}, c);
        }
    }
    // Ground strip lit by the beam.
    if (InEllipse(x, y, 0.5f, 0.90f, 0.32f, 0.04f)) {
        c = Over({0.45f, 0.95f, 0.5f, 0.6f}, c);
    }
    // Dome, then the hull over its lower half.
    if (InEllipse(x, y, 0.5f, 0.47f, 0.17f, 0.14f) && y < 0.53f) {
        const float shine = InEllipse(x, y, 0.45f, 0.41f, 0.05f, 0.035f) ? 0.35f : 0.0f;
        c = Over({0.35f + shine, 0.85f + shine * 0.4f, 0.95f, 1.0f}, c);
    }
    if (InEllipse(x, y, 0.5f, 0.55f, 0.40f, 0.09f)) {
        const float shade = 0.55f + 0.4f * (0.55f - y) / 0.09f;
        c = Over({0.75f * shade + 0.2f, 0.78f * shade + 0.2f, 0.85f * shade + 0.2f, 1.0f}, c);
    }
    // A ring of lights along the rim.
    for (int i = -3; i <= 3; ++i) {
        if (InEllipse(x, y, 0.5f + 0.1f * static_cast<float>(i), 0.575f, 0.022f, 0.016f)) {
            c = Over({1.0f, 0.85f, 0.25f, 1.0f}, c);
        }
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const bool maskable = argc == 4 && std::string(argv[3]) == "--maskable";
    if (argc != 3 && !maskable) {
        std::fprintf(stderr, "usage: zx_icongen OUT.png SIZE [--maskable]\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "zx_icongen: SIZE must be 16 .. 1024\n");
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    std::error_code ec;
    if (out.has_parent_path()) {
        std::filesystem::create_directories(out.parent_path(), ec);
    }
    constexpr int kSub = 4;
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const float x = (static_cast<float>(px) + (sx + 0.5f) / kSub) / size;
                    const float y = (static_cast<float>(py) + (sy + 0.5f) / kSub) / size;
                    const Color c = Sample(x, y, maskable);
                    // Premultiplied, so edges against transparency stay clean.
                    sum[0] += c.r * c.a;
                    sum[1] += c.g * c.a;
                    sum[2] += c.b * c.a;
                    sum[3] += c.a;
                }
            }
            uint8_t* p = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            const float alpha = sum[3] / (kSub * kSub);
            for (int ch = 0; ch < 3; ++ch) {
                const float v = sum[3] > 0.0f ? sum[ch] / sum[3] : 0.0f;
                p[ch] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            }
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
        }
    }
    if (stbi_write_png(out.string().c_str(), size, size, 4, pixels.data(), size * 4) == 0) {
        std::fprintf(stderr, "zx_icongen: cannot write %s\n", out.string().c_str());
        return 1;
    }
    return 0;
}
