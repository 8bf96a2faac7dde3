// The one file that compiles stb_truetype and stb_easy_font; both stay private to it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_easy_font.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "platform/Font.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "platform/TrueTypeCheck.h"

namespace zx {
namespace {

// The width never changes, only the height doubles, so growth runs 512, 1024, 2048, 4096 and then
// stops.
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMaxHeight = 4096;
// Room around each glyph so the smaller mipmap levels do not bleed neighbours in.
constexpr int kPadding = 3;
// The block font is 12 units a line; drawn 4 pixels a unit it matches the baked size.
constexpr float kBlockScale = 4.0f;

}  // namespace

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    uint32_t glyphCount = 0;

    /// The glyph of a code point; 0 (the missing glyph) for an index the font does not
    /// hold, which stb_truetype would read past its tables for.
    int GlyphOf(uint32_t codepoint) const {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        return static_cast<uint32_t>(index) < glyphCount ? index : 0;
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::vector<std::string> Font::StandardPaths() {
    std::vector<std::string> paths;
    // A build that ships the font (the browser's) has it in the asset folder.
    if (std::string shipped = Resources::PathOf("Fonts/DejaVuSans-Bold"); !shipped.empty()) {
        paths.push_back(shipped);
    }
    for (const char* path : {
             "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
             "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
             "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
             "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
             "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
             "/Library/Fonts/DejaVuSans-Bold.ttf",
         }) {
        paths.emplace_back(path);
    }
    return paths;
}

namespace {
bool gAtlasPixels = true;

/// An atlas of `height` rows: transparent white, or without any pixels where none are kept.
std::shared_ptr<Texture> MakeAtlas(int width, int height) {
    if (!gAtlasPixels) {
        return Texture::Painted(width, height, nullptr);
    }
    auto atlas = Texture::Create(width, height, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    atlas->mipmaps = true;
    return atlas;
}
}  // namespace

void Font::SetAtlasPixels(bool kept) {
    gAtlasPixels = kept;
}

Font& Font::Default() {
    // The search runs once per process; a fallback chosen here stays until the end.
    static std::unique_ptr<Font> font = Load(StandardPaths());
    return *font;
}

std::unique_ptr<Font> Font::NewWithAtlas() {
    std::unique_ptr<Font> font(new Font());
    font->atlas_ = MakeAtlas(kAtlasWidth, kAtlasStartHeight);
    return font;
}

std::unique_ptr<Font> Font::Load(const std::vector<std::string>& candidates) {
    std::unique_ptr<Font> font = NewWithAtlas();
    bool unusable = false;  // a file was there but could not be used
    for (const std::string& path : candidates) {
        if (font->LoadTrueType(path)) {
            return font;
        }
        unusable = unusable || Storage::Read(path, 0).status != FileRead::Status::Missing;
    }
    std::string searched;
    for (const std::string& path : candidates) {
        searched += (searched.empty() ? "" : ", ") + path;
    }
    Log::Line(std::string("WARNING: the font DejaVu Sans Bold was ") +
              (unusable ? "not usable" : "not found") + " (searched " + searched +
              "); texts use the built-in block font. Install fonts-dejavu-core for the real one.");
    font->LoadBlockFont();
    return font;
}

std::unique_ptr<Font> Font::FromBytes(const std::string& name, std::vector<uint8_t> bytes) {
    std::unique_ptr<Font> font = NewWithAtlas();
    if (!font->LoadTrueType(name, std::move(bytes))) {
        font->LoadBlockFont();
    }
    return font;
}

bool Font::LoadTrueType(const std::string& path) {
    FileRead file = Storage::Read(path, kMaxFontBytes);
    if (file.status == FileRead::Status::Missing) {
        return false;  // the next place is tried; the warning names every place searched
    }
    if (!file.read() || file.tooLarge) {
        Log::Line("WARNING: the font " + path +
                  (file.tooLarge ? " is too large (" + file.error + ")"
                                 : " cannot be read: " + file.error) +
                  "; it is not used");
        return false;
    }
    return LoadTrueType(path, std::move(file.bytes));
}

bool Font::LoadTrueType(const std::string& path, std::vector<uint8_t> bytes) {
    // A font of the asset folder is the one the build shipped, or it is damaged.
    if (const std::string damage = Resources::Damage(path, bytes); !damage.empty()) {
        Log::Line("WARNING: the font " + path + " " + damage + "; it is not used");
        return false;
    }
    // stb_truetype believes every offset in the file: only a font that passed
    // the check reaches it.
    if (const std::string problem = TrueTypeCheck::Problem(bytes); !problem.empty()) {
        Log::Line("WARNING: the font " + path + " is damaged (" + problem + "); it is not used");
        return false;
    }
    impl_->data = std::move(bytes);
    impl_->glyphCount = TrueTypeCheck::GlyphCount(impl_->data);
    if (stbtt_InitFont(&impl_->info, impl_->data.data(), 0) == 0) {
        Log::Line("WARNING: the font " + path +
                  " is not a font stb_truetype can read; it is not used");
        impl_->data.clear();
        return false;
    }
    scale_ = stbtt_ScaleForPixelHeight(&impl_->info, bakeSize_);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    lineGap_ = static_cast<float>(gap) * scale_;
    path_ = path;
    fallback_ = false;
    return true;
}

void Font::LoadBlockFont() {
    impl_->data.clear();
    fallback_ = true;
    path_.clear();
    // In pixels: a bake size of 48, ascent 28 and descent -20, so a line is again 48 high.
    bakeSize_ = 12.0f * kBlockScale;
    ascent_ = 7.0f * kBlockScale;
    descent_ = -5.0f * kBlockScale;
    lineGap_ = 0.0f;
}

// Bakes each code point once. A glyph that found no room is cached too and not tried again.
// References into an unordered_map survive later insertions, so a returned glyph stays valid as
// others are added.
const Glyph& Font::GetGlyph(uint32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) {
        return it->second;
    }
    return glyphs_.emplace(codepoint, Bake(codepoint)).first->second;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    if (fallback_ || impl_->data.empty()) {
        return 0.0f;
    }
    const int a = impl_->GlyphOf(left);
    const int b = impl_->GlyphOf(right);
    // stb_truetype's kern table search shifts the first index by 16 bits in an int.
    if (a >= 0x8000 || b >= 0x8000) {
        return 0.0f;
    }
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, a, b)) * scale_;
}

bool Font::Place(int w, int h, glm::ivec2& pos) {
    if (w + 2 * kPadding > kAtlasWidth) {
        return false;
    }
    if (shelfX_ + w + kPadding > kAtlasWidth) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kPadding > atlas_->height()) {
        int grown = atlas_->height() * 2;
        if (grown > kAtlasMaxHeight) {
            return false;
        }
        // The cells keep their pixel places; only the texture coordinates change.
        auto bigger = MakeAtlas(kAtlasWidth, grown);
        if (atlas_->holdsPixels()) {
            std::copy(atlas_->pixels().begin(), atlas_->pixels().end(), bigger->pixels().begin());
            bigger->MarkChanged();
        }
        atlas_ = bigger;
        ++atlasGeneration_;
    }
    pos = {shelfX_ + kPadding, shelfY_ + kPadding};
    shelfX_ += w + 2 * kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

void Font::Blit(const std::vector<uint8_t>& coverage, int w, int h, glm::ivec2 pos) {
    if (!atlas_->holdsPixels()) {
        return;  // an atlas that keeps no pixels: the place is all that counts
    }
    std::vector<uint8_t>& px = atlas_->pixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            size_t i =
                (static_cast<size_t>(pos.y + y) * kAtlasWidth + static_cast<size_t>(pos.x + x)) * 4;
            px[i + 3] =
                coverage[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        }
    }
    atlas_->MarkChanged();
}

Glyph Font::Bake(uint32_t codepoint) {
    Glyph g;
    std::vector<uint8_t> coverage;
    int w = 0, h = 0;
    if (!fallback_) {
        const int index = impl_->GlyphOf(codepoint);
        if (index == 0 && codepoint > 32) {
            // A glyph the font lacks: an outlined box, the width of a capital.
            float cap = ascent_ * 0.7f;
            w = static_cast<int>(cap * 0.6f);
            h = static_cast<int>(cap);
            coverage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
            int stroke = std::max(2, w / 8);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    bool edge = x < stroke || y < stroke || x >= w - stroke || y >= h - stroke;
                    coverage[static_cast<size_t>(y * w + x)] = edge ? 255 : 0;
                }
            }
            g.min = {bakeSize_ * 0.05f, 0.0f};
            g.max = g.min + glm::vec2(w, h);
            g.advance = static_cast<float>(w) + bakeSize_ * 0.15f;
        } else {
            int advance = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &lsb);
            g.advance = static_cast<float>(advance) * scale_;
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBox(&impl_->info, index, scale_, scale_, &x0, &y0, &x1, &y1);
            w = x1 - x0;
            h = y1 - y0;
            if (w > 0 && h > 0) {
                if (atlas_->holdsPixels()) {
                    coverage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
                    stbtt_MakeGlyphBitmap(&impl_->info, coverage.data(), w, h, w, scale_, scale_,
                                          index);
                }
                // stb's boxes are y down from the baseline.
                g.min = {static_cast<float>(x0), static_cast<float>(-y1)};
                g.max = {static_cast<float>(x1), static_cast<float>(-y0)};
            }
        }
    } else {
        char text[2] = {codepoint >= 32 && codepoint < 127 ? static_cast<char>(codepoint) : '?', 0};
        g.advance = static_cast<float>(stb_easy_font_width(text)) * kBlockScale;
        if (text[0] == ' ') {
            g.advance = 4.0f * kBlockScale;
        }
        // Quads of four vertices, 16 bytes each (x, y, z floats and a colour), y down.
        float buffer[4 * 4 * 64];
        unsigned char white[4] = {255, 255, 255, 255};
        int quads = stb_easy_font_print(0.0f, 0.0f, text, white, buffer, sizeof(buffer));
        const int cellW = 6, cellH = 12;
        w = cellW * static_cast<int>(kBlockScale);
        h = cellH * static_cast<int>(kBlockScale);
        coverage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        for (int q = 0; q < quads; ++q) {
            const float* v = buffer + q * 16;
            int qx0 = static_cast<int>(v[0] * kBlockScale),
                qy0 = static_cast<int>(v[1] * kBlockScale);
            int qx1 = static_cast<int>(v[8] * kBlockScale),
                qy1 = static_cast<int>(v[9] * kBlockScale);
            for (int y = std::max(qy0, 0); y < std::min(qy1, h); ++y) {
                for (int x = std::max(qx0, 0); x < std::min(qx1, w); ++x) {
                    coverage[static_cast<size_t>(y * w + x)] = 255;
                }
            }
        }
        // The block font draws down from the top of a 12-unit line; its capitals sit on unit 7.
        g.min = {0.0f, ascent_ - static_cast<float>(h)};
        g.max = {static_cast<float>(w), ascent_};
        // Trim the empty cell of a space.
        if (text[0] == ' ') {
            w = h = 0;
        }
    }
    if (w > 0 && h > 0) {
        glm::ivec2 pos;
        if (Place(w, h, pos)) {
            Blit(coverage, w, h, pos);
            g.atlasPos = pos;
            g.atlasSize = {w, h};
        } else {
            if (!fullWarned_) {
                Log::Line("WARNING: the glyph atlas is full; further new characters are not drawn");
                fullWarned_ = true;
            }
            g.min = g.max = glm::vec2(0.0f);
        }
    }
    return g;
}

}  // namespace zx
