#pragma once
// The game's font: DejaVu Sans Bold baked glyph by glyph into one atlas as the
// texts need them. Without the font file the game still shows its texts in a
// small built-in block font (ASCII only) and says so once in the log. A font
// file is checked (TrueTypeCheck) before stb_truetype reads it: a damaged one
// is a warning and the next place is tried.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Texture.h"

namespace zx {

struct Glyph {
    /// Corners of the glyph's quad relative to the pen on the baseline, in baked pixels, y up.
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    /// The glyph's cell in the atlas, in atlas pixels (origin top left).
    glm::ivec2 atlasPos{0};
    glm::ivec2 atlasSize{0};
    float advance = 0.0f;
};

class Font {
public:
    /// The game's font (DejaVu Sans Bold searched in the usual places), made on first use.
    static Font& Default();
    /// The first of `candidates` that loads, else the built-in block font.
    static std::unique_ptr<Font> Load(const std::vector<std::string>& candidates);
    /// Where the game looks for its font: the asset folder (Fonts/), then the system.
    static std::vector<std::string> StandardPaths();
    /// A font from bytes in memory (`name` names it in the log), else the block font.
    static std::unique_ptr<Font> FromBytes(const std::string& name, std::vector<uint8_t> bytes);
    /// The largest font file read; the game's own is 0.7 MB.
    static constexpr size_t kMaxFontBytes = 32u * 1024u * 1024u;
    /// Whether the atlas holds the glyphs' pixels (true unless told otherwise). A process
    /// that never draws (headless) lays its texts out with the same glyph boxes and
    /// atlas places, but rasterises nothing: fonts made after the call hold no pixels.
    static void SetAtlasPixels(bool kept);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Pixel height the glyphs are baked at; layouts scale from it.
    float bakeSize() const { return bakeSize_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  ///< negative: below the baseline
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    bool isFallback() const { return fallback_; }
    const std::string& path() const { return path_; }

    /// The glyph of a code point, baked now if it is new. Code points the font lacks
    /// show as a box; the block font shows "?" for everything beyond ASCII.
    const Glyph& GetGlyph(uint32_t codepoint);
    /// Extra advance between two code points, in baked pixels.
    float Kerning(uint32_t left, uint32_t right) const;

    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    /// Changes when glyph cells move (the atlas grew); cached layouts rebuild then.
    uint32_t atlasGeneration() const { return atlasGeneration_; }

private:
    struct Impl;
    Font();
    static std::unique_ptr<Font> NewWithAtlas();
    bool LoadTrueType(const std::string& path);
    bool LoadTrueType(const std::string& path, std::vector<uint8_t> bytes);
    void LoadBlockFont();
    Glyph Bake(uint32_t codepoint);
    bool Place(int w, int h, glm::ivec2& pos);
    void Blit(const std::vector<uint8_t>& coverage, int w, int h, glm::ivec2 pos);

    std::unique_ptr<Impl> impl_;
    std::shared_ptr<Texture> atlas_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    float bakeSize_ = 48.0f;
    float scale_ = 1.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    bool fallback_ = false;
    std::string path_;
    uint32_t atlasGeneration_ = 1;
    int shelfX_ = 1;
    int shelfY_ = 1;
    int shelfHeight_ = 0;
    bool fullWarned_ = false;
};

}  // namespace zx
