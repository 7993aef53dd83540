// Colours of fills and strokes, the colour names, dash styles and pen widths.
#include <gtest/gtest.h>

#include "convert/paint.h"
#include "convert/style_step.h"
#include "svgdoc/named_colours.h"

namespace svgf {
namespace {

// The text keeps its '#' and the three component slots stay empty, so the colour can only come
// from the text.
Paint Hex(const char* text) {
    return Paint{{{}, {}, {}, ColorForm::kHex, 1.0f, text}, kPaintColor};
}
Paint Named(const char* text) {
    return Paint{{{}, {}, {}, ColorForm::kText, 1.0f, text}, kPaintColor};
}
// One percent flag serves all three channels, so a mixed form such as rgb(50%,0,0) can't be built
// here.
Paint Rgb(double r, double g, double b, bool percent) {
    return Paint{{{r, percent}, {g, percent}, {b, percent}, ColorForm::kComponents, 1.0f, ""},
                 kPaintColor};
}

// When none is true, the expected colour is still compared, not ignored.
struct PaintCase {
    const char* what;
    Paint paint;
    std::uint32_t colour;
    bool none;
};

TEST(Paint, ResolvesHexComponentAndNamedForms) {
    // Expected values hold red in the low byte and blue in the third: #123456 gives 0x563412. 50%
    // is 127.5 of 255 and is cut to 127, 0x7F. 300 is 0x12C, of which 0x2C stays. For 1e30 the
    // 0xFF fits a conversion held at 2147483647, whose low byte is 0xFF.
    const PaintCase cases[] = {
        {"#f00", Hex("#f00"), 0x0000FF, false},
        {"#ff0000", Hex("#ff0000"), 0x0000FF, false},
        {"#123456", Hex("#123456"), 0x563412, false},
        {"#00ff00 upper", Hex("#00FF00"), 0x00FF00, false},
        {"rgb(100%,0%,0%)", Rgb(100, 0, 0, true), 0x0000FF, false},
        {"rgb(50%,100%,0%)", Rgb(50, 100, 0, true), 0x00FF7F, false},
        {"rgb(300,0,0) keeps the low 8 bits", Rgb(300, 0, 0, false), 0x00002C, false},
        {"rgb(0,128,255)", Rgb(0, 128, 255, false), 0xFF8000, false},
        {"rgb(1e30,0,0) does not overflow", Rgb(1e30, 0, 0, false), 0x0000FF, false},
        {"LightGrey", Named("LightGrey"), 0xD3D3D3, false},
        {"crimson", Named("crimson"), 0x3C14DC, false},
        {"aliceblue", Named("aliceblue"), 0xFFF8F0, false},
        {"lightgray is not a colour", Named("lightgray"), 0, true},
        {"grey is not a colour", Named("grey"), 0, true},
        {"unknown name", Named("inherit"), 0, true},
    };
    for (const PaintCase& c : cases) {
        // The previous colour is nonzero, so the cases expecting 0 for unknown names also show
        // that it isn't carried over.
        const ResolvedPaint r = ResolvePaint(c.paint, 0x123456);
        EXPECT_EQ(r.colour, c.colour) << c.what;
        EXPECT_EQ(r.none, c.none) << c.what;
    }
}

// Both kinds hand back the previous colour and differ only in the none flag.
TEST(Paint, NoneAndCurrentColorKeepThePreviousColour) {
    Paint none{{}, kPaintNone};
    Paint current{{}, kPaintCurrentColor};
    EXPECT_EQ(ResolvePaint(none, 0xABCDEF).colour, 0xABCDEFu);
    EXPECT_TRUE(ResolvePaint(none, 0xABCDEF).none);
    EXPECT_EQ(ResolvePaint(current, 0xABCDEF).colour, 0xABCDEFu);
    EXPECT_FALSE(ResolvePaint(current, 0xABCDEF).none);
}

// Unlike kPaintNone, a reference drops the previous colour and gives 0.
TEST(Paint, ReferencesPaintNothingForNow) {
    Paint ref{{{}, {}, {}, ColorForm::kText, 1.0f, "grad1"}, kPaintReference};
    const ResolvedPaint r = ResolvePaint(ref, 0xABCDEF);
    EXPECT_TRUE(r.none);
    EXPECT_EQ(r.colour, 0u);
}

TEST(NamedColours, TableHasEveryKeywordAndTheSystemNames) {
    EXPECT_EQ(LookupNamedColour("yellowgreen"), MakeColour(154, 205, 50));
    // Black is 0, but an empty optional never equals a value, so this still fails if the name
    // isn't found.
    EXPECT_EQ(LookupNamedColour("BLACK"), 0u);
    EXPECT_EQ(LookupNamedColour("white"), 0xFFFFFFu);
    EXPECT_TRUE(LookupNamedColour("windowtext").has_value());
    EXPECT_TRUE(LookupNamedColour("ThreeDFace").has_value());
    EXPECT_FALSE(LookupNamedColour("").has_value());
    EXPECT_FALSE(LookupNamedColour(std::string(100, 'a')).has_value());
    EXPECT_FALSE(LookupNamedColour("red ").has_value());
}

// The values keep their order, and one unit applies to the whole list.
DashArray Dashes(std::initializer_list<double> values, LengthUnit unit = LengthUnit::kNone) {
    DashArray d;
    d.mode = 1;
    for (double v : values) {
        d.entries.push_back({v, unit, false});
    }
    return d;
}

// With equal pairs, 5 gives dashes, 2 dots and 4 a solid line. Three entries or an empty array
// fall back to solid, and a true second argument gives kPenNone even for a list that would be
// dashed.
TEST(Paint, DashStyles) {
    EXPECT_EQ(DashStyle(Dashes({5, 5}), false), kPenDash);
    EXPECT_EQ(DashStyle(Dashes({5, 5}, LengthUnit::kMm), false), kPenDash);
    EXPECT_EQ(DashStyle(Dashes({2, 2}), false), kPenDot);
    EXPECT_EQ(DashStyle(Dashes({5, 3, 2, 3}), false), kPenDashDot);
    EXPECT_EQ(DashStyle(Dashes({5, 3, 2, 3, 2, 3}), false), kPenDashDotDot);
    EXPECT_EQ(DashStyle(Dashes({4, 4}), false), kPenSolid);
    EXPECT_EQ(DashStyle(Dashes({5, 3, 2}), false), kPenSolid);
    EXPECT_EQ(DashStyle(DashArray{}, false), kPenSolid);
    EXPECT_EQ(DashStyle(Dashes({5, 5}), true), kPenNone);
}

// Fractions are cut, so 2.9 gives 2, but 0.5 is raised to 1 while 0 stays 0. Huge widths stop at
// the largest 32-bit signed value.
TEST(StyleStep, PenWidths) {
    EXPECT_EQ(PenWidth(0.5), 1);
    EXPECT_EQ(PenWidth(0.0), 0);
    EXPECT_EQ(PenWidth(1.0), 1);
    EXPECT_EQ(PenWidth(2.9), 2);
    EXPECT_EQ(PenWidth(1e300), 2147483647);
}

}  // namespace
}  // namespace svgf
