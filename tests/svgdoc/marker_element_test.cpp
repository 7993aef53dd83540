// The marker element: its body's values at creation, its attributes and
// their statuses.
#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"
#include "svgdoc/marker_body.h"

namespace svgf {
namespace {

using test::Load;
using test::Svg;

// The marker is record 1, after the root, and carries only an id, so each value read here is one
// that the body had before any attribute was parsed.
TEST(MarkerElement, Defaults) {
    const auto loaded = Load(Svg("<marker id='m'/>"));
    ASSERT_EQ(loaded.status, kOk);
    const MarkerBody& m = loaded.context->BodyOf<MarkerBody>(1);
    EXPECT_EQ(loaded.context->elements[1].kind, ElementKind::kMarker);
    EXPECT_EQ(m.refX.value, 0);
    EXPECT_EQ(m.refX.unit, LengthUnit::kPx);
    EXPECT_EQ(m.refY.value, 0);
    EXPECT_EQ(m.markerWidth.value, 3);
    EXPECT_EQ(m.markerWidth.unit, LengthUnit::kPx);
    EXPECT_EQ(m.markerHeight.value, 3);
    // Without orient the marker has a fixed angle of 0 and does not turn with the path; the
    // automatic mode has to be asked for.
    EXPECT_EQ(m.orientMode, kOrientAngle);
    EXPECT_EQ(m.orient.angle, 0);
    EXPECT_EQ(m.markerUnits, kMarkerUnitsStrokeWidth);
    // With no viewBox given the width stays 0.
    EXPECT_EQ(m.viewBox.width, 0);
    EXPECT_EQ(m.preserveAspectRatio.align, 5);
    EXPECT_EQ(m.preserveAspectRatio.meetOrSlice, 0);
}

// Gives nearly every accepted attribute a value different from its default, so that one left
// unread would show. The keywords USERSPACEONUSE and Auto also show that case does not matter in
// these values.
TEST(MarkerElement, Attributes) {
    const auto loaded =
        Load(Svg("<marker viewBox='0 0 10 20' preserveAspectRatio='none' refX='1' refY='2mm' "
                 "markerUnits='USERSPACEONUSE' markerWidth='4' markerHeight='5' orient=' Auto ' "
                 "xml:space='preserve' xml:lang='en-GB' externalResourcesRequired='true' class='c' "
                 "style='fill:red' stroke='blue' marker-end='url(#x)'/>"));
    ASSERT_EQ(loaded.status, kOk);
    const MarkerBody& m = loaded.context->BodyOf<MarkerBody>(1);
    EXPECT_EQ(m.viewBox.height, 20);
    EXPECT_EQ(m.preserveAspectRatio.align, 0);
    EXPECT_EQ(m.refX.value, 1);
    // The length keeps the unit it was written in and is not converted to pixels on reading.
    EXPECT_EQ(m.refY.unit, LengthUnit::kMm);
    EXPECT_EQ(m.markerUnits, kMarkerUnitsUserSpace);
    EXPECT_EQ(m.markerWidth.value, 4);
    EXPECT_EQ(m.markerHeight.value, 5);
    EXPECT_EQ(m.orientMode, kOrientAuto);
    EXPECT_EQ(m.xmlSpace, 1);
    EXPECT_EQ(m.xmlLang, 1);
    EXPECT_EQ(m.externalResourcesRequired, 1);
    EXPECT_EQ(m.style.fill.color.text, "red");
    // Only the name inside url(#x) is stored, without the "#".
    EXPECT_EQ(m.style.markerEnd.id, "x");
}

// A bare number counts as degrees. An angle is stored in its own unit, so 1rad stays 1 with kRad
// and does not become about 57.3 degrees; code that uses the angle must look at the unit too.
TEST(MarkerElement, OrientAngles) {
    const struct {
        const char* orient;
        double degrees;
        AngleUnit unit;
    } cases[] = {{"45", 45, AngleUnit::kDeg},
                 {"-30.5", -30.5, AngleUnit::kDeg},
                 {"1rad", 1, AngleUnit::kRad},
                 {"50grad", 50, AngleUnit::kGrad}};
    for (const auto& c : cases) {
        const auto loaded = Load(Svg(std::string("<marker orient='") + c.orient + "'/>"));
        ASSERT_EQ(loaded.status, kOk) << c.orient;
        const MarkerBody& m = loaded.context->BodyOf<MarkerBody>(1);
        EXPECT_EQ(m.orientMode, kOrientAngle) << c.orient;
        EXPECT_EQ(m.orient.angle, c.degrees) << c.orient;
        EXPECT_EQ(m.orient.unit, c.unit) << c.orient;
    }
}

TEST(MarkerElement, Statuses) {
    // A bad unit gives different statuses by attribute: orient='45px' is a malformed value, but
    // refX='1furlong' comes back as an unknown attribute. An empty requiredFeatures is refused as
    // well, since here the name alone decides.
    const struct {
        const char* marker;
        Status status;
    } cases[] = {
        {"<marker orient='45px'/>", kMalformedValue},
        {"<marker orient='sideways'/>", kMalformedValue},
        {"<marker markerUnits='objectBoundingBox'/>", kMalformedValue},
        {"<marker refX='1' refX='2'/>", kDuplicateAttribute},
        {"<marker fill='red' fill='blue'/>", kDuplicateAttribute},
        {"<marker refX='1furlong'/>", kUnknownAttribute},
        // No events, conditions, links or transform on a marker.
        {"<marker onzoom='x'/>", kUnknownAttribute},
        {"<marker onclick='x'/>", kUnknownAttribute},
        {"<marker requiredFeatures=''/>", kUnknownAttribute},
        {"<marker transform='scale(2)'/>", kUnknownAttribute},
        {"<marker xlink:href='#a'/>", kUnknownAttribute},
        {"<marker id='a'/><marker id='a'/>", kDuplicateId},
    };
    for (const auto& c : cases) {
        // Each row is a document of its own, so ids cannot clash between rows; the duplicate id
        // row needs both markers in one snippet.
        EXPECT_EQ(Load(Svg(c.marker)).status, c.status) << c.marker;
    }
}

// The first document names no version and is read by the 1.1 rules.
TEST(MarkerElement, XmlBaseOnlyInVersion11) {
    EXPECT_EQ(Load(Svg("<marker xml:base='a/'/>")).status, kOk);
    EXPECT_EQ(Load(Svg("<marker xml:base='a/'/>", "version='1.0'")).status, kUnknownAttribute);
}

TEST(MarkerElement, ContentIsInTheTable) {
    const auto loaded = Load(Svg("<marker id='m'><path d='M0 0 L1 1'/></marker>"));
    ASSERT_EQ(loaded.status, kOk);
    // No "~" after marker or path: unlike defs and clipPath, a marker leaves the draw flag of
    // itself and its content set. Code that draws the table cannot rely on that flag to pass over
    // marker content.
    EXPECT_EQ(test::Describe(*loaded.context), "svg(marker(path))");
}

}  // namespace
}  // namespace svgf
