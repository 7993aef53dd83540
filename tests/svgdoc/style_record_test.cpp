// Defaults, inheritance by deep copy and release of style records.
#include "svgdoc/style_record.h"

#include <gtest/gtest.h>

#include <memory>

#include "svgdoc/style_properties.h"

namespace svgf {
namespace {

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
    EXPECT_EQ(style.colorInterpolation, 1);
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
    EXPECT_EQ(style.display, 0);
}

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
    EXPECT_EQ(child.display, 16);
    EXPECT_EQ(child.stopOpacity, 0.5f);
    EXPECT_EQ(child.fontFamily, "Some Long Family Name, serif");
    EXPECT_EQ(child.fill.color.text, "black");
    FreeStyle(child);
}

}  // namespace
}  // namespace svgf
