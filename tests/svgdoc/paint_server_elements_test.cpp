// linearGradient, radialGradient, stop, pattern and clipPath.
#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"
#include "svgdoc/paint_server_bodies.h"

namespace svgf {
namespace {

using test::Describe;
using test::Load;
using test::Svg;

// Checks the attributes that gradients, stops, patterns and clip paths accept, and the values that
// end up in their bodies. A table of snippets covers the status, with the attributes of the svg
// root as a second input so that the version can be varied. The later tests load small documents
// and read bodies by document index, the root being 0. Lengths are compared through one helper as
// number, unit and percent flag, since the percent sign is held apart from the unit.
void ExpectLength(const LengthValue& l, double value, LengthUnit unit, bool percent) {
    EXPECT_EQ(l.value, value);
    EXPECT_EQ(l.unit, unit);
    EXPECT_EQ(l.isPercent, percent);
}

struct ElementCase {
    const char* element;
    const char* root;  // attributes of the svg root
    Status status;
};

class PaintServerCase : public ::testing::TestWithParam<ElementCase> {};

TEST_P(PaintServerCase, GivesStatus) {
    const ElementCase& c = GetParam();
    // The root attributes are printed too, because the same element can pass or fail depending on
    // the version given there.
    EXPECT_EQ(Load(Svg(c.element, c.root)).status, c.status) << c.element << " / " << c.root;
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, PaintServerCase,
    ::testing::Values(
        ElementCase{"<linearGradient id='g' x1='1' y1='2%' x2='3mm' y2='4' spreadMethod=' REPEAT '"
                    " gradientUnits='userSpaceOnUse' gradientTransform='rotate(3)'"
                    " xlink:href='#h' xlink:title='t' externalResourcesRequired='true'"
                    " class='c' style='stop-color:red' stop-opacity='0.5' xml:base='b'/>",
                    "", kOk},
        ElementCase{"<linearGradient xml:space='preserve'/>", "", kUnknownAttribute},
        ElementCase{"<linearGradient xml:lang='en'/>", "", kUnknownAttribute},
        ElementCase{"<linearGradient xmlns:a='urn:a'/>", "", kUnknownAttribute},
        ElementCase{"<linearGradient xlink:foo='a'/>", "", kUnknownAttribute},
        ElementCase{"<linearGradient transform='scale(2)'/>", "", kUnknownAttribute},
        ElementCase{"<linearGradient cx='1'/>", "", kUnknownAttribute},
        ElementCase{"<linearGradient fill='red'/>", "", kUnknownAttribute},
        ElementCase{"<linearGradient spreadMethod='mirror'/>", "", kMalformedValue},
        ElementCase{"<linearGradient gradientUnits='userspaceonuse'/>", "", kOk},
        ElementCase{"<linearGradient x1='1' x1='2'/>", "", kDuplicateAttribute},
        ElementCase{"<linearGradient x1='1qq'/>", "", kUnknownAttribute},
        ElementCase{"<linearGradient color='red'/>", "", kOk},
        ElementCase{"<linearGradient color='red'/>", "version='1.0'", kUnknownAttribute},
        ElementCase{"<linearGradient xml:base='b'/>", "version='1.0'", kUnknownAttribute},
        ElementCase{"<radialGradient cx='1' cy='2' r='3' fx='4' fy='5' xlink:href='#g'/>", "", kOk},
        ElementCase{"<radialGradient x1='1'/>", "", kUnknownAttribute},
        ElementCase{"<radialGradient color-rendering='auto'/>", "version='1.0'", kUnknownAttribute},
        ElementCase{"<stop offset='0.5' stop-color='red'/>", "", kOk},
        ElementCase{"<stop stop-color='red'/>", "", kMissingAttribute},
        // The missing offset is reported whatever ended the scan.
        ElementCase{"<stop fill='red'/>", "", kMissingAttribute},
        ElementCase{"<stop offset='0' color='red'/>", "", kOk},
        ElementCase{"<stop offset='0' color='red'/>", "version='1.0'", kUnknownAttribute},
        ElementCase{"<stop offset='0' stop-color='red'/>", "version='1.0'", kOk},
        ElementCase{"<stop offset='0' xml:lang='en'/>", "", kUnknownAttribute},
        ElementCase{"<stop offset='0' transform='scale(1)'/>", "", kUnknownAttribute},
        ElementCase{"<pattern width='10' height='10'/>", "", kOk},
        ElementCase{"<pattern width='10'/>", "", kMissingAttribute},
        ElementCase{"<pattern height='10' bogus='1'/>", "", kMissingAttribute},
        ElementCase{"<pattern width='10' height='10' onzoom='x' onclick='y' fill='red'"
                    " marker-end='url(#m)' viewBox='0 0 1 1' preserveAspectRatio='none'"
                    " patternUnits='objectBoundingBox' patternTransform='translate(1)'"
                    " xml:space='preserve' systemLanguage='en' xlink:href='#p'/>",
                    "", kOk},
        ElementCase{"<pattern width='10' height='10' transform='scale(2)'/>", "",
                    kUnknownAttribute},
        ElementCase{"<pattern width='10' height='10' viewBox='0 0 0 1'/>", "", kMalformedValue},
        ElementCase{"<clipPath id='c' clipPathUnits='objectBoundingBox' transform='scale(2)'"
                    " fill-rule='evenodd' font-size='3' writing-mode='tb' xml:lang='en'/>",
                    "", kOk},
        ElementCase{"<clipPath stop-color='red'/>", "", kUnknownAttribute},
        ElementCase{"<clipPath onclick='a'/>", "", kUnknownAttribute},
        ElementCase{"<clipPath xlink:href='#a'/>", "", kUnknownAttribute},
        ElementCase{"<clipPath clipPathUnits='box'/>", "", kMalformedValue},
        ElementCase{"<clipPath id='a'/><clipPath id='a'/>", "", kDuplicateId}));

TEST(PaintServers, GradientDefaults) {
    const auto loaded = Load(Svg("<linearGradient id='g'/><radialGradient cx='20%' cy='30%'/>"));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    const LinearGradientBody& linear = c.BodyOf<LinearGradientBody>(1);
    // A default has kPx together with the percent flag, whereas a percentage read from the
    // document has kNone, as cx below shows. Code that tests the unit has to look at isPercent
    // first.
    ExpectLength(linear.x1, 0, LengthUnit::kPx, true);
    ExpectLength(linear.y1, 0, LengthUnit::kPx, true);
    // Of the four ends just x2 is nonzero, so the default vector runs from 0% to 100% along x.
    ExpectLength(linear.x2, 100, LengthUnit::kPx, true);
    ExpectLength(linear.y2, 0, LengthUnit::kPx, true);
    EXPECT_EQ(linear.gradientUnits, kObjectBoundingBox);
    EXPECT_EQ(linear.spreadMethod, 0);
    // A gradient without xlink:href has an empty reference.
    EXPECT_TRUE(linear.href.empty());

    const RadialGradientBody& radial = c.BodyOf<RadialGradientBody>(2);
    ExpectLength(radial.cx, 20, LengthUnit::kNone, true);
    ExpectLength(radial.cy, 30, LengthUnit::kNone, true);
    // The focus is not derived from the centre.
    ExpectLength(radial.fx, 50, LengthUnit::kPx, true);
    // The centre was moved to 20% and 30%, yet both focus values stay at their own default of 50%.
    ExpectLength(radial.fy, 50, LengthUnit::kPx, true);
    // The default radius has kNone, unlike the defaults of the focus and of the linear ends.
    ExpectLength(radial.r, 50, LengthUnit::kNone, true);
}

TEST(PaintServers, GradientAttributesAndStops) {
    const auto loaded = Load(
        Svg("<linearGradient id='g' x1='10' spreadMethod='reflect' gradientUnits='userSpaceOnUse'"
            " xlink:href='#base' gradientTransform='translate(1 2)'>"
            "<stop offset='50%' stop-color='#00f' stop-opacity='0.25'/>"
            "<stop offset='0.5' style='stop-color:currentColor'/></linearGradient>"));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    // Fixes the order used below: the gradient is element 1 and its stops are 2 and 3.
    EXPECT_EQ(Describe(c), "svg(linearGradient(stop stop))");
    const LinearGradientBody& g = c.BodyOf<LinearGradientBody>(1);
    // A number without a unit is kept as kNone and is not turned into pixels.
    ExpectLength(g.x1, 10, LengthUnit::kNone, false);
    EXPECT_EQ(g.spreadMethod, 1);
    EXPECT_EQ(g.gradientUnits, kUserSpaceOnUse);
    // The '#' of the reference is dropped, so the id can be compared directly with an element's
    // id.
    EXPECT_EQ(g.href, "base");
    // One function in the attribute gives one entry in the list.
    ASSERT_EQ(g.gradientTransform.size(), 1u);

    const StopBody& first = c.BodyOf<StopBody>(2);
    // Offsets are not normalised: '50%' is held as 50 with the percent flag, and the second stop's
    // '0.5' as 0.5 without it. Whoever compares stops has to divide the first by 100 to see that
    // both are at the same place.
    ExpectLength(first.offset, 50, LengthUnit::kNone, true);
    EXPECT_EQ(first.style->stopColor.kind, kStopColor);
    // The colour text is kept as written, with the short hex form not expanded.
    EXPECT_EQ(first.style->stopColor.color.text, "#00f");
    EXPECT_FLOAT_EQ(first.style->stopOpacity, 0.25f);
    const StopBody& second = c.BodyOf<StopBody>(3);
    ExpectLength(second.offset, 0.5, LengthUnit::kNone, false);
    // currentColor is recorded as a kind of its own and is not replaced by a colour during
    // loading.
    EXPECT_EQ(second.style->stopColor.kind, kStopCurrentColor);
}

TEST(PaintServers, PatternAndClipPathBodies) {
    const auto loaded =
        Load(Svg("<pattern id='p' width='10' height='5%' patternContentUnits='objectBoundingBox'"
                 " viewBox='0 0 4 2'><rect width='1' height='1'/></pattern>"
                 "<clipPath id='c' clipPathUnits='objectBoundingBox'><circle r='1'/></clipPath>"
                 "<clipPath id='d'/>"));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    // Children of a clipPath are not drawn where they stand; a pattern's are.
    EXPECT_EQ(Describe(c), "svg(pattern(rect) clipPath~(circle~) clipPath~)");
    const PatternBody& p = c.BodyOf<PatternBody>(1);
    // x is not written on the pattern, so this is its default, in the same form as the gradient
    // ends.
    ExpectLength(p.x, 0, LengthUnit::kPx, true);
    ExpectLength(p.width, 10, LengthUnit::kNone, false);
    // Width and height keep their own forms, here a plain 10 and 5 percent, with no common unit.
    ExpectLength(p.height, 5, LengthUnit::kNone, true);
    EXPECT_EQ(p.patternUnits, kUserSpaceOnUse);
    EXPECT_EQ(p.patternContentUnits, kObjectBoundingBox);
    // The third number of the viewBox '0 0 4 2' is its width.
    EXPECT_EQ(p.viewBox.width, 4);
    EXPECT_EQ(p.preserveAspectRatio.align, 5);
    // The rect and the circle take indexes 2 and 4, which puts the clip paths at 3 and 5.
    EXPECT_EQ(c.BodyOf<ClipPathBody>(3).clipPathUnits, kObjectBoundingBox);
    EXPECT_EQ(c.BodyOf<ClipPathBody>(5).clipPathUnits, kUserSpaceOnUse);
    // The lookup gives the element's index, the same number that BodyOf takes.
    EXPECT_EQ(FindElementById(c, "c"), 3);
}

}  // namespace
}  // namespace svgf
