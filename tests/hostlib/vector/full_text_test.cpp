// Text laid out by a full placement: faces character by character (with the
// fallback faces tools/setup.sh installs), spacing, anchors and the record's
// checks.
#include <cairo-ft.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/vector_full_text.h"
#include "hostlib/vector/text_layout.h"

namespace svgf::vk {
namespace {

TextObject Record(const char* face) {
    TextObject record{};
    record.fontSize = 40;
    std::strncpy(record.font.lfFaceName, face, sizeof record.font.lfFaceName - 1);
    return record;
}

VkFullText Placement(double letter = 0, double word = 0, std::int32_t anchor = 0) {
    VkFullText full{};
    full.size = sizeof full;
    full.matrix[0] = 1;
    full.matrix[3] = 1;
    full.fontSize = 40;
    full.letterSpacing = letter;
    full.wordSpacing = word;
    full.anchor = anchor;
    return full;
}

// Glyphs that are the face's missing glyph.
int MissingGlyphs(const TextLayout& layout) {
    int missing = 0;
    for (const GlyphRun& run : layout.runs) {
        for (const cairo_glyph_t& g : run.glyphs) {
            missing += g.index == 0;
        }
    }
    return missing;
}

TEST(FullText, FallsBackCharacterByCharacter) {
    struct Case {
        const char* text;
        std::size_t runs;  // faces used, in a face of the Latin script
    };
    const std::vector<Case> cases = {
        {"plain", 1}, {"日本語", 1}, {"ab 日本 cd", 3}, {"مرحبا", 1},  // DejaVu Sans has Arabic
        {"नमस्ते", 1},  // a Devanagari face, its marks with their base
        {"é́ x", 1},   // combining marks stay with their base
    };
    for (const Case& c : cases) {
        FontCache fonts;
        const TextObject record = Record("DejaVu Sans");
        const VkFullText full = Placement();
        const auto layout = LayOutText(fonts, record, c.text, &full);
        EXPECT_EQ(MissingGlyphs(*layout), 0) << c.text;
        EXPECT_EQ(layout->runs.size(), c.runs) << c.text;
        EXPECT_GT(layout->advance, 0) << c.text;
        // Without the full placement one face draws everything.
        const auto classic = LayOutText(fonts, record, c.text);
        EXPECT_EQ(classic->runs.size(), 1u) << c.text;
    }
    // The classic layout leaves CJK to the face that lacks it.
    FontCache fonts;
    EXPECT_GT(MissingGlyphs(*LayOutText(fonts, Record("DejaVu Sans"), "日本語")), 0);
}

TEST(FullText, SpacingAddsToTheAdvance) {
    struct Case {
        const char* text;
        double letter, word;
        double added;
    };
    const std::vector<Case> cases = {
        {"abc", 5, 0, 15},  {"a b c", 0, 30, 60}, {"a b", 2, 10, 16},
        {"abc", -3, 0, -9}, {"日本", 4, 0, 8},    {"é́", 6, 0, 6},
    };
    for (const Case& c : cases) {
        FontCache fonts;
        const TextObject record = Record("DejaVu Sans");
        const VkFullText plain = Placement();
        const VkFullText spaced = Placement(c.letter, c.word);
        const double a = LayOutText(fonts, record, c.text, &plain)->advance;
        const double b = LayOutText(fonts, record, c.text, &spaced)->advance;
        EXPECT_NEAR(b - a, c.added, 1e-6) << c.text;
    }
}

TEST(FullText, AnchorsAndMatrixPlaceTheBox) {
    FontCache fonts;
    const TextObject record = Record("DejaVu Sans");
    for (std::int32_t anchor : {0, 1, 2}) {
        VkFullText full = Placement(3, 0, anchor);
        full.x = 100;
        // Twice as wide, flipped to y up as drawing units are.
        full.matrix[0] = 2;
        full.matrix[3] = -1;
        const auto layout = LayOutText(fonts, record, "Wide", &full);
        const double start = 200 - anchor * layout->advance;  // the advance doubled, halved
        EXPECT_NEAR(layout->box.x0, start, 1e-6) << anchor;
        EXPECT_NEAR(layout->box.x1 - layout->box.x0, 2 * layout->advance, 1e-6) << anchor;
        EXPECT_LT(layout->box.y0, 0);  // the ascent lies above the baseline, y up
    }
}

TEST(FullText, WidthAndSlantChooseTheFace) {
    FontCache fonts;
    const TextObject record = Record("DejaVu Sans");
    VkFullText full = Placement();
    const double normal = LayOutText(fonts, record, "Wide words", &full)->advance;
    full.flags = 3 << 12;  // condensed: the family's condensed face
    EXPECT_LT(LayOutText(fonts, record, "Wide words", &full)->advance, 0.95 * normal);
    // A family without an italic face is slanted in the full profile only.
    cairo_font_face_t* plain = fonts.Face("Noto Sans CJK JP", 0, true);
    cairo_font_face_t* slanted = fonts.Face("Noto Sans CJK JP", 0, true, 100, true);
    EXPECT_EQ(cairo_ft_font_face_get_synthesize(plain) & CAIRO_FT_SYNTHESIZE_OBLIQUE, 0u);
    EXPECT_NE(cairo_ft_font_face_get_synthesize(slanted) & CAIRO_FT_SYNTHESIZE_OBLIQUE, 0u);
    // One that has one keeps it.
    EXPECT_EQ(cairo_ft_font_face_get_synthesize(fonts.Face("DejaVu Sans", 0, true, 100, true)) &
                  CAIRO_FT_SYNTHESIZE_OBLIQUE,
              0u);
}

// Glyphs drawn, and the placement of the first one kept.
std::size_t PlacedGlyphs(const TextLayout& layout) {
    std::size_t n = 0;
    for (const GlyphRun& run : layout.runs) {
        EXPECT_EQ(run.placed.size(), run.glyphs.size());
        n += run.placed.size();
    }
    return n;
}

TEST(FullText, SetAlongALine) {
    FontCache fonts;
    const TextObject record = Record("DejaVu Sans");
    const VkFullText full = Placement();
    const auto straight = LayOutText(fonts, record, "abcdef", &full);
    const double advance = straight->advance;
    ASSERT_GT(advance, 0);
    struct Case {
        const char* what;
        std::vector<VkTextPathPoint> points;
        double offset;
        std::size_t glyphs;  // drawn
        double angle;        // of the first glyph, degrees clockwise
    };
    const double half = advance / 2;
    const std::vector<Case> cases = {
        {"along x", {{0, 0, 1, 0}, {1000, 0, 0, 0}}, 0, 6, 0},
        {"down the y axis", {{0, 0, 1, 0}, {0, 1000, 0, 0}}, 0, 6, 90},
        // The second half past the end, the first before the start.
        {"cut at the end", {{0, 0, 1, 0}, {half, 0, 0, 0}}, 0, 3, 0},
        {"cut at the start", {{0, 0, 1, 0}, {1000, 0, 0, 0}}, -half, 3, 0},
        // The gap between two pieces is not walked.
        {"two pieces", {{0, 0, 1, 0}, {half, 0, 0, 0}, {0, 500, 1, 0}, {0, 1500, 0, 0}}, 0, 6, 0},
        {"a single point", {{0, 0, 1, 0}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TextPath path;
        ASSERT_TRUE(path.Set(c.offset, c.points.data(), static_cast<std::int32_t>(c.points.size())))
            << c.what;
        const auto layout = LayOutText(fonts, record, "abcdef", &full, nullptr, &path);
        EXPECT_TRUE(layout->onPath) << c.what;
        EXPECT_EQ(PlacedGlyphs(*layout), c.glyphs) << c.what;
        if (c.glyphs == 0) {
            continue;
        }
        const Affine& first = layout->runs.front().placed.front();
        EXPECT_NEAR(std::atan2(first.yx, first.xx) * 180 / 3.141592653589793, c.angle, 1e-9)
            << c.what;
        // The outline follows the glyphs.
        MakeGlyphOutline(*layout);
        EXPECT_FALSE(layout->refOutline.empty()) << c.what;
    }
    // A glyph sits where its character's middle falls: along x the first
    // one stands where it stood on a straight line.
    TextPath along;
    const VkTextPathPoint line[] = {{0, 0, 1, 0}, {1000, 0, 0, 0}};
    ASSERT_TRUE(along.Set(10, line, 2));
    const auto shifted = LayOutText(fonts, record, "abcdef", &full, nullptr, &along);
    EXPECT_NEAR(shifted->runs.front().placed.front().tx, 10 + straight->runs.front().glyphs[0].x,
                1e-9);
    const VkTextPathPoint bad[] = {{0, 0, 1, 0}, {std::nan(""), 0, 0, 0}};
    EXPECT_FALSE(along.Set(0, bad, 2));
}

}  // namespace
}  // namespace svgf::vk
