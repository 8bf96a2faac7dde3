/*
 * Keeps every live sprite renderer in a shared list and paints the interface's pictures from
 * signed distance functions. A picture function forms a key from its arguments and looks it up in
 * one map; on a miss it stores a texture with a shade function that runs when the pixels are
 * needed. The shade combines simple shapes into one distance per pixel and turns that into alpha.
 * White alone stays outside the map, in a static of its own.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

#include "platform/PortableMath.h"
#include "platform/RenderList.h"

namespace zx {

// The list is given this object's raw address, so the destructor has to take it out again.
SpriteRenderer::SpriteRenderer() {
    RenderList<SpriteRenderer>::Add(this);
}

SpriteRenderer::~SpriteRenderer() {
    RenderList<SpriteRenderer>::Remove(this);
}

namespace Sprites {
namespace {

using Sdf = std::function<float(glm::vec2)>;  // signed distance in pixels, negative inside

// The map holds a share of each texture, so a picture stays alive even when no sprite uses it. All
// kinds of picture share the map, which is why keys carry prefixes such as "rr:" and "star:".
std::map<std::string, std::shared_ptr<Texture>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    return cache;
}

// Turns a distance into opacity over a ramp one pixel wide: d = -0.5 gives 1, d = 0 gives 0.5 and
// d = 0.5 gives 0.
float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// The picture is painted when its pixels are first read (the renderer's upload), so
// a run that draws nothing never paints; the shade is kept to paint it again.
std::shared_ptr<Texture> Paint(int w, int h, std::function<glm::vec4(glm::vec2)> shade) {
    // The shade is owned by the texture and runs after the caller has returned, so it must capture
    // by value.
    return Texture::Painted(w, h, [shade = std::move(shade)](Texture& t) {
        const int tw = t.width(), th = t.height();
        // With th = 128, row 0 samples y = 127.5 and row 127 samples y = 0.5, both pixel centres.
        for (int y = 0; y < th; ++y) {
            for (int x = 0; x < tw; ++x) {
                // y up inside the shapes, rows from the top in the texture
                glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(th - y) - 0.5f};
                t.SetPixel(x, y, shade(p));
            }
        }
    });
}

// On a hit `sdf` is ignored, so the key must tell apart everything the function captured.
std::shared_ptr<Texture> Shape(const std::string& key, int size, const Sdf& sdf) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) {
        return it->second;
    }
    auto t = Paint(size, size,
                   [sdf](glm::vec2 p) { return glm::vec4(1.0f, 1.0f, 1.0f, Coverage(sdf(p))); });
    cache[key] = t;
    return t;
}

// `half` includes the rounded corners: the box is first shrunk by `r`, and the final subtraction
// grows it back.
float RoundBox(glm::vec2 p, glm::vec2 center, glm::vec2 half, float r) {
    glm::vec2 q = glm::abs(p - center) - half + glm::vec2(r);
    // The first term counts outside the shrunken box, the second inside it; one of them is zero at
    // each point.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float CircleD(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}

// Unsigned distance to the line from `a` to `b`; callers subtract a half width to give it
// thickness. The ends must differ, as their squared distance is the divisor.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

/// Signed distance to a closed polygon (even-odd inside test).
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = 1e9f;
    bool inside = false;
    // `j` starts at the last point, so the edge that closes the outline is included.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        d = std::min(d, Segment(p, v[j], v[i]));
        // A point level with `p` counts as below it, so a corner shared by two edges is not
        // counted twice. Different sides also mean different heights, so the division below cannot
        // be by zero.
        if (((v[i].y > p.y) != (v[j].y > p.y)) &&
            (p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

float Union(float a, float b) {
    return std::min(a, b);
}
// Inside `a` and outside `b`, as the larger of the two distances decides.
float Subtract(float a, float b) {
    return std::max(a, -b);
}

// The icon shapes use coordinates on this 128 pixel grid. Their largest radius, 62, leaves two
// pixels for the soft edge.
constexpr int kIcon = 128;
const glm::vec2 kMid{kIcon * 0.5f};

}  // namespace

std::shared_ptr<Texture> White() {
    static std::shared_ptr<Texture> white = Texture::Create(1, 1, glm::vec4(1.0f));
    return white;
}

std::shared_ptr<Texture> RoundedRect(int w, int h, float radius, glm::vec4 fill, float outline,
                                     glm::vec4 outlineColor) {
    // Clamped before the key is formed, so requests that end up equal share a texture. A 100 x 40
    // box with radius 30 gets radius 20; more would turn the shrunken box inside out.
    w = std::clamp(w, 1, 2048);
    h = std::clamp(h, 1, 2048);
    radius = std::clamp(radius, 0.0f, static_cast<float>(std::min(w, h)) * 0.5f);
    char key[256];
    std::snprintf(key, sizeof(key), "rr:%dx%d:%g:%g:%g,%g,%g,%g:%g,%g,%g,%g", w, h, radius, outline,
                  fill.r, fill.g, fill.b, fill.a, outlineColor.r, outlineColor.g, outlineColor.b,
                  outlineColor.a);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    glm::vec2 center{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f};
    auto t = Paint(w, h, [=](glm::vec2 p) {
        // The box starts at (0, 0), so its centre is also its half size.
        float d = RoundBox(p, center, center, radius);
        float outer = Coverage(d);
        if (outline <= 0.0f) {
            return glm::vec4(glm::vec3(fill), fill.a * outer);
        }
        // Adding `outline` moves the edge inwards. With outline 4, d = -2 gives inner 0, the
        // outline colour, and d = -6 gives inner 1, the fill.
        float inner = Coverage(d + outline);
        glm::vec4 c = outlineColor * (1.0f - inner) + fill * inner;
        return glm::vec4(glm::vec3(c), c.a * outer);
    });
    cache[key] = t;
    return t;
}

std::shared_ptr<Texture> Circle() {
    return Shape("circle", kIcon, [](glm::vec2 p) { return CircleD(p, kMid, 62.0f); });
}

std::shared_ptr<Texture> Ring(float thickness) {
    // The default 0.15 gives an inner radius of 52.7, so a band 9.3 pixels wide.
    float inner = 62.0f * (1.0f - std::clamp(thickness, 0.01f, 1.0f));
    return Shape("ring:" + std::to_string(thickness), kIcon, [inner](glm::vec2 p) {
        return Subtract(CircleD(p, kMid, 62.0f), CircleD(p, kMid, inner));
    });
}

std::shared_ptr<Texture> Star(int points) {
    points = std::clamp(points, 3, 12);
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner points; five points make ten corners,
        // 36 degrees apart.
        float a = glm::half_pi<float>() +
                  glm::pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        float r = (i % 2 == 0) ? 62.0f : 26.0f;
        v.push_back(kMid + r * glm::vec2(zx::Math::Cos(a), zx::Math::Sin(a)));
    }
    return Shape("star:" + std::to_string(points), kIcon,
                 [v](glm::vec2 p) { return Polygon(p, v); });
}

std::shared_ptr<Texture> Triangle() {
    std::vector<glm::vec2> v{{8.0f, 12.0f}, {120.0f, 12.0f}, {64.0f, 118.0f}};
    return Shape("triangle", kIcon, [v](glm::vec2 p) { return Polygon(p, v); });
}

std::shared_ptr<Texture> Arrow() {
    std::vector<glm::vec2> v{{8, 48}, {72, 48}, {72, 16}, {122, 64}, {72, 112}, {72, 80}, {8, 80}};
    return Shape("arrow", kIcon, [v](glm::vec2 p) { return Polygon(p, v); });
}

std::shared_ptr<Texture> Lock() {
    return Shape("lock", kIcon, [](glm::vec2 p) {
        float body = RoundBox(p, {64, 40}, {44, 34}, 8);
        float shackle = Subtract(CircleD(p, {64, 80}, 32), CircleD(p, {64, 80}, 19));
        shackle = std::max(shackle, 74.0f - p.y);  // only the arch above the body
        // The legs span x 32 to 45 and 83 to 96, the width of the arch at its centre height y =
        // 80, and reach down into the body, whose top is y = 74.
        float legs =
            Union(RoundBox(p, {38.5f, 74}, {6.5f, 8}, 0), RoundBox(p, {89.5f, 74}, {6.5f, 8}, 0));
        float hole = Union(CircleD(p, {64, 46}, 9), RoundBox(p, {64, 32}, {4, 12}, 2));
        // The keyhole is cut last, so no part joined before can fill it.
        return Subtract(Union(Union(body, shackle), legs), hole);
    });
}

std::shared_ptr<Texture> Speaker(bool on) {
    return Shape(on ? "speaker:on" : "speaker:off", kIcon, [on](glm::vec2 p) {
        std::vector<glm::vec2> cone{{12, 46}, {38, 46}, {68, 18}, {68, 110}, {38, 82}, {12, 82}};
        float d = Polygon(p, cone);
        if (on) {
            for (float r : {26.0f, 46.0f}) {
                // A band ten pixels wide centred on radius `r`.
                float arc = std::abs(CircleD(p, {62, 64}, r)) - 5.0f;
                arc = std::max(arc, 72.0f - p.x);  // only the part right of the cone
                // Limits the arc's height to 0.7 r either side of the middle: 18.2 pixels for the
                // small one.
                arc = std::max(arc, std::abs(p.y - 64.0f) - r * 0.7f);
                d = Union(d, arc);
            }
        } else {
            d = Union(d, Segment(p, {80, 44}, {116, 84}) - 6.0f);
            d = Union(d, Segment(p, {80, 84}, {116, 44}) - 6.0f);
        }
        return d;
    });
}

std::shared_ptr<Texture> Gear() {
    return Shape("gear", kIcon, [](glm::vec2 p) {
        glm::vec2 q = p - kMid;
        float a = zx::Math::Atan2(q.y, q.x);
        float r = glm::length(q);
        // Eight teeth: the outline swings between two radii with flattened peaks.
        float wave = std::clamp(zx::Math::Cos(a * 8.0f) * 2.0f, -1.0f, 1.0f);
        // Doubling and clamping the cosine flattens tips and gaps, at radii 60 and 40.
        float outer = 50.0f + 10.0f * wave;
        return Subtract(r - outer, r - 20.0f);
    });
}

// Has its own cache lookup because Shape paints in white only.
std::shared_ptr<Texture> Coin() {
    auto& cache = Cache();
    if (auto it = cache.find("coin"); it != cache.end()) {
        return it->second;
    }
    const glm::vec4 gold{1.0f, 0.69f, 0.125f, 1.0f};
    const glm::vec4 rim{0.80f, 0.50f, 0.05f, 1.0f};
    const glm::vec4 shine{1.0f, 0.86f, 0.45f, 1.0f};
    auto t = Paint(kIcon, kIcon, [=](glm::vec2 p) {
        float d = CircleD(p, kMid, 62.0f);
        float inner = CircleD(p, kMid, 48.0f);
        std::vector<glm::vec2> mark;
        for (int i = 0; i < 10; ++i) {
            float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
            mark.push_back(kMid + ((i % 2 == 0) ? 30.0f : 12.0f) *
                                      glm::vec2(zx::Math::Cos(a), zx::Math::Sin(a)));
        }
        glm::vec4 c = inner < 0.0f ? gold : rim;
        // The star and a band four pixels wide at radius 48 take the shine colour over gold and
        // rim.
        if (Polygon(p, mark) < 0.0f || std::abs(inner) < 2.0f) {
            c = shine;
        }
        return glm::vec4(glm::vec3(c), Coverage(d));
    });
    cache["coin"] = t;
    return t;
}

std::shared_ptr<Texture> SoftDot() {
    auto& cache = Cache();
    if (auto it = cache.find("softdot"); it != cache.end()) {
        return it->second;
    }
    const int n = 64;
    auto t = Paint(n, n, [](glm::vec2 p) {
        float r = glm::length(p - glm::vec2(32.0f)) / 32.0f;
        float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        // Eases the fade at both ends: halfway out a = 0.5 gives 0.5, while a = 0.25 gives about
        // 0.16. The corners lie beyond radius 1 and are clamped to 0.
        return glm::vec4(1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a));
    });
    cache["softdot"] = t;
    return t;
}

}  // namespace Sprites
}  // namespace zx
