/*
 * Walks a TrueType file the way stb_truetype would read it and returns a sentence about the first
 * problem found, or an empty string. stb_truetype follows the offsets in a file without range
 * checks, so each one is tested here against its table. FindTables fills the shared Font with
 * table views, and CheckMetrics then adds the glyph count and index format. The character map,
 * kerning and outline checks rely on both having passed. Within every step, a Has call must come
 * before the reads it covers.
 */
#include "platform/TrueTypeCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace zx {
namespace {

/// A table of the font: its place in the file, read big-endian with every
/// read checked against its end.
struct Table {
    // A view into the caller's buffer, not a copy, so the file bytes must outlive the table.
    std::span<const uint8_t> bytes;
    // Tells a missing table from one of length zero, which is present but fails every Has for a
    // byte or more.
    bool present = false;

    // Subtracts instead of adding, so a huge `at` or `size` cannot wrap round. In a table of 12
    // bytes, Has(10, 4) compares 4 with the 2 bytes left and fails.
    bool Has(uint64_t at, uint64_t size) const {
        return at <= bytes.size() && size <= bytes.size() - at;
    }
    // Does no check of its own: the caller must already have called Has for these bytes.
    uint16_t U16(uint64_t at) const {
        return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
    }
    int16_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(uint64_t at) const { return (static_cast<uint32_t>(U16(at)) << 16) | U16(at + 2); }
};

/// Throws nothing: each step returns the problem it found, or empty.
using Problem = std::string;

struct Font {
    std::span<const uint8_t> file;
    Table cmap, head, hhea, hmtx, loca, glyf, maxp, kern, gpos;
    // CheckMetrics sets this and `locFormat`; GlyphSpan and the outline walk depend on them.
    uint32_t glyphs = 0;
    int locFormat = 0;
};

// Reads the 12-byte header and the directory of 16-byte records behind it, and points the Font's
// tables at their parts of the file.
Problem FindTables(Font& f) {
    const Table whole{f.file, true};
    if (!whole.Has(0, 12)) {
        return "it is too short to be a font";
    }
    const uint32_t version = whole.U32(0);
    if (version == 0x4F54544F) {  // "OTTO"
        return "it is an OpenType font with CFF outlines, which the game does not read";
    }
    if (version == 0x74746366) {  // "ttcf"
        return "it is a font collection, not one font";
    }
    if (version != 0x00010000 && version != 0x74727565) {  // TrueType 1.0, "true"
        return "it is not a TrueType font";
    }
    const uint16_t count = whole.U16(4);
    if (!whole.Has(12, 16ull * count)) {
        return "its table directory runs past the end of the file";
    }
    struct Wanted {
        const char* tag;
        Table* table;
    };
    const std::array<Wanted, 9> wanted = {{{"cmap", &f.cmap},
                                           {"head", &f.head},
                                           {"hhea", &f.hhea},
                                           {"hmtx", &f.hmtx},
                                           {"loca", &f.loca},
                                           {"glyf", &f.glyf},
                                           {"maxp", &f.maxp},
                                           {"kern", &f.kern},
                                           {"GPOS", &f.gpos}}};
    // Every record must lie inside the file, including those of tables that are not used here.
    for (uint32_t i = 0; i < count; ++i) {
        // A record holds the tag at +0, the offset at +8 and the length at +12. Record 2 starts at
        // 12 + 32 = 44.
        const uint64_t record = 12 + 16ull * i;
        const uint32_t offset = whole.U32(record + 8);
        const uint32_t length = whole.U32(record + 12);
        if (!whole.Has(offset, length)) {
            return "table " + std::to_string(i) + " runs past the end of the file";
        }
        for (const Wanted& w : wanted) {
            // stb_truetype takes the first table of a tag; so does this check.
            if (!w.table->present && std::memcmp(f.file.data() + record, w.tag, 4) == 0) {
                *w.table = Table{f.file.subspan(offset, length), true};
            }
        }
    }
    for (const Wanted& w : wanted) {
        // Kerning may be absent; the later checks then pass at once.
        const bool optional = std::strcmp(w.tag, "kern") == 0 || std::strcmp(w.tag, "GPOS") == 0;
        if (!w.table->present && !optional) {
            return std::string("it has no ") + w.tag + " table";
        }
    }
    return {};
}

// Reads the counts that size the other tables, then proves that hmtx and loca are long enough for
// every glyph index below `glyphs`.
Problem CheckMetrics(Font& f) {
    if (!f.head.Has(0, 54)) {
        return "its head table is too short";
    }
    // 0 means 16-bit loca entries and 1 means 32-bit ones. Read as unsigned, a negative value is
    // refused by the same comparison.
    f.locFormat = f.head.U16(50);
    if (f.locFormat > 1) {
        return "its glyph index format " + std::to_string(f.locFormat) + " is unknown";
    }
    if (!f.maxp.Has(0, 6)) {
        return "its maxp table is too short";
    }
    f.glyphs = f.maxp.U16(4);
    if (f.glyphs == 0) {
        return "it has no glyphs";
    }
    if (!f.hhea.Has(0, 36)) {
        return "its hhea table is too short";
    }
    // stb_truetype divides by this difference when it scales a font to a pixel height, so zero
    // must not get through.
    if (static_cast<int>(f.hhea.S16(4)) - f.hhea.S16(6) <= 0) {
        return "its ascent is not above its descent";
    }
    // Glyphs past this count reuse the last full metric, so there has to be at least one.
    const uint32_t metrics = f.hhea.U16(34);
    if (metrics == 0 || metrics > f.glyphs) {
        return "its count of horizontal metrics is " + std::to_string(metrics) + " for " +
               std::to_string(f.glyphs) + " glyphs";
    }
    // Full metrics take 4 bytes and the remaining glyphs 2 each: 3 metrics for 5 glyphs need 12 +
    // 4 = 16 bytes.
    if (!f.hmtx.Has(0, 4ull * metrics + 2ull * (f.glyphs - metrics))) {
        return "its hmtx table is too short for its glyphs";
    }
    const uint64_t entry = f.locFormat == 0 ? 2 : 4;
    // One entry more than there are glyphs, because a glyph ends where the next one starts.
    if (!f.loca.Has(0, entry * (f.glyphs + 1ull))) {
        return "its loca table is too short for its glyphs";
    }
    return {};
}

/// Where glyph `g` lies in glyf, as stb_truetype finds it.
std::pair<uint64_t, uint64_t> GlyphSpan(const Font& f, uint32_t g) {
    // The short format stores half the offset, so an entry of 50 means byte 100.
    if (f.locFormat == 0) {
        return {f.loca.U16(2ull * g) * 2ull, f.loca.U16(2ull * g + 2) * 2ull};
    }
    return {f.loca.U32(4ull * g), f.loca.U32(4ull * g + 4)};
}

// --- the character map ---------------------------------------------------------------

/// The subtable stb_truetype picks: the last Microsoft Unicode or Unicode platform entry.
Problem FindCharacterMap(const Font& f, uint64_t& subtable) {
    const Table& c = f.cmap;
    if (!c.Has(0, 4)) {
        return "its cmap table is too short";
    }
    const uint16_t count = c.U16(2);
    if (!c.Has(4, 8ull * count)) {
        return "its cmap table lists more maps than it holds";
    }
    std::optional<uint64_t> picked;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t record = 4 + 8ull * i;
        const uint16_t platform = c.U16(record);
        const uint16_t encoding = c.U16(record + 2);
        // Platform 3 is Microsoft, with encoding 1 for the basic plane and 10 for full Unicode;
        // platform 0 is Unicode itself. A later match replaces an earlier one.
        if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0) {
            picked = c.U32(record + 4);
        }
    }
    if (!picked) {
        return "it has no Unicode character map";
    }
    // Only the format number is covered here; CheckCharacterMap checks the rest once it knows the
    // format.
    if (!c.Has(*picked, 2)) {
        return "its character map lies outside its cmap table";
    }
    subtable = *picked;
    return {};
}

/// Format 4 as stb_truetype reads it, for every code point it can be asked: each
/// read of the search and of the glyph array must stay inside the table.
Problem CheckSegmentMap(const Table& c, uint64_t m) {
    if (!c.Has(m, 14)) {
        return "its character map is cut short";
    }
    // The file stores twice the number of segments, so an odd value is malformed.
    const uint32_t segCountX2 = c.U16(m + 6);
    const uint32_t segs = segCountX2 >> 1;
    if (segs == 0 || (segCountX2 & 1u) != 0) {
        return "its character map has no segments";
    }
    // Finds the largest power of two not above the segment count, from which the search fields
    // follow. For 39 segments it is 32 with log 5, so the fields must read 64, 5 and 78 - 64 = 14.
    uint32_t power = 1;
    uint32_t log = 0;
    while (power * 2 <= segs) {
        power *= 2;
        ++log;
    }
    if (c.U16(m + 8) != 2 * power || c.U16(m + 10) != log ||
        c.U16(m + 12) != 2 * segs - 2 * power) {
        return "its character map's search fields do not fit its segments";
    }
    const uint64_t endCount = m + 14;
    // A 14-byte header, 2 bytes of padding and four arrays of 2 bytes per segment: ends, starts,
    // deltas and range offsets.
    if (!c.Has(m, 16 + 8ull * segs)) {
        return "its character map's segments run past its end";
    }
    auto end = [&](uint32_t i) { return c.U16(endCount + 2ull * i); };
    auto start = [&](uint32_t i) { return c.U16(m + 16 + 2ull * segs + 2ull * i); };
    // The binary search needs strictly rising ends to find a single segment for a code point.
    for (uint32_t i = 0; i + 1 < segs; ++i) {
        if (end(i) >= end(i + 1)) {
            return "its character map's segments are out of order";
        }
    }
    for (uint32_t i = 0; i < segs; ++i) {
        const uint64_t rangeAt = m + 16 + 6ull * segs + 2ull * i;
        const uint16_t rangeOffset = c.U16(rangeAt);
        // A range offset of 0 means the glyph comes from the delta alone, with no read of the
        // glyph array. A segment whose start lies above its end covers no code point.
        if (rangeOffset == 0 || start(i) > end(i)) {
            continue;
        }
        // The glyph of code point p sits at rangeAt + rangeOffset + 2 (p - start).
        const uint64_t last = rangeAt + rangeOffset + 2ull * (end(i) - start(i));
        // Addresses rise with the code point, so checking the last one covers the segment. With
        // rangeAt 100, offset 20 and code points 65 to 90, it is 100 + 20 + 50 = 170.
        if (!c.Has(last, 2)) {
            return "its character map points past its end";
        }
    }
    // stb_truetype's search. With the search fields as the format defines them
    // and the segments in order it is the standard binary search, whose reads
    // stay among the segment ends; it is replayed at every segment's edges
    // (where its path changes), so a font that breaks that reasoning is refused.
    const uint32_t rangeShift = c.U16(m + 12) >> 1;
    // Looks for the first segment whose end is not below p. With ends 10, 20 and 0xFFFF and p =
    // 15, the first jump is not taken, the single step passes 10, and the search settles on 20,
    // segment 1.
    auto search = [&](uint32_t p) -> Problem {
        uint64_t at = endCount;
        if (!c.Has(at + rangeShift * 2ull, 2)) {
            return "its character map's search runs past its end";
        }
        if (p >= c.U16(at + rangeShift * 2ull)) {
            at += rangeShift * 2ull;
        }
        // From here `at` sits one entry before the candidates, so it may point just ahead of the
        // first end; the += 2 after the loop brings it back.
        at -= 2;
        uint32_t range = c.U16(m + 8) >> 1;
        for (uint32_t step = c.U16(m + 10); step > 0; --step) {
            range >>= 1;
            if (!c.Has(at + range * 2ull, 2)) {
                return "its character map's search runs past its end";
            }
            if (p > c.U16(at + range * 2ull)) {
                at += range * 2ull;
            }
        }
        at += 2;
        if (at < endCount || ((at - endCount) >> 1) >= segs) {
            return "its character map's search leaves its segments";
        }
        return {};
    };
    for (uint32_t i = 0; i < segs; ++i) {
        for (uint32_t p : {uint32_t{start(i)}, uint32_t{end(i)}, end(i) + 1u, 0u, 0xFFFFu}) {
            // The code point after an end of 0xFFFF is 0x10000, which a 16-bit map cannot be asked
            // for.
            if (p <= 0xFFFF) {
                if (Problem problem = search(p); !problem.empty()) {
                    return problem;
                }
            }
        }
    }
    return {};
}

// Picks the subtable first, then checks the size its format implies. FindCharacterMap has already
// proved that the format number can be read.
Problem CheckCharacterMap(const Font& f) {
    uint64_t m = 0;
    if (Problem p = FindCharacterMap(f, m); !p.empty()) {
        return p;
    }
    const Table& c = f.cmap;
    switch (c.U16(m)) {
        case 0:
            if (!c.Has(m, 6) || !c.Has(m, c.U16(m + 2))) {
                return "its character map is cut short";
            }
            return {};
        case 6:
            // Format 6 has a 10-byte header with the entry count at +8, followed by one 2-byte
            // glyph index per entry.
            if (!c.Has(m, 10) || !c.Has(m, 10 + 2ull * c.U16(m + 8))) {
                return "its character map is cut short";
            }
            return {};
        case 4:
            return CheckSegmentMap(c, m);
        case 12:
        case 13:
            // Groups of 12 bytes follow a 16-byte header. The 64-bit product cannot overflow even
            // for the largest 32-bit count.
            if (!c.Has(m, 16) || !c.Has(m, 16 + 12ull * c.U32(m + 12))) {
                return "its character map is cut short";
            }
            return {};
        default:
            return "its character map has format " + std::to_string(c.U16(m)) +
                   ", which stb_truetype does not read";
    }
}

// --- kerning ---------------------------------------------------------------------------

Problem CheckKern(const Font& f) {
    const Table& k = f.kern;
    if (!k.present) {
        return {};
    }
    if (!k.Has(0, 4)) {
        return "its kern table is too short";
    }
    // Looks at the first subtable only, as stb_truetype does.
    if (k.U16(2) >= 1) {
        if (!k.Has(0, 18)) {
            return "its kern table is too short";
        }
        // The value 1 marks horizontal kerning in format 0. Its pairs start at byte 18 and take 6
        // bytes each: two glyph indices and a value.
        if (k.U16(8) == 1 && !k.Has(18, 6ull * k.U16(10))) {
            return "its kern table lists more pairs than it holds";
        }
    }
    return {};
}

/// The coverage table at `at`: false when a read would leave the table; `maxIndex` is
/// the largest coverage index it can give (-1 when it gives none).
bool CheckCoverage(const Table& g, uint64_t at, int64_t& maxIndex) {
    // Stays at -1 for an empty table or an unknown format, which CheckPairSubtable takes as
    // matching no glyph.
    maxIndex = -1;
    if (!g.Has(at, 2)) {
        return false;
    }
    const uint16_t format = g.U16(at);
    if (format == 1) {
        if (!g.Has(at, 4) || !g.Has(at + 4, 2ull * g.U16(at + 2))) {
            return false;
        }
        // Format 1 lists glyphs, and the coverage index is the position in that list.
        maxIndex = static_cast<int64_t>(g.U16(at + 2)) - 1;
    } else if (format == 2) {
        if (!g.Has(at, 4) || !g.Has(at + 4, 6ull * g.U16(at + 2))) {
            return false;
        }
        for (uint32_t r = 0; r < g.U16(at + 2); ++r) {
            const uint64_t record = at + 4 + 6ull * r;
            const int64_t first = g.U16(record);
            const int64_t last = g.U16(record + 2);
            if (last >= first) {
                // In format 2 a glyph's index is the range's start index plus its distance from
                // the first glyph. A range of glyphs 10 to 14 that starts at index 3 reaches 7.
                maxIndex = std::max(maxIndex, g.U16(record + 4) + last - first);
            }
        }
    }
    return true;
}

// Checks a table that sorts glyphs into classes: format 1 has 2 bytes per glyph after a 6-byte
// header, format 2 has 6-byte ranges after a 4-byte one. Other formats pass, as nothing beyond the
// format number is read for them.
bool CheckClassDef(const Table& g, uint64_t at) {
    if (!g.Has(at, 2)) {
        return false;
    }
    switch (g.U16(at)) {
        case 1:
            return g.Has(at, 6) && g.Has(at + 6, 2ull * g.U16(at + 4));
        case 2:
            return g.Has(at, 4) && g.Has(at + 4, 6ull * g.U16(at + 2));
        default:
            return true;
    }
}

/// One pair adjustment subtable, with every read stb_truetype can make for some pair.
Problem CheckPairSubtable(const Table& g, uint64_t t) {
    const Problem bad = "its GPOS kerning runs past the table";
    if (!g.Has(t, 4)) {
        return bad;
    }
    int64_t maxIndex = -1;
    // Offsets in a subtable count from its own start `t`, not from the start of GPOS.
    if (!CheckCoverage(g, t + g.U16(t + 2), maxIndex)) {
        return bad;
    }
    const uint16_t format = g.U16(t);
    if (maxIndex < 0 || (format != 1 && format != 2)) {
        return {};  // never matches, or stb_truetype stops at the format
    }
    // Value format 4 for the first glyph and 0 for the second mean a single 2-byte advance per
    // pair. The record sizes used below hold only for that combination.
    if (!g.Has(t, 8) || g.U16(t + 4) != 4 || g.U16(t + 6) != 0) {
        return g.Has(t, 8) ? Problem{} : bad;  // other value formats are left alone
    }
    if (format == 1) {
        // The pair set offset is read before its index is compared with the count.
        if (!g.Has(t + 10, 2ull * (static_cast<uint64_t>(maxIndex) + 1))) {
            return bad;
        }
        const uint16_t sets = g.Has(t, 10) ? g.U16(t + 8) : 0;
        for (int64_t i = 0; i <= maxIndex; ++i) {
            const uint64_t set = t + g.U16(t + 10 + 2ull * static_cast<uint64_t>(i));
            // Even a set whose index is past the count has its first 2 bytes read, so this applies
            // to every index the coverage can give.
            if (!g.Has(set, 2)) {
                return bad;
            }
            // Each pair record takes 4 bytes, the second glyph and the advance, after the set's
            // 2-byte count.
            if (i < sets && !g.Has(set + 2, 4ull * g.U16(set))) {
                return bad;
            }
        }
        return {};
    }
    // Format 2 keeps one advance for each pair of classes from byte 16 on: 3 first classes by 4
    // second ones need 24 bytes.
    if (!g.Has(t, 16) || !CheckClassDef(g, t + g.U16(t + 8)) ||
        !CheckClassDef(g, t + g.U16(t + 10)) ||
        !g.Has(t + 16, 2ull * g.U16(t + 12) * g.U16(t + 14))) {
        return bad;
    }
    return {};
}

// Follows the chain from header to lookup list to lookup to subtable, where each offset is
// relative to the structure that holds it.
Problem CheckGpos(const Font& f) {
    const Table& g = f.gpos;
    if (!g.present) {
        return {};
    }
    if (!g.Has(0, 4)) {
        return "its GPOS table is too short";
    }
    if (g.U16(0) != 1 || g.U16(2) != 0) {
        return {};  // a version stb_truetype does not read
    }
    if (!g.Has(0, 10)) {
        return "its GPOS table is too short";
    }
    const uint64_t list = g.U16(8);
    if (!g.Has(list, 2) || !g.Has(list + 2, 2ull * g.U16(list))) {
        return "its GPOS lookup list runs past the table";
    }
    for (uint32_t i = 0; i < g.U16(list); ++i) {
        const uint64_t lookup = list + g.U16(list + 2 + 2ull * i);
        if (!g.Has(lookup, 6)) {
            return "a GPOS lookup runs past the table";
        }
        // Type 2 is pair adjustment, the only kind of lookup whose subtables are checked.
        if (g.U16(lookup) != 2) {
            continue;
        }
        const uint16_t subtables = g.U16(lookup + 4);
        if (!g.Has(lookup + 6, 2ull * subtables)) {
            return "a GPOS lookup runs past the table";
        }
        for (uint32_t s = 0; s < subtables; ++s) {
            if (Problem p = CheckPairSubtable(g, lookup + g.U16(lookup + 6 + 2ull * s));
                !p.empty()) {
                return p;
            }
        }
    }
    return {};
}

// --- outlines --------------------------------------------------------------------------

/// What walking one glyph found: its box (every coordinate stb_truetype can
/// make from it, control points included), and how many vertices it yields.
struct Outline {
    // Set only after the glyph passed, so the box, vertex count and depth can be reused.
    bool done = false;
    // True while the glyph is on the current path of nested parts, which is how a cycle is
    // noticed.
    bool visiting = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    int64_t vertices = 0;
    // Levels of parts below this glyph: 0 for a simple one.
    int depth = 0;
};

// Walks each glyph and keeps the result, so a part shared by many composites is walked once. Glyph
// and Composite call each other down the tree of parts, and a composite builds its box from the
// stored boxes of its parts.
class OutlineCheck {
public:
    // The list gets its full size here and never grows, so references into it stay valid through
    // the recursion. The Font is held by reference and must outlive this object.
    explicit OutlineCheck(const Font& f) : f_(f), outlines_(f.glyphs) {}

    // Requires g below the glyph count; Composite tests each part's index before calling.
    Problem Glyph(uint32_t g, int depth) {
        Outline& o = outlines_[g];
        if (o.done) {
            // A stored result may be reached again from deeper down, so the depth is tested anew:
            // a part with 2 levels below it, met at depth 3, counts as 5.
            return depth + o.depth > TrueTypeCheck::kMaxCompositeDepth
                       ? "composite glyph " + std::to_string(g) + " nests too deep"
                       : Problem{};
        }
        if (o.visiting) {
            return "composite glyph " + std::to_string(g) + " contains itself";
        }
        const auto [from, to] = GlyphSpan(f_, g);
        if (from > to || to > f_.glyf.bytes.size()) {
            return "glyph " + std::to_string(g) + " lies outside the glyf table";
        }
        o.visiting = true;
        // An empty span is a glyph without an outline, such as a space; it passes with no
        // vertices.
        Problem p = from == to
                        ? Problem{}
                        : Walk(g, Table{f_.glyf.bytes.subspan(from, to - from), true}, depth);
        o.visiting = false;
        o.done = p.empty();
        return p;
    }

private:
    Problem Walk(uint32_t g, const Table& t, int depth) {
        if (!t.Has(0, 10)) {
            return "glyph " + std::to_string(g) + " is cut short";
        }
        // A positive count means a simple glyph and a negative one a composite. Zero has nothing
        // to draw.
        const int16_t contours = t.S16(0);
        if (contours > 0) {
            return Simple(g, t, static_cast<uint32_t>(contours));
        }
        if (contours < 0) {
            return Composite(g, t, depth);
        }
        return {};
    }

    Problem Simple(uint32_t g, const Table& t, uint32_t contours) {
        const std::string name = "glyph " + std::to_string(g);
        // Covers the contour ends after the 10-byte header, plus the 2-byte instruction length
        // that follows them.
        if (!t.Has(10, 2ull * contours + 2)) {
            return name + " is cut short";
        }
        std::vector<uint32_t> ends(contours);
        for (uint32_t c = 0; c < contours; ++c) {
            ends[c] = t.U16(10 + 2ull * c);
            if (c > 0 && ends[c] <= ends[c - 1]) {
                return name + " has contours out of order";
            }
        }
        // The ends are point indices, so ends of 3 and 7 make 8 points.
        const uint32_t points = ends.back() + 1;
        Outline& o = outlines_[g];
        // An upper bound that allows two extra vertices per contour: 8 points in 2 contours count
        // as 12.
        o.vertices = static_cast<int64_t>(points) + 2 * static_cast<int64_t>(contours);
        o.depth = 0;
        if (o.vertices > TrueTypeCheck::kMaxGlyphVertices) {
            return name + " has too many points";
        }
        // Skips the instructions; nothing bounds this offset yet, but each read below tests it
        // with Has.
        uint64_t at = 12 + 2ull * contours + t.U16(10 + 2ull * contours);
        std::vector<uint8_t> flags(points);
        uint8_t flag = 0;
        uint32_t repeat = 0;
        for (uint32_t i = 0; i < points; ++i) {
            if (repeat == 0) {
                if (!t.Has(at, 1)) {
                    return name + "'s flags run past its end";
                }
                flag = t.bytes[at++];
                // Bit 8 says that the next byte counts how many further points share this flag. A
                // count running past the last point is cut off by the loop.
                if ((flag & 8) != 0) {
                    if (!t.Has(at, 1)) {
                        return name + "'s flags run past its end";
                    }
                    repeat = t.bytes[at++];
                }
            } else {
                --repeat;
            }
            flags[i] = flag;
        }
        o.minX = o.maxX = o.minY = o.maxY = 0;  // lines carry a control point of (0, 0)
        // All x deltas come before all y deltas, so `at` carries on from the first pass into the
        // second.
        for (int axis = 0; axis < 2; ++axis) {
            const uint8_t shortBit = axis == 0 ? 2 : 4;
            const uint8_t sameBit = axis == 0 ? 16 : 32;
            int32_t value = 0;
            for (uint32_t i = 0; i < points; ++i) {
                // A short delta is one byte of magnitude, with the same bit giving its sign (set
                // for plus). Otherwise a set same bit means no change and no bytes, and a clear
                // one a signed 16-bit delta.
                if ((flags[i] & shortBit) != 0) {
                    if (!t.Has(at, 1)) {
                        return name + "'s coordinates run past its end";
                    }
                    const int16_t d = t.bytes[at++];
                    value += (flags[i] & sameBit) != 0 ? d : -d;
                } else if ((flags[i] & sameBit) == 0) {
                    if (!t.Has(at, 2)) {
                        return name + "'s coordinates run past its end";
                    }
                    value += t.S16(at);
                    at += 2;
                }
                // Coordinates are stored in 16 bits while the running sum is wider: a sum of 40000
                // is kept as -25536, and the box must hold that value.
                const double stored = static_cast<int16_t>(value);
                double& lo = axis == 0 ? o.minX : o.minY;
                double& hi = axis == 0 ? o.maxX : o.maxY;
                lo = std::min(lo, stored);
                hi = std::max(hi, stored);
            }
        }
        // A contour that starts off the curve borrows its next point: the last
        // contour must then have one.
        const uint32_t lastStart = contours > 1 ? ends[contours - 2] + 1 : 0;
        // Bit 1 marks a point on the curve. Only the last contour matters, since after an earlier
        // one there is always another point in the array.
        if (lastStart == points - 1 && (flags[lastStart] & 1) == 0) {
            return name + " ends in a contour of one point off the curve";
        }
        return {};
    }

    Problem Composite(uint32_t g, const Table& t, int depth) {
        const std::string name = "composite glyph " + std::to_string(g);
        // Tested before any part is followed, which bounds the recursion.
        if (depth >= TrueTypeCheck::kMaxCompositeDepth) {
            return name + " nests too deep";
        }
        uint64_t at = 10;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        int64_t vertices = 0;
        int deepest = 0;
        bool any = false;
        // The file gives no count of parts, only a flag for another one, so the limit ends a list
        // that goes on too long.
        for (int component = 0;; ++component) {
            if (component >= TrueTypeCheck::kMaxComponents) {
                return name + " has too many parts";
            }
            if (!t.Has(at, 4)) {
                return name + " is cut short";
            }
            const uint16_t flags = t.U16(at);
            const uint16_t part = t.U16(at + 2);
            at += 4;
            if ((flags & 2) == 0) {
                return name + " places a part by matching points, which stb_truetype does not";
            }
            // The first four values are the 2x2 matrix and the last two the offset, starting as
            // the identity.
            float m[6] = {1, 0, 0, 1, 0, 0};
            const uint64_t args = (flags & 1) != 0 ? 4 : 2;
            if (!t.Has(at, args)) {
                return name + " is cut short";
            }
            if ((flags & 1) != 0) {
                m[4] = t.S16(at);
                m[5] = t.S16(at + 2);
            } else {
                m[4] = static_cast<int8_t>(t.bytes[at]);
                m[5] = static_cast<int8_t>(t.bytes[at + 1]);
            }
            at += args;
            const int scales = (flags & 8) != 0      ? 1
                               : (flags & 0x40) != 0 ? 2
                               : (flags & 0x80) != 0 ? 4
                                                     : 0;
            if (!t.Has(at, 2ull * static_cast<uint64_t>(scales))) {
                return name + " is cut short";
            }
            if (scales == 1) {
                // Scales are fixed point with 14 fraction bits: a raw 8192 is 0.5.
                m[0] = m[3] = t.S16(at) / 16384.0f;
            } else if (scales == 2) {
                m[0] = t.S16(at) / 16384.0f;
                m[3] = t.S16(at + 2) / 16384.0f;
            } else if (scales == 4) {
                m[0] = t.S16(at) / 16384.0f;
                m[1] = t.S16(at + 2) / 16384.0f;
                m[2] = t.S16(at + 4) / 16384.0f;
                m[3] = t.S16(at + 6) / 16384.0f;
            }
            at += 2ull * static_cast<uint64_t>(scales);
            if (part >= f_.glyphs) {
                return name + " uses glyph " + std::to_string(part) + ", which is not there";
            }
            // On success this leaves the part's box, vertices and depth in outlines_.
            if (Problem p = Glyph(part, depth + 1); !p.empty()) {
                return p;
            }
            const Outline& o = outlines_[part];
            if (o.vertices > 0) {
                // stb_truetype turns each transformed coordinate into a 16-bit one.
                const double sx = std::sqrt(double(m[0]) * m[0] + double(m[1]) * m[1]);
                const double sy = std::sqrt(double(m[2]) * m[2] + double(m[3]) * m[3]);
                // The transform is linear plus an offset, so the extremes of the moved box lie at
                // its corners.
                for (double x : {o.minX, o.maxX}) {
                    for (double y : {o.minY, o.maxY}) {
                        const double tx = sx * (m[0] * x + m[2] * y + m[4]);
                        const double ty = sy * (m[1] * x + m[3] * y + m[5]);
                        // The limit stays below 32767, the largest 16-bit coordinate, and so
                        // leaves a margin.
                        if (std::abs(tx) > 32000.0 || std::abs(ty) > 32000.0) {
                            return name + " moves a part beyond the coordinates a glyph can have";
                        }
                        if (!any) {
                            minX = maxX = tx;
                            minY = maxY = ty;
                            any = true;
                        }
                        minX = std::min(minX, tx);
                        maxX = std::max(maxX, tx);
                        minY = std::min(minY, ty);
                        maxY = std::max(maxY, ty);
                    }
                }
                // A part used twice counts twice, since its vertices are copied for each use.
                // Testing the total after every part keeps it small however often composites nest.
                vertices += o.vertices;
                if (vertices > TrueTypeCheck::kMaxGlyphVertices) {
                    return name + " has too many points";
                }
            }
            deepest = std::max(deepest, o.depth + 1);
            // Bit 0x20 announces another part.
            if ((flags & 0x20) == 0) {
                break;
            }
        }
        Outline& o = outlines_[g];
        // Includes the origin, as the box of a simple glyph does, because a parent transforms
        // those (0, 0) control points too.
        o.minX = std::min(minX, 0.0);
        o.maxX = std::max(maxX, 0.0);
        o.minY = std::min(minY, 0.0);
        o.maxY = std::max(maxY, 0.0);
        o.vertices = vertices;
        o.depth = deepest;
        return {};
    }

    const Font& f_;
    std::vector<Outline> outlines_;
};

// Every glyph is checked at depth 0, including those already walked as parts, which return at once
// from the stored result.
Problem CheckOutlines(const Font& f) {
    OutlineCheck check(f);
    for (uint32_t g = 0; g < f.glyphs; ++g) {
        if (Problem p = check.Glyph(g, 0); !p.empty()) {
            return p;
        }
    }
    return {};
}

}  // namespace

std::string TrueTypeCheck::Problem(std::span<const uint8_t> file) {
    Font f;
    f.file = file;
    for (auto step : {FindTables, CheckMetrics}) {
        // Inside this member function `Problem` names the function itself, so the result type is
        // written as std::string.
        if (std::string p = step(f); !p.empty()) {
            return p;
        }
    }
    // A separate loop because these steps take a const Font and so have another function type than
    // the two above. They also need the tables and counts those filled in.
    for (auto step : {CheckCharacterMap, CheckKern, CheckGpos, CheckOutlines}) {
        if (std::string p = step(f); !p.empty()) {
            return p;
        }
    }
    return {};
}

// Returns 0 when the tables cannot be found or maxp is too short. It skips the other checks, so a
// count above 0 does not mean that Problem accepts the font.
uint32_t TrueTypeCheck::GlyphCount(std::span<const uint8_t> file) {
    Font f;
    f.file = file;
    if (!FindTables(f).empty() || !f.maxp.Has(0, 6)) {
        return 0;
    }
    return f.maxp.U16(4);
}

}  // namespace zx
