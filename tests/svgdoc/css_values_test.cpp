// The full profile's value grammar, beside what the classic readers make of
// the same text.
#include "svgdoc/css_values.h"

#include <gtest/gtest.h>

#include <cmath>

#include "svgdoc/style_properties.h"

namespace svgf {
namespace {

// Feeds value texts to the style and transform readers and checks the status they return and the
// fields they leave. SetStyleProperty runs under two grammars that differ only in their second
// member, and many texts go through both, into separate StyleRecords, to pin down where the
// classic reading departs from the full one. ScanCssNumber, ParseCssTransform and
// ParseTransformOrigin are called directly, without a record. Most cases sit in tables, and the
// text under test is streamed into the failure message to tell which row broke.
constexpr StyleGrammar kFull{1.1, true};
constexpr StyleGrammar kClassic{1.1, false};

TEST(CssColour, EverySyntaxGivesItsComponentsAndAlpha) {
    struct Case {
        const char* value;
        double r, g, b, alpha;
        Status classic;  // the classic fill reader's status for the same text
    };
    // Components are rounded to whole numbers and clamped to 0..255: 50% of 255 is 127.5 and gives
    // 128, and 300 and -5 give 255 and 0. A short hex digit is doubled, so the 8 of "#F008" is
    // 0x88. In hwb(0 20% 20%) red is 255 * (1 - 0.2) = 204 and the others are 255 * 0.2 = 51. When
    // whiteness and blackness exceed 100% together they are scaled to a grey: 60 / (60 + 60) =
    // 0.5, again 128.
    const Case cases[] = {
        {"#f00", 255, 0, 0, 1, kOk},
        {"#F008", 255, 0, 0, 0x88 / 255.0, kOk},
        {"#00ff00", 0, 255, 0, 1, kOk},
        {"#0000ff80", 0, 0, 255, 0x80 / 255.0, kOk},
        {" rgb( 255 , 0 , 0 ) ", 255, 0, 0, 1, kOk},
        {"rgb(100%, 50%, 0%)", 255, 128, 0, 1, kOk},
        {"rgba(0, 0, 255, 0.5)", 0, 0, 255, 0.5, kOk},
        {"rgb(0 128 255 / 25%)", 0, 128, 255, 0.25, kMalformedValue},
        {"rgb(300, -5, +1E2)", 255, 0, 100, 1, kMalformedValue},
        {"hsl(120, 100%, 50%)", 0, 255, 0, 1, kOk},
        {"hsla(240deg, 100%, 25%, 0.3)", 0, 0, 128, 0.3, kOk},
        {"hsl(0.5turn 100% 50%)", 0, 255, 255, 1, kOk},
        {"hwb(120 0% 50%)", 0, 128, 0, 1, kOk},
        {"hwb(0 20% 20% / 0.5)", 204, 51, 51, 0.5, kOk},
        {"hwb(200 60% 60%)", 128, 128, 128, 1, kOk},
        {"transparent", 0, 0, 0, 0, kOk},
        {"rebeccapurple", 102, 51, 153, 1, kOk},
        {"grey", 128, 128, 128, 1, kOk},
    };
    for (const Case& c : cases) {
        // A new record for each row keeps a colour set by an earlier row from satisfying the
        // checks.
        StyleRecord style;
        ASSERT_EQ(SetStyleProperty(style, "fill", c.value, kFull), kOk) << c.value;
        const ColorValue& colour = style.fill.color;
        EXPECT_EQ(style.fill.kind, kPaintColor) << c.value;
        // Holds for the three names in the table too: they are resolved at once, unlike "Crimson"
        // further down, which stays text.
        EXPECT_EQ(colour.form, ColorForm::kComponents) << c.value;
        EXPECT_EQ(colour.red.value, c.r) << c.value;
        EXPECT_EQ(colour.green.value, c.g) << c.value;
        EXPECT_EQ(colour.blue.value, c.b) << c.value;
        // Alphas such as 0x88 / 255 or 0.3 have no exact binary form, so they need a tolerance;
        // the components are whole numbers and compare exactly.
        EXPECT_NEAR(colour.alpha, c.alpha, 1e-6) << c.value;
        StyleRecord classic;
        EXPECT_EQ(SetStyleProperty(classic, "fill", c.value, kClassic), c.classic) << c.value;
        // Under the classic grammar this field stays at 1 even where the text carries an alpha, as
        // in "rgba(0, 0, 255, 0.5)", and also when the value is refused.
        EXPECT_EQ(classic.fill.color.alpha, 1.0f) << c.value;
    }
}

// System colours are the ones Chromium paints (checked in headless Chromium;
// rsvg-convert paints none of them), names of CSS 2 and CSS Color 4 alike;
// the classic reader keeps the name for the host's own scheme.
TEST(CssColour, SystemColoursAreTheBrowsersOwn) {
    // The mixed spellings matter: names match whatever their case, as "GRAYTEXT" and "threedface"
    // show.
    const struct Case {
        const char* value;
        double r, g, b;
    } cases[] = {
        {"ButtonFace", 0xef, 0xef, 0xef},   {"threedface", 0xef, 0xef, 0xef},
        {"Highlight", 0x33, 0x34, 0x9e},    {"GRAYTEXT", 0x80, 0x80, 0x80},
        {"InfoBackground", 255, 255, 255},  {"WindowText", 0, 0, 0},
        {"Canvas", 255, 255, 255},          {"LinkText", 0, 0, 0xee},
        {"VisitedText", 0x55, 0x1a, 0x8b},  {"Mark", 255, 255, 0},
        {"SelectedItem", 0x19, 0x67, 0xd2}, {"AccentColor", 0, 0x75, 0xff},
    };
    for (const Case& c : cases) {
        StyleRecord style;
        ASSERT_EQ(SetStyleProperty(style, "fill", c.value, kFull), kOk) << c.value;
        const ColorValue& colour = style.fill.color;
        EXPECT_EQ(colour.form, ColorForm::kComponents) << c.value;
        EXPECT_EQ(colour.red.value, c.r) << c.value;
        EXPECT_EQ(colour.green.value, c.g) << c.value;
        EXPECT_EQ(colour.blue.value, c.b) << c.value;
        EXPECT_EQ(colour.alpha, 1.0f) << c.value;
    }
    StyleRecord classic;
    ASSERT_EQ(SetStyleProperty(classic, "fill", "ButtonFace", kClassic), kOk);
    EXPECT_EQ(classic.fill.color.text, "ButtonFace");
}

// A name that is no colour is no value to browsers: the declaration is
// passed over, and the fill comes from elsewhere (Chromium and rsvg-convert
// paint such a rect with its group's fill). Colour keywords stay names.
TEST(CssColour, ANameThatIsNoColourIsRefused) {
    // Near misses on purpose: "ButtonFaces", "red-ish" and "lightgoldenrodyellowish" all begin
    // with a real colour name, so a reader that matched only a prefix would accept them.
    for (const char* bad : {"ButtonFaces", "bogus", "red-ish", "lightgoldenrodyellowish"}) {
        StyleRecord style;
        EXPECT_EQ(SetStyleProperty(style, "fill", bad, kFull), kMalformedValue) << bad;
        EXPECT_EQ(SetStyleProperty(style, "stop-color", bad, kFull), kMalformedValue) << bad;
    }
    StyleRecord style;
    ASSERT_EQ(SetStyleProperty(style, "fill", "LightGoldenRodYellow", kFull), kOk);
    // The name was recognised although its case differs from the usual spelling, yet it is kept as
    // text and not turned into components.
    EXPECT_EQ(style.fill.color.form, ColorForm::kText);
    // currentColor stays a name where a colour (not a paint) is read.
    for (const char* property : {"flood-color", "lighting-color", "color"}) {
        StyleRecord current;
        EXPECT_EQ(SetStyleProperty(current, property, "currentColor", kFull), kOk) << property;
    }
}

TEST(CssColour, NamesStayTextAndBadValuesAreRefused) {
    StyleRecord style;
    ASSERT_EQ(SetStyleProperty(style, "stroke", " Crimson ", kFull), kOk);
    EXPECT_EQ(style.stroke.color.form, ColorForm::kText);
    // Outer spaces are dropped, but the letters keep the case they were written in.
    EXPECT_EQ(style.stroke.color.text, "Crimson");
    ASSERT_EQ(SetStyleProperty(style, "fill", "url( '#g' ) red", kFull), kOk);
    EXPECT_EQ(style.fill.kind, kPaintReference);
    // The fallback is kept after the id, for the conversion.
    EXPECT_EQ(PaintReferenceId(style.fill.color.text.view()), "g");
    EXPECT_EQ(PaintReferenceFallback(style.fill.color.text.view()), "red");
    // Each text breaks one rule: a wrong number of hex digits or a digit that is not hex, too few
    // or too many components, an empty component between commas, a length where a percentage
    // belongs, a slash with no alpha after it, two names, or nothing at all. In "url(#g) #zz" the
    // reference is well formed, but its fallback is checked as well and brings the whole value
    // down.
    for (const char* bad : {"#12345", "#ggg", "rgb(1, 2)", "rgb(1, 2, 3, 4, 5)", "rgb(1,,2,3)",
                            "hsl(10, 20px, 30%)", "rgb(1 2 3 /)", "url(#g) #zz", "red blue", ""}) {
        StyleRecord other;
        EXPECT_EQ(SetStyleProperty(other, "fill", bad, kFull), kMalformedValue) << bad;
    }
}

TEST(CssNumbers, SignsExponentsUnitsAndInherit) {
    struct Case {
        const char* name;
        const char* value;
        Status full;
        Status classic;
    };
    // The status depends on the property as well as on the text. The classic grammar refuses a
    // sign, an exponent or a unit on stroke-width but takes all three in the font-size "+1.5E1px".
    // A bad font-size gives kUnknownAttribute under both grammars, where the other properties give
    // kMalformedValue. A negative stroke width is refused by both.
    const Case cases[] = {
        {"stroke-width", "+1E1", kOk, kMalformedValue},
        {"stroke-width", "2px", kOk, kMalformedValue},
        {"stroke-width", " 0.5mm ", kOk, kMalformedValue},
        {"stroke-width", "-1", kMalformedValue, kMalformedValue},
        {"stroke-miterlimit", "+4", kOk, kMalformedValue},
        {"fill-opacity", "50%", kOk, kMalformedValue},
        {"fill-opacity", "5E-1", kOk, kMalformedValue},
        {"font-size", "+1.5E1px", kOk, kOk},
        {"font-size", "12 px", kUnknownAttribute, kUnknownAttribute},
        {"font-size", "12furlongs", kUnknownAttribute, kUnknownAttribute},
        {"fill-rule", "inherit", kOk, kMalformedValue},
    };
    for (const Case& c : cases) {
        StyleRecord full;
        EXPECT_EQ(SetStyleProperty(full, c.name, c.value, kFull), c.full) << c.name << c.value;
        StyleRecord classic;
        EXPECT_EQ(SetStyleProperty(classic, c.name, c.value, kClassic), c.classic)
            << c.name << c.value;
    }
    StyleRecord style;
    ASSERT_EQ(SetStyleProperty(style, "stroke-width", "0.5mm", kFull), kOk);
    // The number is stored as written and its unit beside it; no conversion to pixels takes place
    // here, so code that uses the width has to read both fields.
    EXPECT_EQ(style.strokeWidth.value, 0.5);
    EXPECT_EQ(style.strokeWidthUnit, LengthUnit::kMm);
    ASSERT_EQ(SetStyleProperty(style, "fill-opacity", "150%", kFull), kOk);
    EXPECT_EQ(style.fillOpacity, 1.0f);  // clamped
    ASSERT_EQ(SetStyleProperty(style, "stroke-opacity", "+5e-1", kFull), kOk);
    // 0.5 is exact as a float, so plain equality is enough.
    EXPECT_EQ(style.strokeOpacity, 0.5f);
    // "inherit" keeps the inherited value and is not the element's own.
    ASSERT_EQ(SetStyleProperty(style, "fill", "inherit", kFull), kOk);
    // No earlier step set the fill of this record, so "black" is the value it started with.
    EXPECT_EQ(style.fill.color.text, "black");
    EXPECT_TRUE(style.own.none() || !style.own.test(6));
}

TEST(CssNumbers, ScanStopsWhereTheNumberEnds) {
    struct Case {
        const char* text;
        std::size_t used;
        double value;
    };
    // The second column is the number of characters taken, and 0 means that no number starts the
    // text. An "e" counts as an exponent only when digits follow, so "2em" and "1e" both stop
    // after one character, while "1e3px" takes three and gives 1000. A point needs a digit after
    // it: "5." is refused whole instead of being read as 5.
    const Case cases[] = {{"2em", 1, 2}, {"1e3px", 3, 1000}, {"+.5", 3, 0.5}, {"-4E-1x", 5, -0.4},
                          {"5.", 0, 0},  {"e5", 0, 0},       {"+", 0, 0},     {"1e", 1, 1}};
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(ScanCssNumber(c.text, value), c.used) << c.text;
        // When nothing was taken, the content of value is left open and not checked.
        if (c.used > 0) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

TEST(CssTransform, FunctionsUnitsAndOrigins) {
    struct Case {
        const char* text;
        Status status;
        Status attribute;  // read as the transform attribute, as browsers do
        TransformList list;
    };
    using T = TransformType;
    // Values left out of the braces become 0. The comparison below covers all six slots, so the
    // parser must leave the unused ones at 0 too.
    const auto node = [](T type, std::array<double, 6> v) {
        TransformNode n;
        n.type = type;
        n.values = v;
        return n;
    };
    // Expected lists are in a common form: angles in degrees (0.5turn is 180), one-axis functions
    // widened to two values (translateX(5) is 5, 0 and scaleY(2) is 1, 2), and a single scale
    // factor repeated for y. The attribute reading refuses units and the one-axis functions, yet
    // takes values parted by spaces and exponents, as the "rotate(30 160 50), scale(+2E0)" row
    // shows.
    const Case cases[] = {
        {"rotate(45deg)", kOk, kMalformedValue, {node(T::kRotate, {45})}},
        {"rotate(0.5turn) translate(10px, 20px)",
         kOk,
         kMalformedValue,
         {node(T::kRotate, {180}), node(T::kTranslate, {10, 20})}},
        {"translateX(5)scaleY(2)",
         kOk,
         kMalformedValue,
         {node(T::kTranslate, {5, 0}), node(T::kScale, {1, 2})}},
        {"rotate(30 160 50), scale(+2E0)",
         kOk,
         kOk,
         {node(T::kRotate, {30, 160, 50}), node(T::kScale, {2, 2})}},
        {"matrix(1 0 0 1 5px 6)", kOk, kMalformedValue, {node(T::kMatrix, {1, 0, 0, 1, 5, 6})}},
        {"none", kOk, kOk, {}},
        {"translate(1em)", kMalformedValue, kMalformedValue, {}},
        {"rotate(45deg", kMalformedValue, kMalformedValue, {}},
        {"spin(4)", kMalformedValue, kMalformedValue, {}},
        {"scale(1,,2)", kMalformedValue, kMalformedValue, {}},
        {"", kMalformedValue, kMalformedValue, {}},
    };
    for (const Case& c : cases) {
        TransformList asAttribute;
        EXPECT_EQ(ParseCssTransform(c.text, asAttribute, true), c.attribute) << c.text;
        // The list starts with one node so that both outcomes can be seen: success must replace
        // it, down to an empty list for "none", and a refusal must leave it alone.
        TransformList list = {node(T::kScale, {9, 9})};
        ASSERT_EQ(ParseCssTransform(c.text, list), c.status) << c.text;
        if (c.status != kOk) {
            EXPECT_EQ(list.size(), 1u) << c.text;  // unchanged
            continue;
        }
        // Has to stop the test on a mismatch, because the loop indexes both lists by the same i.
        ASSERT_EQ(list.size(), c.list.size()) << c.text;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].type, c.list[i].type) << c.text;
            for (std::size_t k = 0; k < 6; ++k) {
                EXPECT_NEAR(list[i].values[k], c.list[i].values[k], 1e-9) << c.text;
            }
        }
    }
    // Each: x and y as a share of the box (s) or a length.
    const struct {
        const char* text;
        double x;
        bool xShare;
        double y;
        bool yShare;
    } origins[] = {
        {"40px 12", 40, false, 12, false},    {"left top", 0, true, 0, true},
        {"top left", 0, true, 0, true},       {"center", 0.5, true, 0.5, true},
        {"bottom", 0.5, true, 1, true},       {"10px", 10, false, 0.5, true},
        {"25% 75%", 0.25, true, 0.75, true},  {"right 5px", 1, true, 5, false},
        {"center right", 1, true, 0.5, true}, {"1 2 3", 1, false, 2, false},
    };
    for (const auto& o : origins) {
        OriginComponent x;
        OriginComponent y;
        // Keywords become shares of the box: left and top 0, center 0.5, right and bottom 1. An
        // axis that is not named gets the share 0.5, so "10px" gives x = 10 as a length and y =
        // 0.5 as a share, and "bottom" alone sets y and centres x. Two keywords may come in either
        // order. A third length is accepted, but neither output holds it.
        ASSERT_EQ(ParseTransformOrigin(o.text, x, y), kOk) << o.text;
        EXPECT_EQ(x.value, o.x) << o.text;
        EXPECT_EQ(x.share, o.xShare) << o.text;
        EXPECT_EQ(y.value, o.y) << o.text;
        EXPECT_EQ(y.share, o.yShare) << o.text;
    }
    OriginComponent x;
    OriginComponent y;
    // Once a length is present the order is fixed, x before y, so "top 10px" is refused although
    // "right 5px" passes. Two keywords for the same axis clash, a third value must be a length and
    // not a percentage, and a fourth is one too many.
    for (const char* bad :
         {"", "1em 2", "top 10px", "left right", "top bottom", "1 2 3%", "1 2 3 4", "middle"}) {
        EXPECT_EQ(ParseTransformOrigin(bad, x, y), kMalformedValue) << bad;
    }
}

}  // namespace
}  // namespace svgf
