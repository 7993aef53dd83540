// Style properties and the readers behind them.
#include "svgdoc/style_properties.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "svgdoc/presentation_groups.h"
#include "svgdoc/style_property_table.h"
#include "svgdoc/style_readers.h"

namespace svgf {
namespace {

// Gives each case its own starting record. The rows below rely on the values InitStyle sets, such
// as a black fill, no stroke and a font size of 12. The status is tested with EXPECT because
// ASSERT can only leave a function that returns void, so after a failed init the record is still
// returned and the test goes on.
StyleRecord Defaults() {
    StyleRecord style;
    EXPECT_EQ(InitStyle(style), kOk);
    return style;
}

// The default fill is a colour with the text "black", so each row that expects an empty text also
// shows that the old text is cleared and not just left behind a new kind. For "url(#g1) red" only
// the id "g1" is kept, without the '#' and without the colour after it. "inherit" and the empty
// value get no special treatment here: both are stored as colour texts.
TEST(Paint, WhatEachFillValueStores) {
    struct Case {
        const char* value;
        std::uint8_t kind;
        ColorForm form;
        const char* text;
    };
    const Case cases[] = {
        {"none", kPaintNone, ColorForm::kText, ""},
        {" NONE ", kPaintNone, ColorForm::kText, ""},
        {"currentColor", kPaintCurrentColor, ColorForm::kText, ""},
        {"#f00", kPaintColor, ColorForm::kHex, "#f00"},
        {"#zz", kPaintColor, ColorForm::kHex, "#zz"},  // digits are checked later
        {"rgb(255, 0, 0)", kPaintColor, ColorForm::kComponents, ""},
        {"url(#g1) red", kPaintReference, ColorForm::kText, "g1"},
        {"URL(#g2)", kPaintReference, ColorForm::kText, "g2"},
        {"red", kPaintColor, ColorForm::kText, "red"},
        {"inherit", kPaintColor, ColorForm::kText, "inherit"},
        {"", kPaintColor, ColorForm::kText, ""},
    };
    for (const Case& c : cases) {
        StyleRecord style = Defaults();
        // A refused value ends the whole test, since the fields of a failed read are not worth
        // comparing. The checks after it are EXPECTs, so a wrong kind, form and text are reported
        // together for one value.
        ASSERT_EQ(SetStyleProperty(style, "fill", c.value, 1.1), kOk) << c.value;
        EXPECT_EQ(style.fill.kind, c.kind) << c.value;
        EXPECT_EQ(style.fill.color.form, c.form) << c.value;
        EXPECT_EQ(style.fill.color.text, c.text) << c.value;
    }
}

// Components are stored as written and are not brought to one scale: 255 stays 255, and 100%
// becomes the value 100 with isPercent set. Code that uses them has to look at isPercent before it
// uses the value. The stroke starts as kPaintNone, so its kind also shows that the read switches
// the paint on.
TEST(Paint, RgbComponents) {
    StyleRecord style = Defaults();
    ASSERT_EQ(SetStyleProperty(style, "stroke", "rgb(255, 0, 0)", 1.1), kOk);
    EXPECT_EQ(style.stroke.kind, kPaintColor);
    EXPECT_EQ(style.stroke.color.red.value, 255);
    EXPECT_EQ(style.stroke.color.green.value, 0);
    EXPECT_EQ(style.stroke.color.blue.value, 0);

    // The function name is matched in any letter case, and a blank may stand before a comma as
    // well as after it. The fill still holds the default text "black" at this point, which the
    // component form has to empty.
    ASSERT_EQ(SetStyleProperty(style, "fill", "RGB(100%, 50% ,0%)", 1.1), kOk);
    EXPECT_EQ(style.fill.color.form, ColorForm::kComponents);
    EXPECT_TRUE(style.fill.color.text.empty());
    EXPECT_EQ(style.fill.color.red.value, 100);
    EXPECT_TRUE(style.fill.color.red.isPercent);
    EXPECT_EQ(style.fill.color.green.value, 50);
    EXPECT_TRUE(style.fill.color.blue.isPercent);

    // A fourth component fails; the three read before it stay.
    StyleRecord other = Defaults();
    EXPECT_EQ(SetStyleProperty(other, "fill", "rgb(1,2,3,4)", 1.1), kMalformedValue);
    // The components go straight into the record while the value is being read. A caller that gets
    // kMalformedValue for a colour can therefore not assume that the paint is as it was before;
    // keyword properties behave differently and keep their old value.
    EXPECT_EQ(other.fill.color.red.value, 1);
    EXPECT_EQ(other.fill.color.blue.value, 3);
    // A component that is no number and one below zero are refused alike. The same record is used
    // on purpose for the colour text that follows: after three refusals a good value must still
    // set both the form and the text.
    EXPECT_EQ(SetStyleProperty(other, "fill", "rgb(1,x,3)", 1.1), kMalformedValue);
    EXPECT_EQ(SetStyleProperty(other, "fill", "rgb(-1,0,0)", 1.1), kMalformedValue);
    // Without the closing parenthesis the value is a colour text.
    ASSERT_EQ(SetStyleProperty(other, "fill", "rgb(1,2,3", 1.1), kOk);
    EXPECT_EQ(other.fill.color.form, ColorForm::kText);
    EXPECT_EQ(other.fill.color.text, "rgb(1,2,3");
}

// Only a paint knows references and "none". A stop colour knows currentColor and otherwise takes
// the value as a colour, so "url(#g)" and "none" end up as plain colour texts. The steps share one
// record: currentColor first empties the default text "black", and the next value must then bring
// the kind back from kStopCurrentColor to kStopColor.
TEST(Paint, StopColorAndColorTakeNoReference) {
    StyleRecord style = Defaults();
    ASSERT_EQ(SetStyleProperty(style, "stop-color", "currentColor", 1.1), kOk);
    EXPECT_EQ(style.stopColor.kind, kStopCurrentColor);
    EXPECT_TRUE(style.stopColor.color.text.empty());
    ASSERT_EQ(SetStyleProperty(style, "stop-color", "url(#g)", 1.1), kOk);
    EXPECT_EQ(style.stopColor.kind, kStopColor);
    EXPECT_EQ(style.stopColor.color.form, ColorForm::kText);
    EXPECT_EQ(style.stopColor.color.text, "url(#g)");
    ASSERT_EQ(SetStyleProperty(style, "stop-color", "none", 1.1), kOk);
    EXPECT_EQ(style.stopColor.color.text, "none");

    // ReadColor is called directly here, with no property name or version. The variable is used
    // twice so that the second call has to replace the kHex form left by the first.
    ColorValue color;
    ASSERT_EQ(ReadColor("#123456", color), kOk);
    EXPECT_EQ(color.form, ColorForm::kHex);
    ASSERT_EQ(ReadColor("url(#g)", color), kOk);
    EXPECT_EQ(color.form, ColorForm::kText);
    EXPECT_EQ(color.text, "url(#g)");
}

// The status does not tell a bad name from a bad unit: kUnknownAttribute is the answer to "bogus",
// but also to "5 3q" and "12 pt", where a number is followed by something that is no unit.
// kMalformedValue stands for a known property whose value cannot be read, such as "thick" for a
// width.
TEST(SetStyleProperty, StatusesOfValuesAndNames) {
    struct Case {
        const char* name;
        const char* value;
        double version;
        Status status;
    };
    // Some rows mark the edges of the number syntax: an exponent ("1e-1") and a plus sign ("+0.5",
    // "+90") are refused, and a unit must follow its number at once, so "12 pt" fails where "12pt"
    // loads. Others show names that are accepted with a value nobody could read, such as
    // margin-top with "anything at all". color-interpolation-filters exists in version 1.1 but not
    // in 1.0 or 1.2.
    const Case cases[] = {
        {"fill", "url(#g1", 1.1, kMalformedValue},
        {"fill-rule", "inherit", 1.1, kMalformedValue},
        {"stroke-linecap", "Round ", 1.1, kOk},
        {"FILL", "red", 1.1, kOk},
        {"Stroke-Width", "2", 1.1, kOk},
        // "color" is a property too (it was refused as unknown, while icon
        // sets and style sheets write it).
        {"color", "red", 1.1, kOk},
        {"COLOR", "#00f", 1.1, kOk},
        {"bogus", "1", 1.1, kUnknownAttribute},
        {"stroke-width", "-1", 1.1, kMalformedValue},
        {"stroke-width", "thick", 1.1, kMalformedValue},
        {"fill-opacity", "1e-1", 1.1, kMalformedValue},
        {"fill-opacity", "+0.5", 1.1, kMalformedValue},
        {"stroke-dasharray", "5,,3", 1.1, kMalformedValue},
        {"stroke-dasharray", "5 3q", 1.1, kUnknownAttribute},
        {"font-size", "12 pt", 1.1, kUnknownAttribute},
        {"font-family", "  ", 1.1, kMalformedValue},
        {"clip-path", "#c", 1.1, kMalformedValue},
        {"marker-start", "url(#m", 1.1, kMalformedValue},
        {"display", "inherit", 1.1, kMalformedValue},
        {"glyph-orientation-horizontal", "90x", 1.1, kMalformedValue},
        {"glyph-orientation-horizontal", "deg", 1.1, kMalformedValue},
        {"glyph-orientation-horizontal", "+90", 1.1, kMalformedValue},
        {"color-interpolation-filters", "linearRGB", 1.1, kOk},
        {"color-interpolation-filters", "linearRGB", 1.0, kUnknownAttribute},
        {"color-interpolation-filters", "linearRGB", 1.2, kUnknownAttribute},
        {"margin-top", "anything at all", 1.1, kOk},
        {"Background", "", 1.1, kOk},
        {"opacity", "not read", 1.1, kOk},
        {"adobe-font-script", "x", 1.0, kOk},
        {"top", "auto", 1.1, kOk},
        {"font", "caption", 1.1, kOk},
    };
    for (const Case& c : cases) {
        StyleRecord style = Defaults();
        EXPECT_EQ(SetStyleProperty(style, c.name, c.value, c.version), c.status)
            << c.name << ": " << c.value << " (" << c.version << ')';
    }
}

// Keywords are matched without regard to letter case or outer blanks, and the field holds an
// index. "end" is set before "normal" so that the index 0 read afterwards must come from a real
// write. The weight "700" is a keyword like the others, with index 10 in the list where "bold" has
// 1 and "900" has 12; it is not stored as a number.
TEST(SetStyleProperty, KeywordsAndVersions) {
    StyleRecord style = Defaults();
    ASSERT_EQ(SetStyleProperty(style, "stroke-linecap", " Round ", 1.1), kOk);
    EXPECT_EQ(KeywordIndex(style.strokeLinecap), 1);
    ASSERT_EQ(SetStyleProperty(style, "text-anchor", "end", 1.1), kOk);
    EXPECT_EQ(KeywordIndex(style.textAnchor), 2);
    ASSERT_EQ(SetStyleProperty(style, "text-anchor", "normal", 1.1), kOk);
    EXPECT_EQ(KeywordIndex(style.textAnchor), 0);
    ASSERT_EQ(SetStyleProperty(style, "writing-mode", "TB", 1.1), kOk);
    EXPECT_EQ(KeywordIndex(style.writingMode), 5);
    ASSERT_EQ(SetStyleProperty(style, "font-weight", "700", 1.1), kOk);
    EXPECT_EQ(KeywordIndex(style.fontWeight), 10);

    struct Case {
        const char* value;
        double version;
        Status status;
        int index;
    };
    // The version decides which words are accepted, while the indexes follow one numbering for all
    // versions: "mathematical" is 7 in 1.0, "use-script" is 8 in 1.1 and "text-bottom" is 14 in
    // 1.2. Rows with a refused word expect 0, what a fresh record must still show after the
    // refusal.
    const Case baselines[] = {
        {"alphbetic", 1.1, kOk, 5},
        {"alphabetic", 1.1, kMalformedValue, 0},
        {"autosense-script", 1.0, kOk, 1},
        {"autosense-script", 1.1, kMalformedValue, 0},
        {"autosense-script", 1.2, kMalformedValue, 0},
        {"mathematical", 1.0, kOk, 7},
        {"use-script", 1.0, kMalformedValue, 0},
        {"use-script", 1.1, kOk, 8},
        {"text-bottom", 1.2, kOk, 14},
    };
    for (const Case& c : baselines) {
        StyleRecord s = Defaults();
        EXPECT_EQ(SetStyleProperty(s, "dominant-baseline", c.value, c.version), c.status)
            << c.value << " " << c.version;
        EXPECT_EQ(KeywordIndex(s.dominantBaseline), c.index) << c.value << " " << c.version;
    }
}

// Numbers and units are stored side by side and nothing is converted: "10%" is the value 10 with
// isPercent set, not 0.1, and "12pt" is 12 with the unit kPt. All steps share one record, so each
// check has to follow its own call.
TEST(SetStyleProperty, NumbersLengthsAndSpacings) {
    StyleRecord style = Defaults();
    ASSERT_EQ(SetStyleProperty(style, "stroke-width", "10%", 1.1), kOk);
    EXPECT_EQ(style.strokeWidth.value, 10);
    EXPECT_TRUE(style.strokeWidth.isPercent);
    ASSERT_EQ(SetStyleProperty(style, "font-size", "12pt", 1.1), kOk);
    EXPECT_EQ(style.fontSize.value, 12);
    EXPECT_EQ(style.fontSize.unit, LengthUnit::kPt);
    ASSERT_EQ(SetStyleProperty(style, "fill-opacity", "1.5", 1.1), kOk);  // not clamped
    EXPECT_EQ(style.fillOpacity, 1.5f);
    // The text is a 1 with 60 zeros, which a double can hold but a float cannot, as its largest
    // value is about 3.4e38. The reader must stop at that largest value; a plain conversion would
    // not give a usable finite number. This limit belongs to the type only, since an opacity of
    // 1.5 is kept as it is.
    const std::string huge = "1" + std::string(60, '0');
    ASSERT_EQ(SetStyleProperty(style, "stop-opacity", huge, 1.1), kOk);
    EXPECT_EQ(style.stopOpacity, std::numeric_limits<float>::max());
    // Whether a minus sign is allowed depends on the property: the miter limit takes -2, while a
    // stroke width of -1 is malformed.
    ASSERT_EQ(SetStyleProperty(style, "stroke-miterlimit", "-2", 1.1), kOk);
    EXPECT_EQ(style.strokeMiterlimit, -2);
    ASSERT_EQ(SetStyleProperty(style, "stroke-dashoffset", "3mm", 1.1), kOk);
    EXPECT_EQ(style.strokeDashoffset.unit, LengthUnit::kMm);

    // word-spacing records that a length was given; kerning and
    // letter-spacing keep their mode.
    ASSERT_EQ(SetStyleProperty(style, "word-spacing", "2px", 1.1), kOk);
    EXPECT_EQ(style.wordSpacing.mode, 1);
    EXPECT_EQ(style.wordSpacing.length.value, 2);
    ASSERT_EQ(SetStyleProperty(style, "word-spacing", "Normal", 1.1), kOk);
    EXPECT_EQ(style.wordSpacing.mode, 0);
    // The mode stays 0 although a length was read, so for letter-spacing and kerning the length
    // itself has to be looked at. Only for word-spacing, and for offsets such as left, does mode 1
    // announce a length.
    ASSERT_EQ(SetStyleProperty(style, "letter-spacing", "3em", 1.1), kOk);
    EXPECT_EQ(style.letterSpacing.mode, 0);
    EXPECT_EQ(style.letterSpacing.length.unit, LengthUnit::kEm);
    ASSERT_EQ(SetStyleProperty(style, "kerning", "1", 1.1), kOk);
    EXPECT_EQ(style.kerning.mode, 0);
    EXPECT_EQ(style.kerning.length.value, 1);
    EXPECT_EQ(SetStyleProperty(style, "kerning", "normal", 1.1), kUnknownAttribute);
    ASSERT_EQ(SetStyleProperty(style, "left", "4px", 1.1), kOk);
    EXPECT_EQ(style.left.mode, 1);

    // The property fills two fields. Keywords have their own index in baselineShiftMode, such as 2
    // for "super", and a length sets the mode to 4 and goes into baselineShift. The mode therefore
    // has to be read first to know whether the length counts.
    ASSERT_EQ(SetStyleProperty(style, "baseline-shift", "super", 1.1), kOk);
    EXPECT_EQ(KeywordIndex(style.baselineShiftMode), 2);
    ASSERT_EQ(SetStyleProperty(style, "baseline-shift", "-3px", 1.1), kOk);
    EXPECT_EQ(KeywordIndex(style.baselineShiftMode), 4);
    EXPECT_EQ(style.baselineShift.value, -3);

    ASSERT_EQ(SetStyleProperty(style, "font-size-adjust", "0.5", 1.1), kOk);
    EXPECT_EQ(style.fontSizeAdjustMode, 1);
    EXPECT_EQ(style.fontSizeAdjust, 0.5);
    ASSERT_EQ(SetStyleProperty(style, "font-size-adjust", "none", 1.1), kOk);
    EXPECT_EQ(style.fontSizeAdjustMode, 0);
}

TEST(SetStyleProperty, AnglesReferencesAndTexts) {
    StyleRecord style = Defaults();
    struct AngleCase {
        const char* value;
        double angle;
        AngleUnit unit;
    };
    // An angle without a unit is in degrees. Units are matched in any letter case and the number
    // is kept in the unit given, so "100GRAD" stays 100 and is not turned into 90 degrees. The
    // fractions used, .5 in both cases, are exact in binary, which is why the angles can be
    // compared with ==.
    const AngleCase angles[] = {
        {"90", 90, AngleUnit::kDeg},
        {" -45.5deg ", -45.5, AngleUnit::kDeg},
        {"100GRAD", 100, AngleUnit::kGrad},
        {"1.5rad", 1.5, AngleUnit::kRad},
    };
    for (const AngleCase& c : angles) {
        ASSERT_EQ(SetStyleProperty(style, "glyph-orientation-horizontal", c.value, 1.1), kOk)
            << c.value;
        EXPECT_EQ(style.glyphOrientationHorizontal.angle, c.angle) << c.value;
        EXPECT_EQ(style.glyphOrientationHorizontal.unit, c.unit) << c.value;
    }
    ASSERT_EQ(SetStyleProperty(style, "glyph-orientation-vertical", "180", 1.1), kOk);
    EXPECT_EQ(style.glyphOrientationVertical.angle, 180);
    EXPECT_EQ(style.glyphOrientationVerticalMode, 0);
    ASSERT_EQ(SetStyleProperty(style, "glyph-orientation-vertical", "AUTO", 1.1), kOk);

    ASSERT_EQ(SetStyleProperty(style, "marker", "url(#m1)", 1.1), kOk);
    EXPECT_EQ(style.marker.mode, 1);
    EXPECT_EQ(style.marker.id, "m1");
    // The marker holds the id "m1" from the step before. "none" must empty the id along with the
    // mode, or a reader that looks only at the id would still follow the old reference.
    ASSERT_EQ(SetStyleProperty(style, "marker", "none", 1.1), kOk);
    EXPECT_EQ(style.marker.mode, 0);
    EXPECT_TRUE(style.marker.id.empty());

    // The mode says which of the two strings counts: 2 goes with the reference, 3 with a profile
    // name, and 1 is sRGB, which needs neither. Going from "url(#p)" to "srgb" checks that the old
    // reference is dropped.
    ASSERT_EQ(SetStyleProperty(style, "color-profile", "url(#p)", 1.1), kOk);
    EXPECT_EQ(style.colorProfile.mode, 2);
    EXPECT_EQ(style.colorProfile.reference, "p");
    ASSERT_EQ(SetStyleProperty(style, "color-profile", "srgb", 1.1), kOk);
    EXPECT_EQ(style.colorProfile.mode, 1);
    EXPECT_TRUE(style.colorProfile.reference.empty());
    ASSERT_EQ(SetStyleProperty(style, "color-profile", " myprofile ", 1.1), kOk);
    EXPECT_EQ(style.colorProfile.mode, 3);
    EXPECT_EQ(style.colorProfile.name, "myprofile");

    // The family list is kept as one text. Only the blanks at its ends are removed; commas and
    // inner blanks stay, and the list is not split into names.
    ASSERT_EQ(SetStyleProperty(style, "font-family", " Times New Roman, serif ", 1.1), kOk);
    EXPECT_EQ(style.fontFamily, "Times New Roman, serif");
    ASSERT_EQ(SetStyleProperty(style, "font", "status-bar", 1.1), kOk);
    EXPECT_EQ(style.fontKeyword, 5);
    ASSERT_EQ(SetStyleProperty(style, "font", " bold 12px Arial ", 1.1), kOk);
    EXPECT_EQ(style.fontShorthand, "bold 12px Arial");
    // The shorthand also sets the longhands it names.
    EXPECT_EQ(KeywordIndex(style.fontWeight), 1);
    EXPECT_EQ(style.fontFamily, "Arial");
    EXPECT_EQ(style.fontSize.value, 12);
    EXPECT_EQ(style.fontSize.unit, LengthUnit::kPx);
}

// In "italic small-caps 700 12pt/1.5 Georgia" the words before the size give style 1, variant 1
// and weight 10, the size is 12 with kPt, the part after the slash is passed over, and the rest is
// the family. Without white space the digits and the unit mark the borders:
// "bolditalic10px'DejaVuSans',sans-serif" still splits into bold, italic, 10px and the quoted
// family with its fallback.
TEST(SetStyleProperty, FontShorthandLonghands) {
    struct Case {
        const char* value;
        const char* family;
        double size;
        LengthUnit unit;
        std::uint8_t style, weight, variant;
    };
    const Case cases[] = {
        {"10px 'DejaVu Sans', sans-serif", "'DejaVu Sans', sans-serif", 10, LengthUnit::kPx, 0, 0,
         0},
        {"italic small-caps 700 12pt/1.5 Georgia", "Georgia", 12, LengthUnit::kPt, 1, 10, 1},
        {"normal normal 9 serif", "serif", 9, LengthUnit::kNone, 0, 0, 0},
        // As style attributes give it, without white space.
        {"bolditalic10px'DejaVuSans',sans-serif", "'DejaVuSans',sans-serif", 10, LengthUnit::kPx, 1,
         1, 0},
        {"12pt/14ptArial", "Arial", 12, LengthUnit::kPt, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A new record for each value matters here, because a 0 is expected for every longhand the
        // shorthand leaves out and an index from the row before would hide a mistake.
        StyleRecord style = Defaults();
        ASSERT_EQ(SetStyleProperty(style, "font", c.value, 1.1), kOk) << c.value;
        EXPECT_EQ(style.fontShorthand, c.value);
        EXPECT_EQ(style.fontFamily, c.family) << c.value;
        EXPECT_EQ(style.fontSize.value, c.size) << c.value;
        EXPECT_EQ(style.fontSize.unit, c.unit) << c.value;
        EXPECT_EQ(KeywordIndex(style.fontStyle), c.style) << c.value;
        EXPECT_EQ(KeywordIndex(style.fontWeight), c.weight) << c.value;
        EXPECT_EQ(KeywordIndex(style.fontVariant), c.variant) << c.value;
    }
    // Without a size and a family nothing but the shorthand is kept.
    for (const char* value : {"bold", "12px", "huge Arial", "bold -3px Arial"}) {
        // The status is kOk here too, so it does not tell whether the longhands were set. In "bold
        // -3px Arial" the negative size spoils the whole value, and the weight stays 0 even though
        // "bold" was read first: longhands are written only once a size and a family have been
        // found.
        StyleRecord style = Defaults();
        ASSERT_EQ(SetStyleProperty(style, "font", value, 1.1), kOk) << value;
        EXPECT_EQ(style.fontShorthand, value);
        EXPECT_TRUE(style.fontFamily.empty()) << value;
        EXPECT_EQ(KeywordIndex(style.fontWeight), 0) << value;
        EXPECT_EQ(style.fontSize.value, 12) << value;
    }
}

// Entries may be separated by a blank, a comma or both, so "5 3, 2" gives three. Two commas in a
// row are refused because there is no entry between them. The mode tells a list (1) from "none"
// (0), and "none" must also remove the three entries set before.
TEST(SetStyleProperty, DashArrays) {
    StyleRecord style = Defaults();
    ASSERT_EQ(SetStyleProperty(style, "stroke-dasharray", "5 3, 2", 1.1), kOk);
    ASSERT_EQ(style.strokeDasharray.count(), 3);
    EXPECT_EQ(style.strokeDasharray.mode, 1);
    EXPECT_EQ(style.strokeDasharray.entries[1].value, 3);
    ASSERT_EQ(SetStyleProperty(style, "stroke-dasharray", "none", 1.1), kOk);
    EXPECT_EQ(style.strokeDasharray.count(), 0);
    EXPECT_EQ(style.strokeDasharray.mode, 0);
    ASSERT_EQ(SetStyleProperty(style, "stroke-dasharray", "5,5", 1.1), kOk);
    EXPECT_EQ(SetStyleProperty(style, "stroke-dasharray", "5,,5", 1.1), kMalformedValue);
}

// Every keyword property, as a style declaration and as an attribute: the
// last keyword of its list (in other letter case) lands in its own field.
// The keyword index that field `F` holds, whatever its type.
template <auto F>
std::uint8_t IndexIn(const StyleRecord& style) {
    // The explicit cast accepts enum types as well as small integers. Each instance has the same
    // signature, so the table below can keep them as plain function pointers even though the
    // fields differ in type, which pointers to members could not do.
    return static_cast<std::uint8_t>(style.*F);
}

TEST(Keywords, EachPropertyWritesItsField) {
    using S = StyleRecord;
    struct Case {
        const char* name;
        const char* value;
        std::uint8_t (*field)(const StyleRecord&);
        int index;
    };
    // No row expects index 0, and color-interpolation, which starts at 1, is expected at 2. A
    // keyword that was accepted but written to another field would therefore show up, for instance
    // as a display still at its default 0 instead of 16.
    const Case cases[] = {
        {"writing-mode", "TB", IndexIn<&S::writingMode>, 5},
        {"direction", "RTL", IndexIn<&S::direction>, 1},
        {"unicode-bidi", "Bidi-Override", IndexIn<&S::unicodeBidi>, 2},
        {"text-anchor", "END", IndexIn<&S::textAnchor>, 2},
        {"dominant-baseline", "Text-Bottom", IndexIn<&S::dominantBaseline>, 14},
        {"alignment-baseline", "MATHEMATICAL", IndexIn<&S::alignmentBaseline>, 10},
        {"text-decoration", "Blink", IndexIn<&S::textDecoration>, 4},
        {"font-style", "OBLIQUE", IndexIn<&S::fontStyle>, 2},
        {"font-weight", "900", IndexIn<&S::fontWeight>, 12},
        {"font-variant", "Small-Caps", IndexIn<&S::fontVariant>, 1},
        {"font-stretch", "ULTRA-EXPANDED", IndexIn<&S::fontStretch>, 10},
        {"fill-rule", "EvenOdd", IndexIn<&S::fillRule>, 1},
        {"stroke-linecap", "SQUARE", IndexIn<&S::strokeLinecap>, 2},
        {"stroke-linejoin", "Bevel", IndexIn<&S::strokeLinejoin>, 2},
        {"text-rendering", "geometricprecision", IndexIn<&S::textRendering>, 3},
        {"color-rendering", "OPTIMIZEQUALITY", IndexIn<&S::colorRendering>, 2},
        {"image-rendering", "optimizequality", IndexIn<&S::imageRendering>, 2},
        {"shape-rendering", "CrispEdges", IndexIn<&S::shapeRendering>, 2},
        {"color-interpolation", "LINEARRGB", IndexIn<&S::colorInterpolation>, 2},
        {"color-interpolation-filters", "linearrgb", IndexIn<&S::colorInterpolationFilters>, 2},
        {"display", "NONE", IndexIn<&S::display>, 16},
        {"visibility", "Collapse", IndexIn<&S::visibility>, 2},
    };
    for (const Case& c : cases) {
        StyleRecord style = Defaults();
        ASSERT_EQ(SetStyleProperty(style, c.name, c.value, 1.1), kOk) << c.name;
        EXPECT_EQ(c.field(style), c.index) << c.name;
        EXPECT_EQ(SetStyleProperty(style, c.name, "inherit", 1.1), kMalformedValue) << c.name;
        EXPECT_EQ(c.field(style), c.index) << c.name << ": a refused value changes nothing";

        StyleRecord attributes = Defaults();
        PresentationMarkers markers;
        // The offer returns an optional status, and an empty one never equals kOk, so an attribute
        // that no group takes fails here as well. kAllGroups keeps the element out of the
        // question; with fewer groups a known name can be turned down, as font-size is on a rect.
        // Record and markers are new for each row.
        EXPECT_EQ(OfferPresentationAttribute(kAllGroups, c.name, c.value, attributes, markers, 1.1),
                  kOk)
            << c.name;
        EXPECT_EQ(c.field(attributes), c.index) << c.name;
    }
    StyleRecord style = Defaults();
    // A single system font word is stored as an index in fontKeyword and is not a shorthand text,
    // so the two fields have to be looked at separately.
    ASSERT_EQ(SetStyleProperty(style, "font", "MESSAGE-BOX", 1.1), kOk);
    EXPECT_EQ(style.fontKeyword, 3);
    EXPECT_TRUE(style.fontShorthand.empty());
}

// Odd values through every reader, by name, as a declaration and as an
// attribute: each gives one of the reader statuses (the sanitizer build
// checks that none reads outside its text).
TEST(SetStyleProperty, OddValuesGiveReaderStatuses) {
    // The text with a zero byte is built with its length, because a plain literal would end after
    // the "1". The long runs of nines are beyond the range of a double, and the 3000 commas go
    // through the list readers without a single entry.
    const std::string odd[] = {"",
                               " ",
                               "(",
                               ")",
                               "#",
                               "%",
                               "-",
                               ".",
                               "e",
                               "url(",
                               "url(#",
                               "url(#)",
                               "url(# )",
                               "rgb(",
                               "rgb()",
                               "rgb(,,,)",
                               "rgb(%,%,%)",
                               "1e",
                               "1e-",
                               ",",
                               ", ,",
                               std::string("1\0px", 4),
                               std::string(5000, '9') + "px",
                               "-" + std::string(400, '9') + "." + std::string(400, '0'),
                               std::string(3000, ',')};
    // The names come from the property table itself, so a property added there is tried with every
    // odd value without a change here. The messages cut the value to 20 characters, as some are
    // thousands long.
    for (const StyleProperty& property : StylePropertyTable()) {
        for (const std::string& value : odd) {
            StyleRecord style = Defaults();
            const Status status = SetStyleProperty(style, property.name, value, 1.1);
            EXPECT_TRUE(status == kOk || status == kMalformedValue || status == kUnknownAttribute)
                << property.name << ": \"" << value.substr(0, 20) << "\" gives " << status;
            PresentationMarkers markers;
            const auto offered =
                OfferPresentationAttribute(kAllGroups, property.name, value, style, markers, 1.1);
            // An empty result means that the name was not taken as an attribute, which is no
            // failure here; only a status that is returned has to be one of the three.
            if (offered.has_value()) {
                EXPECT_TRUE(*offered == kOk || *offered == kMalformedValue ||
                            *offered == kUnknownAttribute)
                    << property.name << ": \"" << value.substr(0, 20) << "\" gives " << *offered;
            }
        }
    }
}

}  // namespace
}  // namespace svgf
