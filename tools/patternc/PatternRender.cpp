/*
 * Draws each listed pattern as a small grid picture and writes it as a PNG. For every source
 * entry, RenderPatterns looks up the compiled pattern by block and index, sizes an Image to its
 * step count, and paints background, title, then rows of cells from step 0 down. Later paint
 * overwrites earlier paint, so a cell's background, object colour and letter must be drawn in that
 * order. TypeColour picks the object colour and Slug turns names into file name parts; the first
 * failed write ends the run.
 */
#include "PatternRender.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_easy_font.h>
#include <stb_image_write.h>

namespace patternc {
namespace {

constexpr int kCell = 24;
constexpr int kMargin = 44;  // left column: the step number and its instruction
constexpr int kHeader = 22;

struct Rgb {
    uint8_t r, g, b;
};

// Pixels are packed RGB, three bytes each, row by row from the top with no padding; Save relies on
// that layout for its stride.
class Image {
public:
    Image(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h * 3), 0) {}
    // Paints the half-open rectangle from (x0, y0) up to but not including (x1, y1), clipped to
    // the image, so callers may overshoot the edges. An empty or reversed rectangle paints
    // nothing.
    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::max(0, y0); y < std::min(h_, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) {
                uint8_t* p = &px_[static_cast<size_t>((y * w_ + x) * 3)];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
        }
    }
    /// stb_easy_font text, scaled by `s`.
    void Text(int x, int y, const std::string& text, Rgb c, int s = 1) {
        // Each quad takes 4 vertices of 16 bytes, so the buffer holds 60000 / 64 = 937 quads. It
        // is static, shared by every call, and must not be used from two threads at once.
        static char buffer[60000];
        const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr,
                                              buffer, sizeof(buffer));
        const float* v = reinterpret_cast<const float*>(buffer);
        for (int q = 0; q < quads; ++q) {
            // Each vertex: x, y, z and a packed colour (16 bytes).
            const float* a = v + q * 16;
            // A quad is 16 floats; 8 floats on is its third vertex, the corner opposite the first,
            // and the two corners give the whole rectangle.
            const float* b = a + 8;
            Fill(x + static_cast<int>(a[0]) * s, y + static_cast<int>(a[1]) * s,
                 x + static_cast<int>(b[0]) * s, y + static_cast<int>(b[1]) * s, c);
        }
    }
    bool Save(const std::string& path) const {
        return stbi_write_png(path.c_str(), w_, h_, 3, px_.data(), w_ * 3) != 0;
    }

private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

// One colour per family so a pattern's economy reads at a glance: gold coins,
// greens for props and scenery, blues for vehicles by value, purples for
// treasures and landmarks, warm colours for people, red for hostiles.
Rgb TypeColour(int32_t type) {
    static const std::array<Rgb, 24> kColours = {{
        {255, 200, 40},   // 0 coin
        {120, 200, 90},   // A props
        {230, 40, 60},    // B chaser
        {200, 40, 40},    // C tank
        {240, 70, 70},    // D police
        {210, 60, 60},    // E soldier
        {80, 160, 230},   // F
        {70, 140, 220},   // G
        {60, 120, 210},   // H
        {50, 100, 200},   // I
        {40, 80, 190},    // J
        {30, 60, 170},    // K
        {20, 40, 150},    // L
        {170, 90, 220},   // M landmark
        {150, 70, 210},   // N monument
        {40, 110, 50},    // O trees
        {120, 110, 100},  // P rocks
        {200, 120, 230},  // Q treasure
        {180, 100, 240},  // R treasure
        {255, 60, 160},   // S hostile slot
        {90, 150, 80},    // T scenery set
        {255, 150, 40},   // U VIP
        {250, 180, 90},   // V civilian
        {220, 170, 120},  // W farmer
    }};
    // A type outside 0 .. 23 comes out white instead of reading past the table.
    return type >= 0 && type < 24 ? kColours[static_cast<size_t>(type)] : Rgb{255, 255, 255};
}

// Runs of other characters shrink to one underscore, with none at either end: "Big  Tank (2)!"
// becomes "big_tank_2". A name without letters or digits gives an empty string.
std::string Slug(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!out.empty() && out.back() != '_') {
            out += '_';
        }
    }
    while (!out.empty() && out.back() == '_') {
        out.pop_back();
    }
    return out;
}

}  // namespace

bool RenderPatterns(const PatternDefs::AllPatterns& data,
                    const std::vector<PatternText::SourcePattern>& sources, const std::string& dir,
                    std::string& error) {
    // A folder that cannot be made shows up as a failed Save of the first picture.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const auto& source : sources) {
        const auto& pattern = data.allPatterns[static_cast<size_t>(source.block)]
                                  .pattern[static_cast<size_t>(source.index)];
        const int steps = static_cast<int>(pattern.size());
        const int w = kMargin + PatternDefs::kNodesPerStep * kCell;
        const int h = kHeader + steps * kCell;
        Image img(w, h);
        img.Fill(0, 0, w, h, {11, 16, 38});
        img.Text(4, 6,
                 std::string(PatternDefs::PatternTypeName(source.block)) + " " +
                     std::to_string(source.index) + ": " + source.name,
                 {230, 230, 230});
        for (int s = 0; s < steps; ++s) {
            const auto& step = pattern[static_cast<size_t>(s)];
            const int y = kHeader + s * kCell;
            std::string margin = std::to_string(s);
            if (step.patternInstruction == PatternDefs::kPiRep) {
                margin += " R" + std::to_string(step.patternParam1) + "+" +
                          std::to_string(step.patternParam2);
            }
            img.Text(3, y + 8, margin, {180, 180, 200});
            for (int j = 0; j < PatternDefs::kNodesPerStep; ++j) {
                const int x = kMargin + j * kCell;
                const bool centre = j == PatternDefs::kNodesPerStep / 2;
                // The one pixel inset leaves the background visible as grid lines, 2 pixels wide
                // between neighbours.
                img.Fill(x + 1, y + 1, x + kCell - 1, y + kCell - 1,
                         centre ? Rgb{40, 48, 78} : Rgb{28, 34, 60});
                const int32_t ni = step.nodeInstruction[static_cast<size_t>(j)];
                if (ni == PatternDefs::kNiEnmy) {
                    const int32_t type = step.nodeParamA[static_cast<size_t>(j)];
                    img.Fill(x + 2, y + 2, x + kCell - 2, y + kCell - 2, TypeColour(type));
                    // Letters start at type 1, so type 20 gives 'A' + 19 = 'T'; type 0 has its own
                    // sign.
                    const std::string letter =
                        type == 0 ? "$" : std::string(1, static_cast<char>('A' + type - 1));
                    img.Text(x + 3, y + 3, letter, {10, 10, 10}, 2);
                    // Hostile selector and scenery set, the parameter that changes the look.
                    const int32_t b = step.nodeParamB[static_cast<size_t>(j)];
                    if ((type == PatternDefs::kNpEnS || type == 20) && b >= 0) {
                        img.Text(x + 15, y + 13, std::to_string(b), {255, 255, 255});
                    }
                } else if (ni == PatternDefs::kNiTile) {
                    img.Fill(x + 6, y + 6, x + kCell - 6, y + kCell - 6, {59, 213, 255});
                }
            }
        }
        // The index is padded to two digits so files sort in order (7 gives 07), and it keeps
        // apart patterns whose names give the same slug.
        const std::string file = dir + "/" + Slug(PatternDefs::PatternTypeName(source.block)) +
                                 "_" + (source.index < 10 ? "0" : "") +
                                 std::to_string(source.index) + "_" + Slug(source.name) + ".png";
        if (!img.Save(file)) {
            error = "cannot write " + file;
            return false;
        }
    }
    return true;
}

}  // namespace patternc
