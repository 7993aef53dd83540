// mask, filter and the filter primitives: read by the full profile, left
// out by the classic one as before.
#include <gtest/gtest.h>

#include "doc_fixture.h"
#include "svgdoc/effect_bodies.h"

namespace svgf {
namespace {

using test::Describe;
using test::Load;
using test::Svg;

// Loads one document with a mask, a filter and a rect that uses both, and checks what each profile
// makes of it. The full load is checked first as a table, then body by body through record
// indices, which count elements in document order: mask 1, its rect 2, filter 3, its primitives 4
// to 8, the last rect 9. Adding or moving an element in this text therefore shifts the indices
// used below.
const std::string kDocument = Svg(
    "<mask id='m' maskUnits='userSpaceOnUse' x='1' width='50%' style='mask-type:alpha'>"
    "<rect width='5' height='5'/></mask>"
    "<filter id='f' x='0' filterRes='10' primitiveUnits='objectBoundingBox'>"
    "<feGaussianBlur in='SourceAlpha' stdDeviation=' 2 3 ' result='b'/>"
    "<feFlood flood-color='red' style='flood-opacity:50%'/>"
    "<feComponentTransfer><feFuncA type='table' tableValues='0 1'/></feComponentTransfer>"
    "<feImage xlink:href='#r'/>"
    "</filter>"
    "<rect id='r' width='9' height='9' filter='url(#f)' mask='url(#m)' mix-blend-mode='multiply'"
    " style='isolation:isolate'/>");

TEST(EffectElementsTest, FullProfileReadsThem) {
    const auto loaded = Load(kDocument, Profile::kFull);
    ASSERT_EQ(loaded.status, kOk);
    const ParseContext& c = *loaded.context;
    EXPECT_EQ(Describe(c), "svg(mask~(rect~) filter~(fe~ fe~ fe~(fe~) fe~) rect)");

    // The cast is well defined because the ParseContext that Load allocates is not itself a const
    // object.
    const auto& mask = const_cast<ParseContext&>(c).BodyOf<MaskBody>(1);
    EXPECT_EQ(mask.maskUnits, kUserSpaceOnUse);
    // The markup gives no maskContentUnits, so this checks the default, while maskUnits above was
    // written out.
    EXPECT_EQ(mask.maskContentUnits, kUserSpaceOnUse);
    EXPECT_EQ(mask.x.value, 1);
    EXPECT_TRUE(mask.width.isPercent);
    EXPECT_EQ(KeywordIndex(EffectsOf(*mask.style).maskType), 1);

    const auto& filter = const_cast<ParseContext&>(c).BodyOf<FilterBody>(3);
    EXPECT_EQ(filter.primitiveUnits, kObjectBoundingBox);
    EXPECT_EQ(filter.given, 1);

    auto& ctx = const_cast<ParseContext&>(c);
    const auto& blur = ctx.BodyOf<FilterPrimitiveBody>(4);
    EXPECT_EQ(blur.type, FilterPrimitiveType::kGaussianBlur);
    // Find returns a pointer that is null for an attribute the element does not have, as with in2
    // below, so it is asserted before it is dereferenced. The value comes back with its outer
    // spaces trimmed.
    ASSERT_NE(blur.Find("stdDeviation"), nullptr);
    EXPECT_EQ(*blur.Find("stdDeviation"), "2 3");
    EXPECT_EQ(*blur.Find("in"), "SourceAlpha");
    EXPECT_EQ(blur.Find("in2"), nullptr);
    const auto& flood = ctx.BodyOf<FilterPrimitiveBody>(5);
    EXPECT_EQ(EffectsOf(*flood.style).floodColor.text, "red");
    EXPECT_FLOAT_EQ(EffectsOf(*flood.style).floodOpacity, 0.5f);
    // Record 7 is the feFuncA nested in feComponentTransfer, which is record 6. The table calls
    // both "fe", so the body's type is what tells them apart.
    EXPECT_EQ(ctx.BodyOf<FilterPrimitiveBody>(7).type, FilterPrimitiveType::kFuncA);
    // The xlink prefix is dropped from the name, but the value keeps its "#".
    EXPECT_EQ(*ctx.BodyOf<FilterPrimitiveBody>(8).Find("href"), "#r");

    const EffectStyle& rect = EffectsOf(*ctx.BodyOf<RectBody>(9).style);
    // The filter is kept as written, while the mask is reduced to the id inside url(#...).
    EXPECT_EQ(rect.filter, "url(#f)");
    EXPECT_EQ(rect.mask.id, "m");
    EXPECT_EQ(KeywordIndex(rect.mixBlendMode), 1);
    EXPECT_EQ(KeywordIndex(rect.isolation), 1);
    // The effect properties of the root stay the shared defaults.
    EXPECT_EQ(ctx.BodyOf<SvgBody>(0).style->effects, nullptr);
}

TEST(EffectElementsTest, ClassicProfileLeavesThemOut) {
    // mix-blend-mode and isolation are unknown to the classic profile.
    EXPECT_EQ(Load(kDocument).status, kUnknownAttribute);
    // The same kind of document without the two unknown properties. The mask and the filter go
    // with their contents, so the remaining rect is record 1, and its filter and mask attributes
    // are accepted without creating any effects.
    const auto loaded = Load(
        Svg("<mask id='m'><rect width='5' height='5'/></mask><filter id='f'><feFlood/></filter>"
            "<rect width='9' height='9' filter='url(#f)' mask='url(#m)'/>"));
    ASSERT_EQ(loaded.status, kOk);
    EXPECT_EQ(Describe(*loaded.context), "svg(rect)");
    EXPECT_EQ(loaded.context->BodyOf<RectBody>(1).style->effects, nullptr);
}

}  // namespace
}  // namespace svgf
