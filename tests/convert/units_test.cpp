// Lengths into user units at 96 dpi, and the font description of text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "convert/font_description.h"
#include "convert/user_units.h"

namespace svgf {
namespace {

// One conversion and its expected result. The two flags matter only to the percent rows; physical
// and font-relative units come out the same whatever the flags are.
struct UnitCase {
    LengthValue length;
    bool vertical;
    // When true, a percentage is taken of one side: the height if vertical is set, otherwise the
    // width. When false, vertical does not count and the base is sqrt((w*w + h*h) / 2), as for a
    // radius.
    bool alongAxis;
    double expected;
};

TEST(UserUnits, PhysicalRelativeAndPercentUnits) {
    // The physical rows each spell one inch, hence 96. With a font size of 16, 2em is 32 and 2ex
    // is 16, an ex being half an em. With a 400 by 300 viewport, 50% is 200 across, 150 down and
    // about 176.8 for neither axis.
    const UnitCase cases[] = {
        {{1, LengthUnit::kIn, false}, false, true, 96},
        {{72, LengthUnit::kPt, false}, true, true, 96},
        {{6, LengthUnit::kPc, false}, false, false, 96},
        {{2.54, LengthUnit::kCm, false}, false, true, 96},
        {{25.4, LengthUnit::kMm, false}, true, false, 96},
        {{10, LengthUnit::kPx, false}, false, true, 10},
        {{10, LengthUnit::kNone, false}, false, true, 10},
        {{2, LengthUnit::kEm, false}, false, true, 32},
        {{2, LengthUnit::kEx, false}, true, true, 16},
        {{50, LengthUnit::kNone, true}, false, true, 200},
        {{50, LengthUnit::kNone, true}, true, true, 150},
        {{50, LengthUnit::kNone, true}, false, false, 0.5 * std::sqrt(125000.0)},
    };
    for (const UnitCase& c : cases) {
        // ToUserUnits overwrites the value in place, so it gets a copy and the case keeps its
        // input for the checks below.
        LengthValue v = c.length;
        EXPECT_EQ(ToUserUnits(v, c.vertical, c.alongAxis, 16, 400, 300), kOk);
        EXPECT_NEAR(v.value, c.expected, 1e-9)
            << c.length.value << " unit " << static_cast<int>(c.length.unit);
        // Only the value changes. The unit and the percent flag stay as written, so a converted
        // length carries no sign that it was converted.
        EXPECT_EQ(v.unit, c.length.unit);
        EXPECT_EQ(v.isPercent, c.length.isPercent);
    }
}

TEST(UserUnits, FontRelativeUnitsWithoutAFontSizeGiveZero) {
    LengthValue em{2, LengthUnit::kEm, false};
    ToUserUnits(em, true, false, 0, 0, 0);
    EXPECT_EQ(em.value, 0.0);
    // Physical units need neither font size nor viewport: 12 * 96 / 72 = 16.
    LengthValue pt{12, LengthUnit::kPt, false};
    ToUserUnits(pt, true, false, 0, 0, 0);
    EXPECT_EQ(pt.value, 16.0);
}

TEST(UserUnits, HugeViewportDoesNotOverflow) {
    LengthValue v{100, LengthUnit::kNone, true};
    // Each side fits in 32 bits but its square, 4e18, does not. For equal sides the diagonal base
    // is the side itself, so 100% must give 2e9.
    ToUserUnits(v, false, false, 0, 2000000000, 2000000000);
    EXPECT_NEAR(v.value, 2e9, 1.0);
}

TEST(FontDescription, FaceNamesAndFlags) {
    StyleRecord style;
    LOGFONT f = BuildFontDescription(style);
    EXPECT_STREQ(f.lfFaceName, "Arial");
    EXPECT_EQ(f.lfCharSet, 1);
    EXPECT_EQ(f.lfEscapement, 0);
    EXPECT_EQ(f.lfWeight, 0);
    EXPECT_EQ(f.lfHeight, 0);

    style.fontFamily = "sans-serif";
    EXPECT_STREQ(BuildFontDescription(style).lfFaceName, "sansserif");
    // The generic name is matched by exact case; any other spelling is passed through with its
    // hyphen.
    style.fontFamily = "Sans-Serif";
    EXPECT_STREQ(BuildFontDescription(style).lfFaceName, "Sans-Serif");
    style.fontFamily = "Times New Roman";
    EXPECT_STREQ(BuildFontDescription(style).lfFaceName, "Times New Roman");
    style.fontFamily = "'DejaVu Sans', serif";
    EXPECT_STREQ(BuildFontDescription(style).lfFaceName, "'DejaVu Sans', serif");
    // The face name holds 31 characters and a terminator, so a longer family is cut.
    style.fontFamily = std::string(40, 'x');
    EXPECT_EQ(std::strlen(BuildFontDescription(style).lfFaceName), 31u);
    // A declaration's list, kept as written, is taken without its spaces.
    style.fontFamily = "'DejaVu Sans', serif";
    style.fontFamilyDeclared = 1;
    EXPECT_STREQ(BuildFontDescription(style).lfFaceName, "'DejaVuSans',serif");
    EXPECT_EQ(DocumentFamilyList(style), "'DejaVu Sans', serif");
    style.fontFamilyDeclared = 0;

    style.fontWeight = FontWeight::kBold;
    style.fontStyle = FontStyle::kItalic;
    style.textDecoration = TextDecoration::kUnderline;
    style.writingMode = WritingMode::kTb;
    f = BuildFontDescription(style);
    EXPECT_EQ(f.lfWeight, 700);
    EXPECT_EQ(f.lfItalic, 1);
    EXPECT_EQ(f.lfUnderline, 1);
    // The escapement counts tenths of a degree: 2700 turns top-to-bottom text by 270 degrees.
    EXPECT_EQ(f.lfEscapement, 2700);

    // A numeric weight is drawn with that weight; "400" and the relative
    // keywords stay at the default.
    style.fontWeight = FontWeight::k700;
    style.fontStyle = FontStyle::kOblique;
    style.textDecoration = TextDecoration::kOverline;
    f = BuildFontDescription(style);
    EXPECT_EQ(f.lfWeight, 700);
    // The numbers are the enumerators' own values, so reordering FontWeight breaks this table.
    // From 4 on, the weight is (keyword - 3) * 100, as 9 gives 600, except that 7, which is "400",
    // gives 0.
    for (const auto& [keyword, weight] :
         {std::pair{4, 100}, {7, 0}, {9, 600}, {12, 900}, {2, 0}, {3, 0}, {0, 0}}) {
        style.fontWeight = static_cast<FontWeight>(keyword);
        EXPECT_EQ(BuildFontDescription(style).lfWeight, weight) << keyword;
    }
    // The loop built temporaries only, so f still describes the oblique, overlined style: neither
    // sets the italic or underline flag.
    EXPECT_EQ(f.lfItalic, 0);
    EXPECT_EQ(f.lfUnderline, 0);
}

}  // namespace
}  // namespace svgf
