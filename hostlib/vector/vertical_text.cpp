#include "hostlib/vector/vertical_text.h"

#include <hb.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <utility>

#include "hostlib/vector/bidi_runs.h"

namespace svgf::vk {

namespace {

// The code point ranges whose vertical orientation is U, Tu or Tr in
// Unicode's VerticalOrientation.txt (version 15), neighbours merged; every
// other character is turned.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 89> kUpright{{
    {0xA7, 0xA7},         {0xA9, 0xA9},       {0xAE, 0xAE},       {0xB1, 0xB1},
    {0xBC, 0xBE},         {0xD7, 0xD7},       {0xF7, 0xF7},       {0x2EA, 0x2EB},
    {0x1100, 0x11FF},     {0x1401, 0x167F},   {0x18B0, 0x18FF},   {0x2016, 0x2016},
    {0x2020, 0x2021},     {0x2030, 0x2031},   {0x203B, 0x203C},   {0x2042, 0x2042},
    {0x2047, 0x2049},     {0x2051, 0x2051},   {0x2065, 0x2065},   {0x20DD, 0x20E0},
    {0x20E2, 0x20E4},     {0x2100, 0x2101},   {0x2103, 0x2109},   {0x210F, 0x210F},
    {0x2113, 0x2114},     {0x2116, 0x2117},   {0x211E, 0x2123},   {0x2125, 0x2125},
    {0x2127, 0x2127},     {0x2129, 0x2129},   {0x212E, 0x212E},   {0x2135, 0x213F},
    {0x2145, 0x214A},     {0x214C, 0x214D},   {0x214F, 0x2189},   {0x218C, 0x218F},
    {0x221E, 0x221E},     {0x2234, 0x2235},   {0x2300, 0x2307},   {0x230C, 0x231F},
    {0x2324, 0x232B},     {0x237D, 0x239A},   {0x23BE, 0x23CD},   {0x23CF, 0x23CF},
    {0x23D1, 0x23DB},     {0x23E2, 0x2422},   {0x2424, 0x24FF},   {0x25A0, 0x2619},
    {0x2620, 0x2767},     {0x2776, 0x2793},   {0x2B12, 0x2B2F},   {0x2B50, 0x2B59},
    {0x2B97, 0x2B97},     {0x2BB8, 0x2BD1},   {0x2BD3, 0x2BEB},   {0x2BF0, 0x2BFF},
    {0x2E50, 0x2E51},     {0x2E80, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7FF},
    {0xE000, 0xFAFF},     {0xFE10, 0xFE1F},   {0xFE30, 0xFE48},   {0xFE50, 0xFE57},
    {0xFE59, 0xFE62},     {0xFE67, 0xFE6F},   {0xFF01, 0xFF0C},   {0xFF0E, 0xFF1B},
    {0xFF1F, 0xFF60},     {0xFFE0, 0xFFE7},   {0xFFF0, 0xFFF8},   {0xFFFC, 0xFFFD},
    {0x10980, 0x1099F},   {0x11580, 0x115FF}, {0x11A00, 0x11ABF}, {0x13000, 0x1345F},
    {0x14400, 0x1467F},   {0x16FE0, 0x18D7F}, {0x1AFF0, 0x1B2FF}, {0x1CF00, 0x1CFCF},
    {0x1D000, 0x1D1FF},   {0x1D2E0, 0x1D37F}, {0x1D800, 0x1DAAF}, {0x1F000, 0x1F7FF},
    {0x1F900, 0x1FAFF},   {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}, {0xF0000, 0xFFFFD},
    {0x100000, 0x10FFFD},

}};

// The code point of the valid UTF-8 sequence at s[i], and its length (1
// for a byte that starts none).
std::uint32_t NextCodePoint(const std::string& s, std::size_t i, std::size_t& n) {
    const auto c = static_cast<unsigned char>(s[i]);
    n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (i + n > s.size())
        n = 1;
    return CodePoint(s, i, n);
}

struct BufferDeleter {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};
using Buffer = std::unique_ptr<hb_buffer_t, BufferDeleter>;

struct Segment {
    std::size_t begin;
    std::size_t end;
    bool upright;
};

// The span cut where the orientation changes; marks and joiners keep the
// orientation of the character before them.
std::vector<Segment> Segments(const std::string& utf8, const FaceSpan& span, std::int32_t flags) {
    std::vector<Segment> out;
    if ((flags & (kVkTextUpright | kVkTextSideways)) != 0) {
        out.push_back({span.begin, span.end, (flags & kVkTextUpright) != 0});
        return out;
    }
    std::size_t begin = span.begin;
    bool current = false;
    for (std::size_t i = span.begin; i < span.end;) {
        std::size_t n = 1;
        const std::uint32_t cp = NextCodePoint(utf8, i, n);
        const bool upright = i > span.begin && IsMark(cp) ? current : UprightInVerticalText(cp);
        if (i > span.begin && upright != current) {
            out.push_back({begin, i, current});
            begin = i;
        }
        current = upright;
        i += n;
    }
    if (span.end > begin)
        out.push_back({begin, span.end, current});
    return out;
}

}  // namespace

bool UprightInVerticalText(std::uint32_t codepoint) {
    const auto it =
        std::upper_bound(kUpright.begin(), kUpright.end(), codepoint,
                         [](std::uint32_t cp, const std::pair<std::uint32_t, std::uint32_t>& r) {
                             return cp < r.first;
                         });
    return it != kUpright.begin() && codepoint <= std::prev(it)->second;
}

namespace {

// What every stretch of one line shares while it is shaped.
struct LineState {
    const std::string& utf8;
    const VerticalSetting& setting;
    double scale;
    double baseline;  // of the turned glyphs, across the line
    hb_language_t language;
    double pen = 0.0;  // down the line, measuring units
};

// Shapes utf8[begin, end) in one face, upright (top to bottom) or turned
// (along the line in `direction`, HB_DIRECTION_INVALID for the shaper's
// guess), and appends its run at the pen, which moves past it.
void ShapeStretch(LineState& line, hb_font_t* shaper, cairo_font_face_t* face, double k,
                  std::size_t begin, std::size_t end, bool upright, hb_direction_t direction,
                  std::vector<GlyphRun>& runs) {
    const std::string& utf8 = line.utf8;
    // Released on every way out, a failed allocation below too.
    const Buffer owned(hb_buffer_create());
    hb_buffer_t* buffer = owned.get();
    hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()),
                       static_cast<unsigned>(begin), static_cast<int>(end - begin));
    if (upright)
        hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
    else if (direction != HB_DIRECTION_INVALID)
        hb_buffer_set_direction(buffer, direction);
    if (line.language != HB_LANGUAGE_INVALID)
        hb_buffer_set_language(buffer, line.language);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper, buffer, nullptr, 0);
    if (!hb_buffer_allocation_successful(buffer))
        throw std::bad_alloc();
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    GlyphRun run;
    run.face = face;
    run.refGlyphs.reserve(n);
    run.placed.reserve(n);
    // The pen along the line in font units (x for turned glyphs; y,
    // upwards, for upright ones), and the spacing added so far.
    double x = 0.0;
    double y = 0.0;
    double added = 0.0;
    const double scale = line.scale;
    for (unsigned i = 0; i < n; ++i) {
        cairo_glyph_t g;
        g.index = info[i].codepoint;
        g.x = 0.0;
        g.y = 0.0;
        run.refGlyphs.push_back(g);
        Affine placed;
        if (upright) {
            const double gx = pos[i].x_offset * k;
            const double gy = line.pen + added - (y + pos[i].y_offset) * k;
            placed = Affine::Translation(gx * scale, gy * scale);
        } else {
            const double along = line.pen + added + (x + pos[i].x_offset) * k;
            const double across = -pos[i].y_offset * k;
            placed = {0.0, 1.0, -1.0, 0.0, (line.baseline - across) * scale, along * scale};
        }
        run.placed.push_back(placed);
        x += pos[i].x_advance;
        y += pos[i].y_advance;
        if (i + 1 == n || info[i + 1].cluster != info[i].cluster) {
            added += line.setting.letterSpacing;
            if (utf8[info[i].cluster] == ' ')
                added += line.setting.wordSpacing;
        }
    }
    line.pen += added + (upright ? -y : x) * k;
    run.refMiddles.assign(run.refGlyphs.size(), 0.0);
    if (!run.refGlyphs.empty())
        runs.push_back(std::move(run));
}

}  // namespace

double LayOutVertical(FontCache& fonts, const std::string& utf8, const std::vector<FaceSpan>& spans,
                      const VerticalSetting& setting, double scale, std::vector<GlyphRun>& runs) {
    // Turned glyphs of a mixed line stand on a baseline left of the line by
    // half the em box above it, so that the box's middle lies on the line;
    // a line of only turned glyphs stands on its alphabetic baseline, as
    // browsers set them.
    const double baseline =
        (setting.flags & kVkTextSideways) != 0 ? 0.0 : -(setting.ascent - setting.descent) / 2.0;
    LineState line{utf8, setting, scale, baseline,
                   setting.language && *setting.language
                       ? hb_language_from_string(setting.language, -1)
                       : HB_LANGUAGE_INVALID};
    // Turned text of right-to-left scripts runs by the bidirectional
    // algorithm: its stretches of one level shown in their order, each
    // shaped in its level's direction (upright characters keep theirs).
    const std::vector<std::uint8_t> levels =
        MayHoldRightToLeft(utf8) ? BidiLevels(utf8, false, false) : std::vector<std::uint8_t>();
    for (const FaceSpan& span : spans) {
        hb_font_t* shaper = fonts.Shaper(span.face);
        if (!shaper)
            continue;
        int xScale = 0;
        int yScale = 0;
        hb_font_get_scale(shaper, &xScale, &yScale);
        if (xScale <= 0)
            continue;
        const double k = setting.em / xScale;
        for (const Segment& segment : Segments(utf8, span, setting.flags)) {
            if (segment.upright || levels.size() != utf8.size()) {
                ShapeStretch(line, shaper, span.face, k, segment.begin, segment.end,
                             segment.upright, HB_DIRECTION_INVALID, runs);
                continue;
            }
            std::vector<std::pair<std::size_t, std::size_t>> stretches;
            std::vector<std::uint8_t> stretchLevels;
            for (std::size_t i = segment.begin; i < segment.end;) {
                std::size_t j = i + 1;
                while (j < segment.end && levels[j] == levels[i])
                    ++j;
                stretches.emplace_back(i, j);
                stretchLevels.push_back(levels[i]);
                i = j;
            }
            for (const std::size_t s : VisualOrder(stretchLevels)) {
                ShapeStretch(line, shaper, span.face, k, stretches[s].first, stretches[s].second,
                             false, stretchLevels[s] % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR,
                             runs);
            }
        }
    }
    return line.pen;
}

}  // namespace svgf::vk
