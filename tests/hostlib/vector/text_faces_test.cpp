// The faces that text objects are drawn with, on a machine set up by
// tools/setup.sh (DejaVu and the Liberation faces).
#include <gtest/gtest.h>

#include <cairo-ft.h>

#include <cstring>
#include <string>

#include "hostlib/vector/browser_families.h"
#include "hostlib/vector/text_layout.h"

namespace svgf::vk {
namespace {

LOGFONT Font(const char* face, std::int32_t weight = 0, std::uint8_t italic = 0) {
    LOGFONT font{};
    std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
    font.lfWeight = weight;
    font.lfItalic = italic;
    return font;
}

// The family and style of the file behind a face.
std::string FaceName(cairo_font_face_t* face) {
    cairo_matrix_t size;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&size, 12, 12);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    std::string name;
    if (FT_Face ft = cairo_ft_scaled_font_lock_face(scaled)) {
        name = std::string(ft->family_name) + " " + ft->style_name;
        cairo_ft_scaled_font_unlock_face(scaled);
    }
    cairo_scaled_font_destroy(scaled);
    return name;
}

TEST(TextFaces, NamesFindTheirMetricCompatibleFaces) {
    FontCache fonts;
    EXPECT_EQ(FaceName(fonts.Face(Font("Arial"))), "Liberation Sans Regular");
    EXPECT_EQ(FaceName(fonts.Face(Font("Times New Roman"))), "Liberation Serif Regular");
    EXPECT_EQ(FaceName(fonts.Face(Font("Courier New"))), "Liberation Mono Regular");
    EXPECT_EQ(FaceName(fonts.Face(Font("Arial", 700))), "Liberation Sans Bold");
    EXPECT_EQ(FaceName(fonts.Face(Font("Times New Roman", 700, 1))),
              "Liberation Serif Bold Italic");
    // The generic sans-serif, its load spelling and an unknown face are all a
    // real sans-serif face.
    for (const char* name : {"sansserif", "sans-serif", "No Such Face", ""}) {
        const std::string found = FaceName(fonts.Face(Font(name)));
        EXPECT_TRUE(found.starts_with("DejaVu Sans") || found.starts_with("Liberation Sans"))
            << name << ": " << found;
    }
    // A family list is asked for family by family, quotes removed.
    EXPECT_EQ(FaceName(fonts.Face(Font("'No Such', Courier New, serif"))),
              "Liberation Mono Regular");
    const std::string serif = FaceName(fonts.Face(Font("NoSuchTimes,serif")));
    EXPECT_TRUE(serif.starts_with("DejaVu Serif") || serif.starts_with("Liberation Serif"))
        << serif;
    // Every face has a shaper.
    EXPECT_NE(fonts.Shaper(fonts.Face(Font("Arial"))), nullptr);
}

// The full profile takes a family list family by family as browsers do:
// only a face that is the family or made to its metrics counts, the generic
// names are the browser's default faces, and nothing found gives the
// default (serif) face.
TEST(TextFaces, FullProfileListsPickFamiliesAsBrowsersDo) {
    const struct {
        const char* list;
        const char* family;
    } cases[] = {
        {"Times, serif", "Liberation Serif"},
        {"serif", "Liberation Serif"},
        {"sans-serif", "Liberation Sans"},
        {"sansserif", "Liberation Sans"},
        {"No Such Face", "Liberation Serif"},
        {"", "Liberation Serif"},
        {"'No Such', Helvetica, Arial", "Liberation Sans"},
        {"cursive, sans-serif", "Liberation Sans"},
        {"Courier", "Liberation Mono"},
        {"monospace", "monospace"},
        {" \"DejaVu Sans\" , serif", "DejaVu Sans"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrowserFamily(c.list, 0, false, 100), c.family) << c.list;
    }
    EXPECT_EQ(BrowserFamily("Arial", 700, true, 100), "Liberation Sans");
    EXPECT_TRUE(SameOrMetricCompatible("times new roman", "Liberation Serif"));
    EXPECT_FALSE(SameOrMetricCompatible("Arial", "Liberation Serif"));
    // Drawn: the full profile's face for a serif list is the browser's.
    FontCache fonts;
    EXPECT_EQ(FaceName(fonts.Face("Times, serif", 0, false, 100, true)),
              "Liberation Serif Regular");
    EXPECT_EQ(FaceName(fonts.Face("No Such Face", 0, false, 100, true)),
              "Liberation Serif Regular");
}

TEST(TextFaces, ShapingKernsPairs) {
    FontCache fonts;
    TextObject record{};
    record.fontSize = 100;
    record.font = Font("Arial");
    const auto pair = LayOutText(fonts, record, "AV");
    const auto a = LayOutText(fonts, record, "A");
    const auto v = LayOutText(fonts, record, "V");
    EXPECT_LT(pair->advance, a->advance + v->advance - 1.0);
    ASSERT_EQ(pair->runs.size(), 1u);
    EXPECT_EQ(pair->runs[0].glyphs.size(), 2u);
}

}  // namespace
}  // namespace svgf::vk
