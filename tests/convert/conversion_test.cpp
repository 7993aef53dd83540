// Whole conversions: SVG text through the element table into the objects
// that the vector kernel holds, read back through its enumeration.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "convert/convert_fixture.h"

namespace svgf {
namespace {

using test::ConvertSvg;
using test::Doc;
using test::HeldObject;

// Unary plus reads a packed field as a value.
#define V(field) (+(field))

void ExpectPoint(const VkPoint& p, double x, double y, const char* what = "") {
    EXPECT_DOUBLE_EQ(V(p.x), x) << what;
    EXPECT_DOUBLE_EQ(V(p.y), y) << what;
    EXPECT_DOUBLE_EQ(V(p.z), 0.0) << what;
}

TEST(Viewport, WidthAndHeightStandInForAMissingViewBox) {
    auto d = ConvertSvg(Doc("", R"x(width="200" height="100")x"));
    ASSERT_EQ(d->status, kOk);
    VkPoint lower{}, upper{};
    d->Extents(lower, upper);
    ExpectPoint(lower, 0, -100);
    ExpectPoint(upper, 200, 0);
    // The frame: a path flagged as a clip outline, without line or fill.
    ASSERT_EQ(d->Types(), (std::vector<std::int32_t>{kObjPath}));
    const HeldObject& frame = d->objects[0];
    const auto record = frame.As<PathObject>();
    EXPECT_NE(V(record.header.flags) & kFlagClip, 0);
    EXPECT_EQ(V(record.pen.style), kPenNone);
    EXPECT_EQ(V(record.brush.style), kBrushNone);
    ASSERT_EQ(frame.points.size(), 5u);
    const double xs[] = {0, 201, 201, 0, 0};
    const double ys[] = {0, 0, -101, -101, 0};
    for (int i = 0; i < 5; ++i) {
        ExpectPoint(frame.points[i], xs[i], ys[i]);
    }
    EXPECT_EQ(frame.kinds, (std::vector<std::uint8_t>{6, 2, 2, 2, 3}));
}

TEST(Viewport, ViewBoxAwayFromTheOriginShowsItsOwnArea) {
    auto d = ConvertSvg(Doc("", R"x(width="400" height="200" viewBox="-50 30 200 100")x"));
    ASSERT_EQ(d->status, kOk);
    VkPoint lower{}, upper{};
    d->Extents(lower, upper);
    // From (minX, -(minY + height)) to (minX + width, -minY).
    ExpectPoint(lower, -50, -130);
    ExpectPoint(upper, 150, -30);
}

TEST(Viewport, PercentSizeWithoutViewBoxFitsTheDrawing) {
    auto d = ConvertSvg(Doc(R"x(<rect x="10" y="20" width="30" height="40"/>)x",
                            R"x(width="100%" height="100%")x"));
    ASSERT_EQ(d->status, kOk);
    // No frame; the final step fits the extents to what was drawn.
    ASSERT_EQ(d->Types(), (std::vector<std::int32_t>{kObjRectangle}));
    VkPoint lower{}, upper{};
    d->Extents(lower, upper);
    EXPECT_NEAR(V(lower.x), 10, 1.0);
    EXPECT_NEAR(V(lower.y), -60, 1.0);
    EXPECT_NEAR(V(upper.x), 40, 1.0);
    EXPECT_NEAR(V(upper.y), -20, 1.0);
}

TEST(Groups, TranslatedGroupIsPlacedAfterItsLastChild) {
    auto d =
        ConvertSvg(Doc(R"x(<g transform="translate(10,20)">)x"
                       R"x(<rect width="5" height="5"/><rect x="7" width="5" height="5"/></g>)x"
                       R"x(<rect x="50" width="5" height="5"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0]->type(), kObjRectangle);
    EXPECT_EQ(shapes[1]->type(), kObjRectangle);
    ASSERT_EQ(shapes[2]->type(), kObjGroupPlacement);
    EXPECT_EQ(shapes[3]->type(), kObjRectangle);

    const KernelId group = shapes[0]->header().group;
    EXPECT_NE(V(group.value), 0u);
    EXPECT_EQ(V(shapes[1]->header().group.value), V(group.value));
    const auto placement = shapes[2]->As<GroupPlacementObject>();
    EXPECT_EQ(V(placement.group.value), V(group.value));
    EXPECT_EQ(V(placement.header.flags) & kFlagPlacement, 0);  // the flag goes to offset 68
    EXPECT_EQ(V(placement.field68) & 8, 8);
    ExpectPoint(placement.translation, 10, -20);
    EXPECT_DOUBLE_EQ(V(placement.scale.x), 1.0);
    EXPECT_DOUBLE_EQ(V(placement.scale.y), 1.0);
    EXPECT_DOUBLE_EQ(V(placement.scale.z), 1.0);
    // The shape after the group goes straight to the drawing.
    EXPECT_EQ(V(shapes[3]->header().group.value), 0u);
}

// Every step of a group's list counts (once only the first did): scale(2)
// translate(5,5) is the matrix (2 0 0 2 10 10).
TEST(Groups, TheWholeGroupTransformListIsPlaced) {
    auto d = ConvertSvg(
        Doc(R"x(<g transform="scale(2) translate(5,5)"><rect width="5" height="5"/></g>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    const auto placement = shapes[1]->As<GroupPlacementObject>();
    EXPECT_DOUBLE_EQ(V(placement.scale.x), 2.0);
    EXPECT_DOUBLE_EQ(V(placement.scale.y), 2.0);
    EXPECT_DOUBLE_EQ(V(placement.scale.z), 1.0);
    ExpectPoint(placement.translation, 10, -10);
}

// A group whose last record is a text that is not drawn (here inside defs)
// is still placed: its members keep the group's transform.
TEST(Groups, AGroupEndingInATextNotDrawnIsPlaced) {
    for (const Profile profile : {Profile::kClassic, Profile::kFull}) {
        auto d = ConvertSvg(Doc(R"x(<g transform="translate(50,50)"><rect width="5" height="5"/>)x"
                                R"x(<defs><text>x</text></defs></g>)x"
                                R"x(<rect x="100" width="5" height="5"/>)x"),
                            profile);
        ASSERT_EQ(d->status, kOk);
        bool placed = false;
        for (const HeldObject* o : d->Shapes()) {
            if (o->type() == kObjGroupPlacement) {
                placed = true;
                ExpectPoint(o->As<GroupPlacementObject>().translation, 50, -50);
            }
        }
        EXPECT_TRUE(placed) << static_cast<int>(profile);
    }
}

TEST(Groups, NestedGroupInheritsWhatItsOwnStepDoesNotSet) {
    auto d = ConvertSvg(Doc(R"x(<g transform="translate(3,4)">)x"
                            R"x(<g transform="rotate(30)"><rect width="5" height="5"/></g>)x"
                            R"x(<rect x="20" width="5" height="5"/></g>)x"
                            R"x(<circle r="2"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 5u);
    EXPECT_EQ(shapes[0]->type(), kObjRectangle);
    ASSERT_EQ(shapes[1]->type(), kObjGroupPlacement);
    EXPECT_EQ(shapes[2]->type(), kObjRectangle);
    ASSERT_EQ(shapes[3]->type(), kObjGroupPlacement);
    EXPECT_EQ(shapes[4]->type(), kObjCircle);

    const auto inner = shapes[1]->As<GroupPlacementObject>();
    EXPECT_EQ(V(inner.group.value), V(shapes[0]->header().group.value));
    ExpectPoint(inner.translation, 3, -4);
    EXPECT_DOUBLE_EQ(V(inner.rotation.z), -30.0);
    const auto outer = shapes[3]->As<GroupPlacementObject>();
    // The outer group's second child went into the fresh group after the inner end.
    EXPECT_EQ(V(outer.group.value), V(shapes[2]->header().group.value));
    EXPECT_NE(V(outer.group.value), V(inner.group.value));
    ExpectPoint(outer.translation, 3, -4);
    EXPECT_DOUBLE_EQ(V(outer.rotation.z), 0.0);
    EXPECT_EQ(V(shapes[4]->header().group.value), 0u);
}

TEST(Groups, GroupsEndingTogetherCloseTogether) {
    // The middle group ends with the inner one; the rectangle after them is
    // still the outer group's and is placed with its translation.
    auto d = ConvertSvg(Doc(R"x(<g transform="translate(100,0)"><g>)x"
                            R"x(<g transform="scale(3)"><rect width="5" height="5"/></g>)x"
                            R"x(</g><rect x="20" width="5" height="5"/></g>)x"
                            R"x(<rect x="40" width="5" height="5"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(d->Types().size(), shapes.size() + 1);  // and the frame
    ASSERT_EQ(shapes.size(), 5u);
    ASSERT_EQ(shapes[1]->type(), kObjGroupPlacement);
    const auto inner = shapes[1]->As<GroupPlacementObject>();
    EXPECT_DOUBLE_EQ(V(inner.scale.x), 3.0);
    ExpectPoint(inner.translation, 100, 0);
    ASSERT_EQ(shapes[3]->type(), kObjGroupPlacement);
    const auto outer = shapes[3]->As<GroupPlacementObject>();
    EXPECT_EQ(V(outer.group.value), V(shapes[2]->header().group.value));
    EXPECT_DOUBLE_EQ(V(outer.scale.x), 1.0);
    ExpectPoint(outer.translation, 100, 0);
    EXPECT_EQ(V(shapes[4]->header().group.value), 0u);
}

TEST(Groups, ShapesBeforeANestedGroupKeepTheirGroupsPlacement) {
    auto d = ConvertSvg(Doc(R"x(<g transform="translate(60,60)"><rect width="5" height="5"/>)x"
                            R"x(<g transform="rotate(45)"><rect width="5" height="5"/></g>)x"
                            R"x(<rect x="30" width="5" height="5"/></g>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 6u);
    const std::int32_t types[] = {kObjRectangle,      kObjGroupPlacement, kObjRectangle,
                                  kObjGroupPlacement, kObjRectangle,      kObjGroupPlacement};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shapes[i]->type(), types[i]) << i;
    }
    // Each rectangle's group is placed right after it: the first and the
    // last with the translation alone, the nested one rotated too.
    for (int i = 0; i < 6; i += 2) {
        const auto placement = shapes[i + 1]->As<GroupPlacementObject>();
        EXPECT_EQ(V(placement.group.value), V(shapes[i]->header().group.value)) << i;
        ExpectPoint(placement.translation, 60, -60);
        EXPECT_DOUBLE_EQ(V(placement.rotation.z), i == 2 ? -45.0 : 0.0) << i;
    }
    EXPECT_NE(V(shapes[0]->header().group.value), V(shapes[2]->header().group.value));
    EXPECT_NE(V(shapes[2]->header().group.value), V(shapes[4]->header().group.value));
}

TEST(Structure, DefsContentIsKeptButNotDrawn) {
    auto d = ConvertSvg(Doc(R"x(<defs><rect width="5" height="5"/><text>hidden</text></defs>)x"
                            R"x(<rect width="5" height="5" display="none"/>)x"
                            R"x(<rect width="5" height="5"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(V(shapes[0]->header().flags) & kFlagHidden, kFlagHidden);
    EXPECT_EQ(V(shapes[1]->header().flags) & kFlagHidden, kFlagHidden);
    EXPECT_EQ(V(shapes[2]->header().flags) & kFlagHidden, 0);
}

TEST(Structure, ClipPathWithoutAPathChildLeavesShapesUnclipped) {
    // Only the first path child of a clipPath becomes a clip outline; a
    // clipPath of rectangles, or an id that names nothing, clips nothing.
    auto d = ConvertSvg(Doc(R"x(<clipPath id="e"><rect width="4" height="4"/></clipPath>)x"
                            R"x(<rect width="5" height="5" clip-path="url(#e)"/>)x"
                            R"x(<rect width="5" height="5" clip-path="url(#nothing)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_GE(shapes.size(), 2u);
    for (const HeldObject* o : shapes) {
        EXPECT_EQ(V(o->header().clip), -1);
    }
    EXPECT_EQ(V(shapes.back()->header().flags) & kFlagHidden, 0);
}

struct ColourCase {
    const char* fill;
    std::uint32_t colour;
    std::int32_t brushStyle;
};

TEST(Paint, FillColoursReachTheBrush) {
    const ColourCase cases[] = {
        {"#f00", 0x0000FF, kBrushSolid},
        {"#ff0000", 0x0000FF, kBrushSolid},
        {"rgb(100%,0%,0%)", 0x0000FF, kBrushSolid},
        {"rgb(300,0,0)", 0x00002C, kBrushSolid},
        {"LightGrey", 0xD3D3D3, kBrushSolid},
        {"lightgray", 0, kBrushNone},
        {"none", 0, kBrushNone},
    };
    for (const ColourCase& c : cases) {
        auto d = ConvertSvg(
            Doc(std::string(R"x(<rect width="5" height="5" fill=")x") + c.fill + "\"/>"));
        ASSERT_EQ(d->status, kOk) << c.fill;
        const auto shapes = d->Shapes();
        ASSERT_EQ(shapes.size(), 1u) << c.fill;
        const auto rect = shapes[0]->As<RectangleObject>();
        EXPECT_EQ(V(rect.brush.colour), c.colour) << c.fill;
        EXPECT_EQ(V(rect.brush.style), c.brushStyle) << c.fill;
    }
}

TEST(Paint, CurrentColorIsTheColorProperty) {
    // Plotting programs draw every line and point in stroke="currentColor"
    // under a group or use that gives the colour.
    auto d = ConvertSvg(Doc(R"x(<g color="green"><rect width="5" height="5" fill="currentColor"/>
        <line x2="9" y2="9" stroke="currentColor" color="rgb(0,0,255)"/></g>
        <rect width="5" height="5" fill="red"/><rect width="5" height="5" fill="currentColor"/>)x"));
    ASSERT_EQ(d->status, kOk);
    std::vector<const HeldObject*> shapes;
    for (const HeldObject* o : d->Shapes()) {
        if (V(o->header().type) != kObjGroupPlacement) {
            shapes.push_back(o);
        }
    }
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(V(shapes[0]->As<RectangleObject>().brush.colour), 0x008000u);
    EXPECT_EQ(V(shapes[1]->As<LineObject>().pen.colour), 0xFF0000u);
    // Without a color anywhere above it, currentColor is black, the initial
    // color (it once kept the colour before it, the red of the rect before).
    EXPECT_EQ(V(shapes[3]->As<RectangleObject>().brush.colour), 0x000000u);
}

TEST(Paint, CurrentColorTakesTheNearestColorOrBlack) {
    struct Case {
        const char* name;
        const char* root;  // attributes of the svg root
        const char* body;  // holds one rect drawn in currentColor
        std::uint32_t colour;
        Profile profile = Profile::kClassic;
    };
    const Case cases[] = {
        {"icon set root without color", R"(width="16" height="16" fill="currentColor")",
         R"(<rect width="5" height="5"/>)", 0x000000},
        {"color attribute on the root", R"(width="16" height="16" fill="currentColor" color="red")",
         R"(<rect width="5" height="5"/>)", 0x0000FF},
        {"color in a style attribute", R"(width="16" height="16" style="color: #00f")",
         R"(<rect width="5" height="5" fill="currentColor"/>)", 0xFF0000},
        {"nearest ancestor wins", R"(width="16" height="16" color="red")",
         R"(<g color="blue"><g><rect width="5" height="5" fill="currentColor"/></g></g>)",
         0xFF0000},
        {"own color after the paint", R"(width="16" height="16")",
         R"(<rect width="5" height="5" fill="currentColor" color="lime"/>)", 0x00FF00},
        {"a colour the filter does not know", R"(width="16" height="16" color="bogus")",
         R"(<rect width="5" height="5" fill="currentColor"/>)", 0x000000},
        // Style sheets apply in the full profile.
        {"color in a style sheet", R"(width="16" height="16")",
         R"(<style type="text/css">.c { color: lime }</style>)"
         R"(<rect class="c" width="5" height="5" fill="currentColor"/>)",
         0x00FF00, Profile::kFull},
    };
    for (const Case& c : cases) {
        auto d = ConvertSvg(Doc(c.body, c.root), c.profile);
        ASSERT_EQ(d->status, kOk) << c.name;
        std::vector<const HeldObject*> rects;
        for (const HeldObject* o : d->Shapes()) {
            if (V(o->header().type) == kObjRectangle) {
                rects.push_back(o);
            }
        }
        ASSERT_EQ(rects.size(), 1u) << c.name;
        const auto rect = rects[0]->As<RectangleObject>();
        EXPECT_EQ(V(rect.brush.colour), c.colour) << c.name;
        EXPECT_EQ(V(rect.brush.style), kBrushSolid) << c.name;
    }
}

TEST(Paint, StrokeColourDashesAndWidthsReachThePen) {
    struct PenCase {
        const char* attributes;
        std::int32_t style;
        std::int32_t width;
        std::uint32_t colour;
    };
    const PenCase cases[] = {
        {R"x(stroke="blue")x", kPenSolid, 1, 0xFF0000},
        {R"x(stroke="blue" stroke-dasharray="5,5")x", kPenDash, 1, 0xFF0000},
        {R"x(stroke="blue" stroke-dasharray="2,2")x", kPenDot, 1, 0xFF0000},
        {R"x(stroke="blue" stroke-dasharray="5,3,2,3")x", kPenDashDot, 1, 0xFF0000},
        {R"x(stroke="blue" stroke-dasharray="5,3,2,3,2,3")x", kPenDashDotDot, 1, 0xFF0000},
        {R"x(stroke="blue" stroke-dasharray="4,4")x", kPenSolid, 1, 0xFF0000},
        {R"x(stroke="blue" stroke-width="0.5")x", kPenSolid, 1, 0xFF0000},
        {R"x(stroke="blue" stroke-width="3.9")x", kPenSolid, 3, 0xFF0000},
        {R"x(stroke="blue" stroke-width="0")x", kPenNone, 0, 0xFF0000},
        {R"x(stroke="none" stroke-dasharray="5,5")x", kPenNone, 1, 0},
    };
    for (const PenCase& c : cases) {
        auto d = ConvertSvg(Doc(std::string(R"x(<line x2="10" y2="10" )x") + c.attributes + "/>"));
        ASSERT_EQ(d->status, kOk) << c.attributes;
        const auto shapes = d->Shapes();
        ASSERT_EQ(shapes.size(), 1u) << c.attributes;
        const auto line = shapes[0]->As<LineObject>();
        EXPECT_EQ(V(line.pen.style), c.style) << c.attributes;
        EXPECT_EQ(V(line.pen.width), c.width) << c.attributes;
        EXPECT_EQ(V(line.pen.colour), c.colour) << c.attributes;
    }
}

TEST(Shapes, RectangleAndRoundedRectangle) {
    auto d = ConvertSvg(Doc(R"x(<rect x="10" y="20" width="30" height="40" rx="0" ry="0"/>)x"
                            R"x(<rect x="10" y="20" width="30" height="40" rx="10"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    ASSERT_EQ(shapes[0]->type(), kObjRectangle);
    const auto rect = shapes[0]->As<RectangleObject>();
    ExpectPoint(rect.corner1, 10, -20);
    ExpectPoint(rect.corner2, 40, -60);

    ASSERT_EQ(shapes[1]->type(), kObjPath);
    const HeldObject& round = *shapes[1];
    // The move, then per side a line point and per corner a line point and
    // one Bezier triple; the last point closes the figure.
    ASSERT_EQ(round.points.size(), 21u);
    EXPECT_EQ(round.kinds.front(), kKindMove);
    EXPECT_EQ(round.kinds.back(), kKindBezier | kKindClose);
    ExpectPoint(round.points[0], 20, -20);
    ExpectPoint(round.points[20], 20, -20, "back at the start");
    int lines = 0, beziers = 0;
    for (std::uint8_t k : round.kinds) {
        lines += k == kKindLine;
        beziers += (k & ~kKindClose) == kKindBezier;
    }
    EXPECT_EQ(lines, 8);
    EXPECT_EQ(beziers, 12);
}

// The whole transform moves and sizes shapes (once only translations and
// shear-free matrices moved them, and radii never changed); circles under a
// non-uniform scale or a shear become their outline.
TEST(Shapes, TheWholeTransformMovesAndSizesShapes) {
    auto d =
        ConvertSvg(Doc(R"x(<circle cx="10" cy="20" r="5" transform="scale(2)"/>)x"
                       R"x(<circle cx="10" cy="20" r="5" transform="translate(1,2)"/>)x"
                       R"x(<circle cx="10" cy="20" r="5" transform="matrix(2,0,0,3,1,2)"/>)x"
                       R"x(<circle cx="10" cy="20" r="5" transform="matrix(2,1,0,3,1,2)"/>)x"
                       R"x(<ellipse cx="10" cy="20" rx="5" ry="6" transform="rotate(45)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 5u);
    const double expected[][3] = {{20, -40, 10}, {11, -22, 5}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(shapes[i]->type(), kObjCircle);
        const auto c = shapes[i]->As<CircleObject>();
        ExpectPoint(c.centre, expected[i][0], expected[i][1]);
        EXPECT_DOUBLE_EQ(V(c.radius), expected[i][2]);
    }
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(shapes[i]->type(), kObjPath) << i;
        EXPECT_EQ(shapes[i]->points.size(), 13u) << i;
    }
    // matrix(2,0,0,3,1,2): the rightmost point (15, 20) goes to (31, 62).
    ExpectPoint(shapes[2]->points[0], 31, -62);
}

// Both points of a rectangle and a line move; the second of each lies
// unaligned in its packed record.
TEST(Shapes, TranslateMovesBothPointsOfRectanglesAndLines) {
    auto d = ConvertSvg(Doc(R"x(<rect width="1" height="1" transform="translate(2)"/>)x"
                            R"x(<line x2="1" y2="1" stroke="red" transform="translate(2,3)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    const auto r = shapes[0]->As<RectangleObject>();
    ExpectPoint(r.corner1, 2, 0);
    ExpectPoint(r.corner2, 3, -1);
    const auto l = shapes[1]->As<LineObject>();
    ExpectPoint(l.from, 2, -3);
    ExpectPoint(l.to, 3, -4);
}

TEST(Shapes, FilledPolylineGivesAnOutlinelessPolygonAndThePolyline) {
    auto d = ConvertSvg(Doc(R"x(<polyline points="0,0 10,0 10,10" fill="red" stroke="blue"/>)x"
                            R"x(<polyline points="0,0 10,0 10,10" fill="none" stroke="blue"/>)x"
                            R"x(<polygon points="1,2 3,4 5,6" transform="translate(0.5,10)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 4u);
    ASSERT_EQ(shapes[0]->type(), kObjPolygon);
    const auto fill = shapes[0]->As<PolygonObject>();
    EXPECT_EQ(V(fill.pen.style), kPenNone);
    EXPECT_EQ(V(fill.brush.colour), 0x0000FFu);
    ASSERT_EQ(shapes[1]->type(), kObjPolyline);
    const auto line = shapes[1]->As<PolylineObject>();
    EXPECT_EQ(V(line.pen.style), kPenSolid);
    EXPECT_EQ(V(line.pen.colour), 0xFF0000u);
    ASSERT_EQ(shapes[1]->points.size(), 3u);
    ExpectPoint(shapes[1]->points[2], 10, -10);
    EXPECT_EQ(shapes[2]->type(), kObjPolyline);  // unfilled: the polyline alone
    ASSERT_EQ(shapes[3]->type(), kObjPolygon);
    // The translation moves the points exactly (once it was truncated to
    // whole units).
    ASSERT_EQ(shapes[3]->points.size(), 3u);
    ExpectPoint(shapes[3]->points[0], 1.5, -12);
}

TEST(Paths, FilledPathIsClosedBackToItsStart) {
    auto d = ConvertSvg(Doc(R"x(<path d="M 0 0 L 10 0 L 10 10" fill="red"/>)x"
                            R"x(<path d="M 0 0 L 10 0 L 10 10" fill="none" stroke="red"/>)x"
                            R"x(<path d="M 0 0 L 10 0 L 10 10 Z" fill-rule="evenodd"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    ASSERT_EQ(shapes[0]->points.size(), 4u);
    ExpectPoint(shapes[0]->points[3], 0, 0);
    EXPECT_EQ(shapes[0]->kinds, (std::vector<std::uint8_t>{6, 2, 2, 3}));
    EXPECT_EQ(shapes[1]->kinds, (std::vector<std::uint8_t>{6, 2, 2}));
    EXPECT_EQ(V(shapes[2]->header().flags) & kFlagEvenOdd, kFlagEvenOdd);
    EXPECT_EQ(V(shapes[0]->header().flags) & kFlagEvenOdd, 0);
}

// An open path that is filled and stroked: the fill closed, without outline,
// then the open outline without fill, so the closing edge is never stroked.
// A closed one stays one object.
TEST(Paths, OpenFilledAndStrokedPathKeepsItsOutlineOpen) {
    auto d = ConvertSvg(Doc(R"x(<path d="M 0 0 L 10 0 L 10 10" fill="red" stroke="blue"/>)x"
                            R"x(<path d="M 0 0 L 10 0 L 10 10 Z" fill="red" stroke="blue"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    const auto fill = shapes[0]->As<PathObject>();
    EXPECT_EQ(V(fill.pen.style), kPenNone);
    EXPECT_EQ(V(fill.brush.style), kBrushSolid);
    EXPECT_EQ(V(fill.brush.colour), 0x0000FFu);
    EXPECT_EQ(shapes[0]->kinds, (std::vector<std::uint8_t>{6, 2, 2, 3}));
    const auto outline = shapes[1]->As<PathObject>();
    EXPECT_EQ(V(outline.pen.style), kPenSolid);
    EXPECT_EQ(V(outline.pen.colour), 0xFF0000u);
    EXPECT_EQ(V(outline.brush.style), kBrushNone);
    EXPECT_EQ(shapes[1]->kinds, (std::vector<std::uint8_t>{6, 2, 2}));
    const auto closed = shapes[2]->As<PathObject>();
    EXPECT_EQ(V(closed.pen.style), kPenSolid);
    EXPECT_EQ(V(closed.brush.style), kBrushSolid);
}

TEST(Paths, SegmentsOfEveryKind) {
    auto d = ConvertSvg(Doc(R"x(<path fill="none" stroke="black" d=")x"
                            R"x(M10 10 h5 v5 H30 V40 l-5 -5 c1 1 2 2 3 3 s4 4 5 5 )x"
                            R"x(q1 1 2 2 t3 3 A0 5 0 0 1 60 60 a5 5 0 0 1 10 0 z m1 1"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    const HeldObject& p = *shapes[0];
    // M, 5 lines, 4 curves of 3 points, the rx-0 arc as a line, a half turn
    // of two pieces (a line to its start and 2 triples), the close, the move.
    ASSERT_EQ(p.points.size(), 1u + 5 + 12 + 1 + 7 + 1 + 1);
    ExpectPoint(p.points[1], 15, -10);
    ExpectPoint(p.points[2], 15, -15);
    ExpectPoint(p.points[3], 30, -15);
    ExpectPoint(p.points[4], 30, -40);
    ExpectPoint(p.points[5], 25, -35);
    // s reflects the c's second control point (27, 37) about (28, 38).
    ExpectPoint(p.points[9], 29, -39);
    ExpectPoint(p.points[11], 33, -43);
    // The arc with rx 0 is a straight line to its end.
    EXPECT_EQ(p.kinds[18], kKindLine);
    ExpectPoint(p.points[18], 60, -60);
    ExpectPoint(p.points[25], 70, -60);
    EXPECT_EQ(p.kinds[26], kKindLine | kKindClose);
    ExpectPoint(p.points[26], 10, -10);
    EXPECT_EQ(p.kinds[27], kKindMove);
    ExpectPoint(p.points[27], 11, -11);  // relative to the start of the closed figure
}

// What real files write, as the drawing holds it: pairs after a moveto are
// lines (they were further moves, drawing nothing), arc flags need no
// separator (the arc was lost), and a sign or a second point starts the next
// number of a transform (the second number was lost). Each body's first
// shape is compared, points in kernel coordinates (y up).
TEST(Paths, RealFileGrammarGivesTheObjectsDrawn) {
    constexpr std::uint8_t M = kKindMove, L = kKindLine, C = kKindBezier;
    const struct {
        const char* body;
        std::vector<std::uint8_t> kinds;
        std::vector<std::pair<double, double>> points;  // the first and the last
    } cases[] = {
        {R"x(<path d="M0,0 10,10" fill="none" stroke="red"/>)x", {M, L}, {{0, 0}, {10, -10}}},
        {R"x(<path d="m5 5 10 0 0 10" fill="none" stroke="red"/>)x",
         {M, L, L},
         {{5, -5}, {15, -15}}},
        {R"x(<path d="M10-20-30-40" fill="none" stroke="red"/>)x", {M, L}, {{10, 20}, {-30, 40}}},
        // A half turn of radius 5 from (0, 0) to (0, 10): a line to its
        // start and two curve pieces.
        {R"x(<path d="M0 0a5 5 0 100 10" fill="none" stroke="red"/>)x",
         {M, L, C, C, C, C, C, C},
         {{0, 0}, {0, -10}}},
        {R"x(<path d="M0 0a5 5 0 1 0 0 10" fill="none" stroke="red"/>)x",
         {M, L, C, C, C, C, C, C},
         {{0, 0}, {0, -10}}},
        {R"x(<path d="M0 0L3 4" transform="translate(-384.5-515.5)" fill="none" stroke="red"/>)x",
         {M, L},
         {{-384.5, 515.5}, {-381.5, 511.5}}},
        {R"x(<path d="M0 0L2 2" transform="translate(.5.5)" fill="none" stroke="red"/>)x",
         {M, L},
         {{0.5, -0.5}, {2.5, -2.5}}},
    };
    for (const auto& c : cases) {
        auto d = ConvertSvg(Doc(c.body));
        ASSERT_EQ(d->status, kOk) << c.body;
        const auto shapes = d->Shapes();
        ASSERT_EQ(shapes.size(), 1u) << c.body;
        EXPECT_EQ(shapes[0]->kinds, c.kinds) << c.body;
        ASSERT_FALSE(shapes[0]->points.empty()) << c.body;
        const VkPoint first = shapes[0]->points.front();
        const VkPoint last = shapes[0]->points.back();
        EXPECT_NEAR(V(first.x), c.points[0].first, 1e-9) << c.body;
        EXPECT_NEAR(V(first.y), c.points[0].second, 1e-9) << c.body;
        EXPECT_NEAR(V(last.x), c.points[1].first, 1e-9) << c.body;
        EXPECT_NEAR(V(last.y), c.points[1].second, 1e-9) << c.body;
    }
    // A flag that is neither 0 nor 1 is malformed path data.
    EXPECT_EQ(ConvertSvg(Doc(R"x(<path d="M0 0a5 5 0 2 0 0 10"/>)x"))->status, kMissing);
}

TEST(Paths, ConvertedPathsWithoutAnIdGiveUpTheirSegments) {
    ParseContext context;
    ASSERT_EQ(ParseBuffer(context, Doc(R"x(<path d="M0 0 L10 0 L10 10"/>)x"
                                       R"x(<path id="kept" d="M0 0 L10 0 L10 10"/>)x")),
              kOk);
    test::HostHandle host;
    ASSERT_EQ(ConvertTable(host.handle, context), kOk);
    ASSERT_EQ(context.elements.size(), 3u);
    EXPECT_TRUE(context.FindBody<PathBody>(1)->d.segments.empty());
    EXPECT_EQ(context.FindBody<PathBody>(2)->d.segments.size(), 3u);
}

// The conversion reads the table and leaves it as parsed: the same table
// converted twice makes the same objects, and its lengths keep their units.
TEST(Conversion, TheTableStaysAsParsed) {
    ParseContext context;
    ASSERT_EQ(ParseBuffer(context, Doc(R"x(<rect x="1in" y="2em" width="10%" height="3mm"/>)x"
                                       R"x(<circle cx="1cm" cy="5%" r="2pt"/>)x"
                                       R"x(<ellipse cx="1in" cy="1in" rx="5%" ry="1em"/>)x"
                                       R"x(<line x1="1in" y1="0" x2="2cm" y2="3pt"/>)x")),
              kOk);
    test::Drawn first, second;
    for (test::Drawn* drawn : {&first, &second}) {
        ASSERT_EQ(ConvertTable(drawn->host.handle, context), kOk);
        ASSERT_EQ(vkEnumerateObjects(drawn->host.handle, test::detail::Collect, drawn, 0), kOk);
    }
    const auto shapes = first.Shapes(), again = second.Shapes();
    ASSERT_EQ(shapes.size(), 4u);
    ASSERT_EQ(again.size(), shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_EQ(shapes[i]->record, again[i]->record) << "shape " << i;
    }
    const RectBody* rect = context.FindBody<RectBody>(1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->x.value, 1.0);
    EXPECT_EQ(rect->width.value, 10.0);
    EXPECT_NE(rect->width.isPercent, 0);
    const LineBody* line = context.FindBody<LineBody>(4);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x2.value, 2.0);
}

// A shape converted before a textPath that follows it is read as written: the
// text starts at the shape's first corner (it used to be converted twice,
// 0.2in giving 1843 pixels).
TEST(Conversion, ATextPathAlongAShapeConvertedBeforeIt) {
    const auto drawn =
        ConvertSvg(Doc(R"x(<rect id="r" x="0.2in" y="0.2in" width="3in" height="1in"/>)x"
                       R"x(<text><textPath xlink:href="#r">along</textPath></text>)x",
                       R"(xmlns:xlink="http://www.w3.org/1999/xlink" width="400" height="200")"),
                   Profile::kFull);
    ASSERT_EQ(drawn->status, kOk);
    bool found = false;
    for (const HeldObject* o : drawn->Shapes()) {
        if (o->type() == kObjText) {
            found = true;
            const auto text = o->As<TextObject>();
            EXPECT_NEAR(V(text.anchor.x), 19.2, 1e-9);
            EXPECT_NEAR(V(text.anchor.y), -19.2, 1e-9);
        }
    }
    EXPECT_TRUE(found);
}

// The encoded data of a decoded image that no id names are released once its
// object is made; one with an id keeps them for what refers to it.
TEST(Conversion, DecodedImagesWithoutAnIdGiveUpTheirData) {
    const std::string png =
        "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQ"
        "DwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
    ParseContext context;
    ASSERT_EQ(ParseBuffer(context, Doc("<image width='4' height='4' xlink:href='" + png +
                                           "'/><image id='kept' width='4' height='4' "
                                           "xlink:href='" +
                                           png + "'/>",
                                       R"(xmlns:xlink="http://www.w3.org/1999/xlink" )"
                                       R"(width="100" height="100")")),
              kOk);
    ASSERT_FALSE(context.FindBody<ImageBody>(1)->data.empty());
    test::HostHandle host;
    ASSERT_EQ(ConvertTable(host.handle, context), kOk);
    EXPECT_TRUE(context.FindBody<ImageBody>(1)->data.empty());
    EXPECT_FALSE(context.FindBody<ImageBody>(2)->data.empty());
}

TEST(Units, LengthsAreConvertedAt96Dpi) {
    auto d = ConvertSvg(Doc(R"x(<rect x="1in" y="72pt" width="2.54cm" height="25.4mm"/>)x"
                            R"x(<rect x="6pc" width="10px" height="10"/>)x"
                            R"x(<rect width="2em" height="2ex"/>)x"
                            R"x(<rect width="50%" height="50%"/>)x",
                            R"x(width="400" height="300" font-size="12pt")x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 4u);
    // Sizes in percent are taken of the viewport's mean diagonal, even width
    // and height: sqrt((400 * 400 + 300 * 300) / 2) / 2.
    const double half = std::sqrt((400.0 * 400 + 300 * 300) / 2) / 2;
    const double corners[][4] = {
        {96, -96, 192, -192}, {96, 0, 106, -10}, {0, 0, 32, -16}, {0, 0, half, -half}};
    for (int i = 0; i < 4; ++i) {
        const auto r = shapes[i]->As<RectangleObject>();
        ExpectPoint(r.corner1, corners[i][0], corners[i][1]);
        ExpectPoint(r.corner2, corners[i][2], corners[i][3]);
    }
}

}  // namespace
}  // namespace svgf
