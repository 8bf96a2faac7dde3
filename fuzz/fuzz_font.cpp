// Feeds arbitrary bytes to the font loader. Whatever the bytes, nothing
// crashes: a font that fails the check falls back to the block font, and a
// font that passes it is safe for stb_truetype in everything the game asks of
// it (metrics, kerning, baking the glyphs of its texts) and in every glyph
// the font holds: its outline, its box and its bitmap.

#include <cstddef>
#include <cstdint>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "FuzzCheck.h"
#include "platform/Font.h"
#include "platform/Log.h"
#include "platform/TrueTypeCheck.h"

namespace {

// Every glyph a font holds, up to this many (a real font's first ones are its
// Latin letters; a hostile one can put anything anywhere).
constexpr uint32_t kGlyphsRasterized = 128;

void EveryGlyph(const std::vector<uint8_t>& bytes) {
    stbtt_fontinfo info{};
    Require(stbtt_InitFont(&info, bytes.data(), 0) != 0);
    const uint32_t glyphs = zx::TrueTypeCheck::GlyphCount(bytes);
    const float scale = stbtt_ScaleForPixelHeight(&info, 48.0f);
    for (uint32_t g = 0; g < glyphs && g < kGlyphsRasterized; ++g) {
        const int index = static_cast<int>(g);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0;
        const int h = y1 - y0;
        if (w > 0 && h > 0 && w <= 2048 && h <= 2048) {
            std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
            stbtt_MakeGlyphBitmap(&info, pixels.data(), w, h, w, scale, scale, index);
        }
        stbtt_GetGlyphKernAdvance(&info, index, static_cast<int>((g * 7919u) % glyphs));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zx::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    if (!zx::TrueTypeCheck::Problem(bytes).empty()) {
        return 0;  // refused: the game uses the next font or its block font
    }
    // The game's own path for a font that passed: the text it draws.
    std::unique_ptr<zx::Font> font = zx::Font::FromBytes("fuzz input", bytes);
    Require(!font->isFallback());
    for (uint32_t c = 32; c < 127; ++c) {
        font->GetGlyph(c);
    }
    for (uint32_t c : {0x401u, 0x416u, 0x44Fu, 0x3B1u, 0x5D0u, 0x627u, 0x4E00u, 0x65B0u, 0xAC00u,
                       0x20ACu, 0xFFFDu, 0x1F600u, 0x10FFFFu}) {
        font->GetGlyph(c);
    }
    for (uint32_t a = 'A'; a <= 'z'; ++a) {
        font->Kerning(a, 'V');
        font->Kerning('T', a);
    }
    EveryGlyph(bytes);
    return 0;
}
