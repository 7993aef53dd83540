// Markers at the vertices of lines, polylines, polygons and paths: where
// they stand, how they turn and how they scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "instance_fixture.h"

namespace svgf {
namespace {

using test::ConvertSvg;
using test::DrawnShapes;
using test::HeldObject;
using test::Placed;

#define V(field) (+(field))

// An arrowhead pointing along +x with its tip on the vertex.
constexpr const char* kArrow =
    R"x(<marker id="a" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="5" )x"
    R"x(markerHeight="5" orient="auto"><path d="M0 0 L10 5 L0 10 z"/></marker>)x";

std::string Doc(std::string_view body) {
    return test::Doc(body, R"x(width="200" height="200")x");
}

// Where the marker path's point `i` lands.
test::PlacedPoint MarkerPoint(const test::Drawn& d, const HeldObject& marker, std::size_t i) {
    return Placed(d, marker, marker.points.at(i));
}

void ExpectNear(test::PlacedPoint p, double x, double y, const std::string& what) {
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

TEST(Markers, ArrowheadAtTheEndOfALinePointsAlongIt) {
    auto d = ConvertSvg(Doc(std::string(kArrow) +
                            R"x(<line x1="10" y1="10" x2="50" y2="50" stroke="black" )x"
                            R"x(marker-end="url(#a)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->type(), kObjLine);
    ASSERT_EQ(shapes[1]->type(), kObjPath);
    // Tip (10, 5) on the line's end; the back corners (0, 0) and (0, 10),
    // scaled by the viewBox's 0.5 to (-5, -2.5) and (-5, 2.5) from the tip,
    // turned by 45 degrees.
    ExpectNear(MarkerPoint(*d, *shapes[1], 1), 50, -50, "tip");
    const double c = std::sqrt(0.5);
    ExpectNear(MarkerPoint(*d, *shapes[1], 0), 50 - 2.5 * c, -(50 - 7.5 * c), "corner");
    ExpectNear(MarkerPoint(*d, *shapes[1], 2), 50 - 7.5 * c, -(50 - 2.5 * c), "corner");
}

TEST(Markers, LineEndsInUnitsAreWhereTheLineEnds) {
    auto d = ConvertSvg(Doc(std::string(kArrow) +
                            R"x(<line x1="0" y1="0" x2="1in" y2="0" stroke="black" )x"
                            R"x(marker-end="url(#a)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_NEAR(V(shapes[0]->As<LineObject>().to.x), 96.0, 1e-9);
    ExpectNear(MarkerPoint(*d, *shapes[1], 1), 96, 0, "tip");
}

TEST(Markers, MidMarkersSitOnEveryInnerVertexOfAPolyline) {
    auto d = ConvertSvg(Doc(std::string(kArrow) +
                            R"x(<polyline points="0,0 10,0 20,10 30,10 40,0" fill="none" )x"
                            R"x(stroke="black" marker-mid="url(#a)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 4u);
    const double inner[3][2] = {{10, 0}, {20, 10}, {30, 10}};
    for (int i = 0; i < 3; ++i) {
        ExpectNear(MarkerPoint(*d, *shapes[i + 1], 1), inner[i][0], -inner[i][1],
                   "vertex " + std::to_string(i));
    }
    // At (10, 0) the path turns from 0 to 45 degrees: the bisector, 22.5.
    const auto tip = MarkerPoint(*d, *shapes[1], 1);
    const auto back = MarkerPoint(*d, *shapes[1], 0);
    const auto other = MarkerPoint(*d, *shapes[1], 2);
    const double midX = (back.x + other.x) / 2 - tip.x;
    const double midY = (back.y + other.y) / 2 - tip.y;
    EXPECT_NEAR(std::atan2(-midY, -midX) * 180 / 3.14159265358979323846, -22.5, 1e-9);
}

TEST(Markers, StrokeWidthUnitsScaleWithTheStroke) {
    auto size = [](const std::string& attributes) {
        auto d =
            ConvertSvg(Doc(std::string(kArrow) + R"x(<line x1="10" y1="10" x2="50" y2="10" )x" +
                           attributes + R"x( marker-end="url(#a)"/>)x"));
        EXPECT_EQ(d->status, kOk);
        const auto shapes = DrawnShapes(*d);
        EXPECT_EQ(shapes.size(), 2u);
        const auto a = MarkerPoint(*d, *shapes.back(), 0);
        const auto b = MarkerPoint(*d, *shapes.back(), 2);
        return std::hypot(a.x - b.x, a.y - b.y);
    };
    EXPECT_NEAR(size(R"x(stroke="black" stroke-width="2")x"), 10.0, 1e-9);
    EXPECT_NEAR(size(R"x(stroke="black" stroke-width="4")x"), 20.0, 1e-9);
    // userSpaceOnUse does not follow the stroke.
    auto d = ConvertSvg(Doc(R"x(<marker id="u" markerUnits="userSpaceOnUse" orient="0">)x"
                            R"x(<rect width="2" height="3"/></marker>)x"
                            R"x(<line x1="10" y1="10" x2="50" y2="10" stroke="black" )x"
                            R"x(stroke-width="4" marker-start="url(#u)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 2u);
    const auto rect = shapes[1]->As<RectangleObject>();
    ExpectNear(Placed(*d, *shapes[1], rect.corner1), 10, -10, "corner");
    ExpectNear(Placed(*d, *shapes[1], rect.corner2), 12, -13, "corner");
}

TEST(Markers, ShorthandFixedAngleAndClosedShapes) {
    // The shorthand puts the marker at all three vertices of the polygon's
    // outline and on its closing vertex (its first point again), turned by
    // the fixed 90 degrees.
    auto d = ConvertSvg(Doc(R"x(<marker id="m" orient="90" markerUnits="userSpaceOnUse">)x"
                            R"x(<path d="M0 0 L4 0 L4 1"/></marker>)x"
                            R"x(<polygon points="10,10 50,10 50,50" marker="url(#m)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 5u);
    const double at[4][2] = {{10, 10}, {50, 10}, {50, 50}, {10, 10}};
    for (int i = 0; i < 4; ++i) {
        // (0,0)-(4,0)-(4,1) turned by 90 degrees: down from the vertex, then left.
        ExpectNear(MarkerPoint(*d, *shapes[i + 1], 0), at[i][0], -at[i][1], "origin");
        ExpectNear(MarkerPoint(*d, *shapes[i + 1], 1), at[i][0], -(at[i][1] + 4), "along");
        ExpectNear(MarkerPoint(*d, *shapes[i + 1], 2), at[i][0] - 1, -(at[i][1] + 4), "across");
    }
}

TEST(Markers, PathVerticesWithCurvesAndSubpaths) {
    // Start, the end of the cubic, the move of the second subpath, the end.
    auto d = ConvertSvg(
        Doc(std::string(kArrow) +
            R"x(<path d="M0 0 C10 0 20 10 20 20 M50 50 l10 0" fill="none" stroke="black" )x"
            R"x(marker-start="url(#a)" marker-mid="url(#a)" marker-end="url(#a)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 5u);
    const double at[4][2] = {{0, 0}, {20, 20}, {50, 50}, {60, 50}};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(MarkerPoint(*d, *shapes[i + 1], 1), at[i][0], -at[i][1],
                   "vertex " + std::to_string(i));
    }
    // The cubic arrives at (20, 20) going straight down (from its control
    // point (20, 10)): the tip's back lies above it.
    const auto back = MarkerPoint(*d, *shapes[2], 0);
    EXPECT_NEAR(back.y - (-20), 5.0, 1e-9);
}

TEST(Markers, ReferencesThatDrawNothing) {
    const struct {
        const char* body;
        std::size_t shapes;
    } cases[] = {
        // Not a marker, nothing at all, and a marker whose content names itself.
        {R"x(<rect id="r" width="1" height="1"/><line x2="5" stroke="red" marker-end="url(#r)"/>)x",
         2},
        {R"x(<line x2="5" stroke="red" marker-end="url(#none)"/>)x", 1},
        // The marker's content once at the line's end, not again on itself.
        {R"x(<line x2="5" stroke="red" marker-end="url(#n)"/>)x"
         R"x(<marker id="n"><line x2="5" stroke="red" marker-end="url(#n)"/></marker>)x",
         2},
    };
    for (const auto& c : cases) {
        auto d = ConvertSvg(Doc(c.body));
        EXPECT_EQ(d->status, kOk) << c.body;
        EXPECT_EQ(DrawnShapes(*d).size(), c.shapes) << c.body;
    }
}

TEST(Markers, MarkersOfContentDrawnThroughAUse) {
    auto d = ConvertSvg(test::Doc(std::string(kArrow) +
                                      R"x(<defs><line id="l" x2="10" stroke="black"/></defs>)x"
                                      R"x(<use xlink:href="#l" x="100" marker-end="url(#a)"/>)x",
                                  R"x(xmlns:xlink="http://www.w3.org/1999/xlink")x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 2u);
    ExpectNear(MarkerPoint(*d, *shapes[1], 1), 110, 0, "tip");
}

TEST(Markers, AUseInsideATurnedMarkerInsideAScaledGroup) {
    // Group scale 2, the line's end at (20, 20) turned by 45 degrees, then
    // the use's x of 2 along the turned axis: more than one translation,
    // rotation and scale, all of it on the points.
    auto d = ConvertSvg(test::Doc(
        R"x(<defs><path id="p" d="M0 0 L1 0"/></defs>)x"
        R"x(<marker id="m" orient="auto" markerUnits="userSpaceOnUse" overflow="visible">)x"
        R"x(<use xlink:href="#p" x="2"/></marker>)x"
        R"x(<g transform="scale(2)"><line x2="20" y2="20" stroke="black" marker-end="url(#m)"/></g>)x",
        R"x(xmlns:xlink="http://www.w3.org/1999/xlink" width="200" height="200")x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 2u);
    const double c = std::sqrt(0.5);
    ExpectNear(MarkerPoint(*d, *shapes[1], 0), 2 * (20 + 2 * c), -2 * (20 + 2 * c), "start");
    ExpectNear(MarkerPoint(*d, *shapes[1], 1), 2 * (20 + 3 * c), -2 * (20 + 3 * c), "end");
}

}  // namespace
}  // namespace svgf
