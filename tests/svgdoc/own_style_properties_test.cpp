// The properties an element sets itself, and laying them over another style.
#include <gtest/gtest.h>

#include "doc_fixture.h"
#include "svgdoc/element_bodies.h"
#include "svgdoc/own_style_properties.h"

namespace svgf {
namespace {

using test::Load;
using test::Svg;

// Checks that a style record knows which properties its element wrote, apart from those it
// inherited, and that OverlayOwnProperties copies just the written ones onto another record.
// Documents are loaded first, and the records of their elements are then laid over instances built
// by hand. The records belong to the loaded context, so it has to outlive the references to them.
TEST(OwnStyleProperties, OnlyWhatTheElementWritesIsItsOwn) {
    const auto loaded =
        Load(Svg("<g fill='red' stroke-width='7'><rect width='1' height='1' stroke='blue' "
                 "style='fill-opacity:0.5; font-family:serif'/><rect width='1' height='1' "
                 "fill='red'/></g>"));
    ASSERT_EQ(loaded.status, kOk);
    const StyleRecord& group = StyleOf(loaded.context->BodyOf<ContainerBody>(1).style);
    const StyleRecord& first = StyleOf(loaded.context->BodyOf<RectBody>(2).style);
    const StyleRecord& second = StyleOf(loaded.context->BodyOf<RectBody>(3).style);

    // Stands for the style being laid over. Its green stroke must give way, while its width of 3
    // must survive although the rect inherits 7 from the group.
    StyleRecord instance;
    instance.stroke.kind = kPaintColor;
    instance.stroke.color.text = "green";
    instance.strokeWidth.value = 3;
    OverlayOwnProperties(first, instance);
    // Its own stroke and fill-opacity and font; the rest stays.
    EXPECT_EQ(instance.stroke.color.text, "blue");
    EXPECT_FLOAT_EQ(instance.fillOpacity, 0.5f);
    EXPECT_EQ(instance.fontFamily, "serif");
    EXPECT_EQ(instance.fill.color.text, "black");
    EXPECT_EQ(instance.strokeWidth.value, 3);
    EXPECT_TRUE(group.own.any());
    EXPECT_FALSE(first.own == group.own);

    // A value equal to the inherited one is still the element's own.
    StyleRecord other;
    other.fill.color.text = "yellow";
    // Ownership comes from writing the property and not from comparing values: this red equals the
    // group's, yet it replaces yellow.
    OverlayOwnProperties(second, other);
    EXPECT_EQ(other.fill.color.text, "red");
}

TEST(OwnStyleProperties, DashArraysAndReferencesAreCopiedWhole) {
    const auto loaded =
        Load(Svg("<path d='M0 0' stroke-dasharray='5,3,2' marker-end='url(#m)' "
                 "clip-path='url(#c)'/>"));
    ASSERT_EQ(loaded.status, kOk);
    StyleRecord instance;
    OverlayOwnProperties(StyleOf(loaded.context->BodyOf<PathBody>(1).style), instance);
    // The list arrives with its three entries, and the references below arrive as bare ids without
    // url(#).
    EXPECT_EQ(instance.strokeDasharray.count(), 3);
    EXPECT_EQ(instance.markerEnd.id, "m");
    EXPECT_EQ(instance.markerEnd.mode, 1);
    EXPECT_EQ(instance.clipPath.id, "c");
}

// A tolerant scan keeps a copy of the body to restore after a bad value;
// the copy must not make the element forget what it set before.
TEST(OwnStyleProperties, ATolerantScanKeepsEveryPropertyTheElementSets) {
    for (const bool tolerant : {false, true}) {
        test::Loaded loaded;
        loaded.context->diagnostics.tolerant = tolerant;
        loaded.status = ParseBuffer(
            *loaded.context,
            Svg("<g><rect width='1' height='1' fill='red' display='none' stroke='blue'/></g>"));
        ASSERT_EQ(loaded.status, kOk);
        const StyleRecord& rect = StyleOf(loaded.context->BodyOf<RectBody>(2).style);
        EXPECT_EQ(rect.own.count(), 3u) << tolerant;
    }
}

}  // namespace
}  // namespace svgf
