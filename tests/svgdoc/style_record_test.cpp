// Defaults, inheritance by deep copy and release of style records.
#include "svgdoc/style_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "svgdoc/style_properties.h"

namespace svgf {
namespace {

// Three fields are given other values first, so InitStyle has to reset a used record: the kind
// goes back to a colour, the family becomes empty and the three dash entries disappear. On a fresh
// record a setter that skipped them could pass unnoticed.
TEST(InitStyle, SetsTheDefaults) {
    StyleRecord style;
    style.fill.kind = kPaintNone;
    style.fontFamily = "Arial";
    style.strokeDasharray.entries.resize(3);
    ASSERT_EQ(InitStyle(style), kOk);

    EXPECT_EQ(style.fill.kind, kPaintColor);
    EXPECT_EQ(style.fill.color.form, ColorForm::kText);
    EXPECT_EQ(style.fill.color.text, "black");
    EXPECT_EQ(style.stroke.kind, kPaintNone);
    EXPECT_EQ(style.stopColor.kind, kStopColor);
    EXPECT_EQ(style.stopColor.color.text, "black");
    EXPECT_EQ(style.strokeWidth.value, 1.0);
    EXPECT_FALSE(style.strokeWidth.isPercent);
    EXPECT_EQ(style.fontSize.value, 12);
    EXPECT_EQ(style.fontSize.unit, LengthUnit::kNone);
    EXPECT_EQ(style.strokeMiterlimit, 4.0);
    EXPECT_EQ(style.fillOpacity, 1.0f);
    EXPECT_EQ(style.strokeOpacity, 1.0f);
    EXPECT_EQ(style.stopOpacity, 1.0f);
    EXPECT_EQ(KeywordIndex(style.colorInterpolation), 1);
    // A record of zero bytes would not be a correct default. These five lengths are 0 but carry
    // the unit kPx, while top keeps the zero unit, which is kIn, and the font size has kNone.
    // colorInterpolation likewise starts at index 1.
    for (const LengthValue* px :
         {&style.kerning.length, &style.wordSpacing.length, &style.letterSpacing.length,
          &style.baselineShift, &style.strokeDashoffset}) {
        EXPECT_EQ(px->unit, LengthUnit::kPx);
        EXPECT_EQ(px->value, 0);
    }
    EXPECT_EQ(style.top.length.unit, LengthUnit::kIn);  // all zero
    EXPECT_EQ(style.color.form, ColorForm::kHex);
    EXPECT_TRUE(style.color.text.empty());
    EXPECT_TRUE(style.fontFamily.empty());
    EXPECT_EQ(style.strokeDasharray.count(), 0);
    EXPECT_EQ(style.strokeDasharray.mode, 0);
    EXPECT_EQ(style.clipPath.mode, 0);
    EXPECT_EQ(KeywordIndex(style.display), 0);
}

// The parent lives on the heap so that it can be emptied and destroyed before the child is read.
// If the copy shared any storage with it, the checks at the end would find changed values or touch
// freed memory. The values cover a vector, strings and plain fields; the family name is long
// enough that common string types keep it on the heap.
TEST(CopyStyle, ChildOwnsItsOwnCopy) {
    auto parent = std::make_unique<StyleRecord>();
    ASSERT_EQ(InitStyle(*parent), kOk);
    ASSERT_EQ(SetStyleProperty(*parent, "stroke-dasharray", "5 3 2", 1.1), kOk);
    ASSERT_EQ(SetStyleProperty(*parent, "clip-path", "url(#clip1)", 1.1), kOk);
    ASSERT_EQ(SetStyleProperty(*parent, "marker-end", "url(#arrow)", 1.1), kOk);
    ASSERT_EQ(SetStyleProperty(*parent, "display", "none", 1.1), kOk);
    ASSERT_EQ(SetStyleProperty(*parent, "stop-opacity", "0.5", 1.1), kOk);
    ASSERT_EQ(SetStyleProperty(*parent, "font-family", "Some Long Family Name, serif", 1.1), kOk);

    StyleRecord child;
    ASSERT_EQ(CopyStyle(*parent, child), kOk);
    EXPECT_NE(child.strokeDasharray.entries.data(), parent->strokeDasharray.entries.data());
    // FreeStyle empties the record but leaves a valid object: its fields can still be read, and
    // the destructor runs afterwards without harm. The same holds for the child at the end of the
    // test.
    FreeStyle(*parent);
    EXPECT_EQ(parent->strokeDasharray.count(), 0);
    EXPECT_TRUE(parent->fontFamily.empty());
    parent.reset();

    ASSERT_EQ(child.strokeDasharray.count(), 3);
    EXPECT_EQ(child.strokeDasharray.entries[2].value, 2);
    EXPECT_EQ(child.strokeDasharray.mode, 1);
    EXPECT_EQ(child.clipPath.id, "clip1");
    EXPECT_EQ(child.clipPath.mode, 1);
    EXPECT_EQ(child.markerEnd.id, "arrow");
    EXPECT_EQ(KeywordIndex(child.display), 16);
    EXPECT_EQ(child.stopOpacity, 0.5f);
    EXPECT_EQ(child.fontFamily, "Some Long Family Name, serif");
    // The child was never passed to InitStyle, and no property set this fill. The text can only
    // have come from the parent's defaults through CopyStyle.
    EXPECT_EQ(child.fill.color.text, "black");
    FreeStyle(child);
}

// Whole value records assigned through a reference, out of line, as the
// readers assign them: the compiler cannot see which object it writes.
template <class T>
[[gnu::noinline]] void AssignThrough(T& field, const T& value) {
    // An assignment that copied all sizeof(T) bytes, tail padding included, would overwrite a
    // neighbour placed in that padding. This is the write the layout test below is after.
    field = value;
}

// A one-byte field (a small integer or a keyword enum) as its byte.
template <class T>
std::uint8_t* ByteOf(T& field) {
    // A wider field would be marked and compared in its first byte only, so such a type is refused
    // at compile time. Access through a byte pointer is allowed for an object of any type, which
    // lets one vector hold fields of different enum types.
    static_assert(sizeof(T) == 1);
    return reinterpret_cast<std::uint8_t*>(&field);
}

// The small fields kept in the tail padding of a value record survive when
// that record is assigned whole.
TEST(StyleRecordLayout, FieldsInTailPaddingSurviveAssignmentOfTheirNeighbour) {
    StyleRecord style;
    std::vector<std::uint8_t*> small = {ByteOf(style.writingMode),
                                        ByteOf(style.direction),
                                        ByteOf(style.unicodeBidi),
                                        ByteOf(style.textAnchor),
                                        ByteOf(style.textDecoration),
                                        ByteOf(style.dominantBaseline),
                                        ByteOf(style.alignmentBaseline),
                                        ByteOf(style.baselineShiftNumberSet),
                                        ByteOf(style.baselineShiftMode),
                                        ByteOf(style.glyphOrientationVerticalMode),
                                        ByteOf(style.fontKeyword),
                                        ByteOf(style.fontStyle),
                                        ByteOf(style.fontWeight),
                                        ByteOf(style.fontVariant),
                                        ByteOf(style.fontStretch),
                                        ByteOf(style.fontSizeAdjustMode),
                                        ByteOf(style.textRendering),
                                        ByteOf(style.colorRendering),
                                        ByteOf(style.shapeRendering),
                                        ByteOf(style.imageRendering),
                                        ByteOf(style.colorInterpolation),
                                        ByteOf(style.colorInterpolationFilters),
                                        ByteOf(style.display),
                                        ByteOf(style.visibility),
                                        ByteOf(style.fillRule),
                                        ByteOf(style.strokeLinecap),
                                        ByteOf(style.strokeLinejoin)};
    // Each field gets its own value, from 0xA0 for the first to 0xBA for the last, so two fields
    // that shared a byte would be noticed as well as one that was overwritten. The values are no
    // real keyword indexes; they only have to differ and fit in a byte.
    for (std::size_t i = 0; i < small.size(); ++i) {
        *small[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    style.fillOpacity = 0.25f;
    style.strokeOpacity = 0.5f;
    style.stopOpacity = 0.75f;

    // The marks have to be in place before these assignments, since the test looks for damage done
    // by them. The three opacities are neighbours too, and their values are exact in binary so
    // that == is enough.
    const LengthValue length{7, LengthUnit::kCm, true};
    AssignThrough(style.kerning, SpacingValue{length, 1});
    AssignThrough(style.wordSpacing, SpacingValue{length, 1});
    AssignThrough(style.baselineShift, length);
    AssignThrough(style.glyphOrientationVertical, AngleValue{90, AngleUnit::kRad});
    AssignThrough(style.fontSize, length);
    AssignThrough(style.colorProfile, ColorProfileValue{"a-long-profile-reference", "n", 2});
    AssignThrough(style.clipPath, ReferenceValue{"clip", 1});
    const Paint paint{{{1, true}, {2, true}, {3, true}, ColorForm::kComponents, 1.0f, {}},
                      kPaintColor};
    AssignThrough(style.fill, paint);
    AssignThrough(style.stroke, paint);
    AssignThrough(style.stopColor, paint);

    for (std::size_t i = 0; i < small.size(); ++i) {
        EXPECT_EQ(*small[i], 0xA0 + i) << "small field " << i;
    }
    EXPECT_EQ(style.fillOpacity, 0.25f);
    EXPECT_EQ(style.strokeOpacity, 0.5f);
    EXPECT_EQ(style.stopOpacity, 0.75f);
    // The other direction is checked as well: the records assigned must have arrived whole,
    // including a string and the last colour component.
    EXPECT_EQ(style.kerning.length.unit, LengthUnit::kCm);
    EXPECT_EQ(style.colorProfile.reference, "a-long-profile-reference");
    EXPECT_EQ(style.stroke.color.blue.value, 3);

    // The same inside the value records: a spacing's mode and a colour's form.
    SpacingValue spacing{{}, 1};
    // Here the neighbour belongs to the same value record. In the colour, blue is the last
    // component before the form, so writing it alone must leave both the form and the text as they
    // were.
    AssignThrough(spacing.length, length);
    EXPECT_EQ(spacing.mode, 1);
    ColorValue color{{}, {}, {}, ColorForm::kComponents, 1.0f, "x"};
    AssignThrough(color.blue, NumberValue{9, true});
    EXPECT_EQ(color.form, ColorForm::kComponents);
    EXPECT_EQ(color.text, "x");
}

}  // namespace
}  // namespace svgf
