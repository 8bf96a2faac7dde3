// The font check in front of stb_truetype: whole fonts pass, damaged ones are
// refused with what is wrong, and no font that passes makes stb_truetype read
// outside the file (the sanitizers watch the bake of every mutated font).

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Font.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/TrueTypeCheck.h"

namespace {

using Bytes = std::vector<uint8_t>;

/// The game's font as the system has it; empty where it is not installed.
Bytes SystemFont() {
    for (const std::string& path : zx::Font::StandardPaths()) {
        if (path.find("/usr/share/fonts/") == 0) {
            if (auto bytes = zx::Storage::ReadAll(path)) {
                return *bytes;
            }
        }
    }
    return {};
}

uint16_t U16(const Bytes& b, size_t at) {
    return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}
uint32_t U32(const Bytes& b, size_t at) {
    return (static_cast<uint32_t>(U16(b, at)) << 16) | U16(b, at + 2);
}
void PutU16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}
void PutU32(Bytes& b, size_t at, uint32_t v) {
    PutU16(b, at, static_cast<uint16_t>(v >> 16));
    PutU16(b, at + 2, static_cast<uint16_t>(v));
}

/// The directory record of a table: its offset and length fields' places.
size_t Record(const Bytes& font, const char* tag) {
    for (size_t i = 0; i < U16(font, 4); ++i) {
        if (std::memcmp(font.data() + 12 + 16 * i, tag, 4) == 0) {
            return 12 + 16 * i;
        }
    }
    return 0;
}
size_t TableAt(const Bytes& font, const char* tag) {
    return U32(font, Record(font, tag) + 8);
}

/// Glyph `g`'s offset in glyf (the font's loca uses 32-bit entries when head says so).
size_t GlyphAt(const Bytes& font, uint32_t g) {
    const size_t loca = TableAt(font, "loca");
    const bool wide = U16(font, TableAt(font, "head") + 50) == 1;
    const size_t glyf = TableAt(font, "glyf");
    return glyf + (wide ? U32(font, loca + 4 * g) : U16(font, loca + 2 * g) * 2u);
}

/// The character map stb_truetype reads: the last Unicode one, as an offset in the file.
size_t PickedMap(const Bytes& font, size_t* record = nullptr) {
    const size_t cmap = TableAt(font, "cmap");
    size_t picked = 0;
    for (size_t i = 0; i < U16(font, cmap + 2); ++i) {
        const size_t at = cmap + 4 + 8 * i;
        const uint16_t platform = U16(font, at);
        const uint16_t encoding = U16(font, at + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            picked = cmap + U32(font, at + 4);
            if (record != nullptr) {
                *record = at;
            }
        }
    }
    return picked;
}

/// The first composite glyph of the font, or 0.
uint32_t FirstComposite(const Bytes& font) {
    const uint32_t glyphs = U16(font, TableAt(font, "maxp") + 4);
    for (uint32_t g = 1; g < glyphs; ++g) {
        const size_t at = GlyphAt(font, g);
        if (GlyphAt(font, g + 1) > at && static_cast<int16_t>(U16(font, at)) < 0) {
            return g;
        }
    }
    return 0;
}

TEST(TrueTypeCheck, WholeFontsPass) {
    const Bytes font = SystemFont();
    if (font.empty()) {
        GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    }
    EXPECT_EQ(zx::TrueTypeCheck::Problem(font), "");
    EXPECT_GT(zx::TrueTypeCheck::GlyphCount(font), 1000u);
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(ZX_TEST_SOURCE_DIR) / "fuzz" / "corpus" / "fuzz_font")) {
        const auto seed = zx::Storage::ReadAll(entry.path().string());
        ASSERT_TRUE(seed.has_value());
        EXPECT_EQ(zx::TrueTypeCheck::Problem(*seed), "") << entry.path();
    }
}

TEST(TrueTypeCheck, DamagedFontsAreRefusedWithWhatIsWrong) {
    const Bytes font = SystemFont();
    if (font.empty()) {
        GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    }
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* says;
    };
    const Case cases[] = {
        // What made stb_truetype read past the buffer: the file's first 100 bytes.
        {"cut to its first 100 bytes", [](Bytes& b) { b.resize(100); },
         "table directory runs past the end"},
        {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }, "runs past the end of the file"},
        {"not a font", [](Bytes& b) { PutU32(b, 0, 0x12345678); }, "not a TrueType font"},
        {"a CFF font", [](Bytes& b) { std::memcpy(b.data(), "OTTO", 4); }, "CFF outlines"},
        {"no glyph outlines",
         [](Bytes& b) { std::memcpy(b.data() + Record(b, "glyf"), "xxxx", 4); }, "no glyf table"},
        {"a table far past the end", [](Bytes& b) { PutU32(b, Record(b, "hmtx") + 8, 0x7FFFFFF0); },
         "runs past the end of the file"},
        {"no horizontal metrics", [](Bytes& b) { PutU16(b, TableAt(b, "hhea") + 34, 0); },
         "count of horizontal metrics is 0"},
        {"more glyphs than metrics", [](Bytes& b) { PutU16(b, TableAt(b, "maxp") + 4, 0xFFFF); },
         "too short for its glyphs"},
        {"ascent below descent", [](Bytes& b) { PutU16(b, TableAt(b, "hhea") + 4, 0xF000); },
         "ascent is not above"},
        {"a character map outside its table",
         [](Bytes& b) {
             size_t record = 0;
             PickedMap(b, &record);
             PutU32(b, record + 4, 0xFFFFFF);
         },
         "outside its cmap"},
        {"a character map of a format stb_truetype does not read",
         [](Bytes& b) { PutU16(b, PickedMap(b), 2); }, "has format 2"},
        {"a glyph past the glyf table",
         [](Bytes& b) {
             const size_t loca = TableAt(b, "loca");
             const bool wide = U16(b, TableAt(b, "head") + 50) == 1;
             if (wide) {
                 PutU32(b, loca + 4 * 36, 0x7FFFFFF0);
             } else {
                 PutU16(b, loca + 2 * 36, 0xFFF0);
             }
         },
         "outside the glyf table"},
        {"a composite glyph that holds itself",
         [](Bytes& b) {
             const uint32_t g = FirstComposite(b);
             PutU16(b, GlyphAt(b, g) + 12, static_cast<uint16_t>(g));
         },
         "contains itself"},
        {"a composite glyph of a glyph not there",
         [](Bytes& b) { PutU16(b, GlyphAt(b, FirstComposite(b)) + 12, 0xFFFE); },
         "which is not there"},
        {"contours out of order",
         [](Bytes& b) {
             for (uint32_t g = 1;; ++g) {
                 const size_t at = GlyphAt(b, g);
                 if (static_cast<int16_t>(U16(b, at)) >= 2) {
                     PutU16(b, at + 10, 0xFFFF);
                     return;
                 }
             }
         },
         "contours out of order"},
        {"kerning pairs past the kern table",
         [](Bytes& b) { PutU16(b, TableAt(b, "kern") + 10, 0xFFFF); }, "kern table lists"},
        {"a GPOS lookup past the table",
         [](Bytes& b) {
             const size_t gpos = TableAt(b, "GPOS");
             const size_t list = gpos + U16(b, gpos + 8);
             PutU16(b, list + 2, 0xFFFF);
         },
         "GPOS"},
    };
    // The segment map's search, on a font that reads its characters through one.
    const auto small = zx::Storage::ReadAll(std::string(ZX_TEST_SOURCE_DIR) +
                                            "/fuzz/corpus/fuzz_font/latin_gpos.ttf");
    ASSERT_TRUE(small.has_value());
    ASSERT_EQ(U16(*small, PickedMap(*small)), 4);
    const Case segmentCases[] = {
        {"a segment map's search fields", [](Bytes& b) { PutU16(b, PickedMap(b) + 12, 0xFFF0); },
         "search fields"},
        {"segments out of order", [](Bytes& b) { PutU16(b, PickedMap(b) + 14, 0xFFFF); },
         "segments are out of order"},
        {"a glyph array past the map",
         [](Bytes& b) {
             const size_t m = PickedMap(b);
             const size_t segs = U16(b, m + 6) / 2;
             PutU16(b, m + 16 + 6 * segs, 0xFFF0);  // the first segment's range offset
         },
         "points past its end"},
    };
    std::vector<std::pair<const Case*, const Bytes*>> all;
    for (const Case& c : cases) {
        all.emplace_back(&c, &font);
    }
    for (const Case& c : segmentCases) {
        all.emplace_back(&c, &*small);
    }
    for (const auto& [pc, base] : all) {
        const Case& c = *pc;
        SCOPED_TRACE(c.name);
        Bytes damaged = *base;
        c.damage(damaged);
        const std::string problem = zx::TrueTypeCheck::Problem(damaged);
        EXPECT_NE(problem.find(c.says), std::string::npos) << "said: " << problem;
        zx::Log::BeginCapture();
        const std::unique_ptr<zx::Font> loaded = zx::Font::FromBytes("damaged.ttf", damaged);
        EXPECT_TRUE(loaded->isFallback()) << "the block font stands in";
        EXPECT_TRUE(zx::Log::CapturedContains("WARNING: the font damaged.ttf is damaged (" +
                                              problem + ")"));
        zx::Log::EndCapture();
        loaded->GetGlyph('A');  // the block font draws
    }
}

TEST(TrueTypeCheck, AContourOfOneOffCurvePointAtTheEndIsRefused) {
    // stb_truetype reads the point after such a contour's start, past its own
    // array: the fuzz target found it with this check taken out.
    const auto bytes =
        zx::Storage::ReadAll(std::string(ZX_TEST_SOURCE_DIR) +
                             "/fuzz/regressions/fuzz_font/last_contour_one_point_off_curve");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_NE(
        zx::TrueTypeCheck::Problem(*bytes).find("ends in a contour of one point off the curve"),
        std::string::npos)
        << zx::TrueTypeCheck::Problem(*bytes);
}

// The attack that found the crash: single-byte changes at random places of the
// real font. Each font either is refused or is baked with every character of
// the game's texts; under the sanitizers a read outside the file fails here.
TEST(TrueTypeCheck, MutatedFontsAreRefusedOrBakedSafely) {
    const Bytes font = SystemFont();
    if (font.empty()) {
        GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    }
    std::mt19937 rng(90);
    std::uniform_int_distribution<size_t> head(0, 4096);
    std::uniform_int_distribution<size_t> anywhere(0, font.size() - 1);
    int refused = 0;
    for (int mutant = 0; mutant < 90; ++mutant) {
        Bytes bytes = font;
        // Half in the directory and the small tables at the start, half anywhere.
        for (int change = 0; change < 4; ++change) {
            const size_t at = mutant % 2 == 0 ? head(rng) : anywhere(rng);
            bytes[at] = static_cast<uint8_t>(rng());
        }
        zx::Log::BeginCapture();
        const std::unique_ptr<zx::Font> loaded = zx::Font::FromBytes("mutant", bytes);
        for (uint32_t c = 32; c < 127; ++c) {
            loaded->GetGlyph(c);
            loaded->Kerning(c, 'A');
        }
        for (uint32_t c : {0xC4u, 0xE9u, 0x416u, 0x3A9u, 0x65B0u}) {
            loaded->GetGlyph(c);
        }
        refused += loaded->isFallback() ? 1 : 0;
        zx::Log::EndCapture();
    }
    EXPECT_GT(refused, 0) << "some changes must be damage the check sees";
    EXPECT_LT(refused, 90) << "and some leave a font stb_truetype can bake";
}

}  // namespace
