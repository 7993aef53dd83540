// Whole transform lists through the conversion: groups placed by the
// kernel's scale, rotation and translation, skewed groups and transformed
// shapes carried in their points.
#include <gtest/gtest.h>

#include <cmath>

#include "convert/convert_fixture.h"

namespace svgf {
namespace {

using test::ConvertSvg;
using test::Doc;

// Small SVG documents with transforms are converted, and the resulting objects are checked in
// order, a group's placement coming after its members. A transform ends up in one of two places:
// in the placement, while the members keep their own coordinates, or in the points of the shapes
// themselves. The tests check which of the two happens and that it happens only once. Object
// coordinates have y upwards, so SVG's y values and angles appear with the opposite sign. V makes
// a temporary copy of a record field for gtest's reference parameters.
#define V(field) (+(field))

// Takes object coordinates, so callers negate SVG's y themselves. The tolerance absorbs rounding
// from sines, cosines and matrix products.
void ExpectNear(const VkPoint& p, double x, double y, const char* what = "") {
    EXPECT_NEAR(V(p.x), x, 1e-9) << what;
    EXPECT_NEAR(V(p.y), y, 1e-9) << what;
}

// One transform list and the parts it must be split into. The rotation is in degrees,
// counter-clockwise, so rotate(30) is held as -30, and ty is the negated SVG translation.
struct PlacementCase {
    const char* transform;
    double sx, sy, rotationZ, tx, ty;  // as the placement record holds them
};

TEST(GroupTransforms, ComposedListsArePlacedByScaleRotationAndTranslation) {
    // A turn about a point leaves a translation of the centre minus the turned centre. For
    // rotate(30 10 0) that is 10 - 10 * cos 30 = 1.34 across and 0 - 10 * sin 30 = -5 down, held
    // as +5. The matrix row has the unit axes (0, 1) and (-1, 0), so both scales are 1 and the
    // turn is 90 degrees. An empty list still yields a placement, the identity.
    const PlacementCase cases[] = {
        {"translate(10 20) scale(2)", 2, 2, 0, 10, -20},
        // Graphviz's root group.
        {"scale(1 1) rotate(0) translate(4 400)", 1, 1, 0, 4, -400},
        // A quarter turn with its translation.
        {"matrix(0 1 -1 0 5 5)", 1, 1, -90, 5, -5},
        {"rotate(30 10 0)", 1, 1, -30, 10 - 10 * std::cos(M_PI / 6), -(-10 * std::sin(M_PI / 6))},
        // A mirrored axis is a negative scale.
        {"scale(1 -1)", 1, -1, 0, 0, 0},
        {"", 1, 1, 0, 0, 0},
    };
    for (const PlacementCase& c : cases) {
        std::string body = "<g transform=\"";
        body += c.transform;
        body += "\"><rect width=\"5\" height=\"5\"/></g>";
        auto d = ConvertSvg(Doc(body));
        ASSERT_EQ(d->status, kOk) << c.transform;
        const auto shapes = d->Shapes();
        // The rectangle and then the placement of its group. The assertion is fatal because the
        // lines below index both.
        ASSERT_EQ(shapes.size(), 2u) << c.transform;
        ASSERT_EQ(shapes[1]->type(), kObjGroupPlacement) << c.transform;
        const auto p = shapes[1]->As<GroupPlacementObject>();
        EXPECT_NEAR(V(p.scale.x), c.sx, 1e-9) << c.transform;
        EXPECT_NEAR(V(p.scale.y), c.sy, 1e-9) << c.transform;
        EXPECT_DOUBLE_EQ(V(p.scale.z), 1.0) << c.transform;
        EXPECT_NEAR(V(p.rotation.z), c.rotationZ, 1e-9) << c.transform;
        ExpectNear(p.translation, c.tx, c.ty, c.transform);
        // The member keeps its own coordinates: the placement moves it.
        ASSERT_EQ(shapes[0]->type(), kObjRectangle) << c.transform;
        // The corner stays at 5, -5 even under scale(2). Transforming it here as well would apply
        // the group's transform twice.
        ExpectNear(shapes[0]->As<RectangleObject>().corner2, 5, -5, c.transform);
    }
}

TEST(GroupTransforms, NestedGroupsComposeWithTheirParents) {
    auto d =
        ConvertSvg(Doc(R"x(<g transform="translate(10 0)"><g transform="scale(2) rotate(90)">)x"
                       R"x(<rect width="5" height="5"/></g></g>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    // Two groups, yet one placement: it stands for the whole chain. The scale and the turn are the
    // inner group's, and the translation of 10 is the outer one's.
    ASSERT_EQ(shapes.size(), 2u);
    const auto p = shapes[1]->As<GroupPlacementObject>();
    EXPECT_DOUBLE_EQ(V(p.scale.x), 2.0);
    EXPECT_DOUBLE_EQ(V(p.scale.y), 2.0);
    EXPECT_DOUBLE_EQ(V(p.rotation.z), -90.0);
    ExpectNear(p.translation, 10, 0);
}

// A placement has only scale, rotation and translation, which cannot express a skew. The transform
// therefore goes into the members' points, and it must stop doing so when the group ends.
TEST(GroupTransforms, SkewedGroupMovesItsMembersPointsUntilItEnds) {
    auto d = ConvertSvg(Doc(R"x(<g transform="translate(10 0) skewX(45)">)x"
                            R"x(<rect width="10" height="10"/><line x2="0" y2="10" stroke="red"/>)x"
                            R"x(</g><rect width="10" height="10"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 4u);
    // The rectangle is sheared into a parallelogram path.
    ASSERT_EQ(shapes[0]->type(), kObjPath);
    ASSERT_EQ(shapes[0]->points.size(), 5u);
    // Given in object coordinates. The list maps (x, y) to (x + y + 10, y), so the corner (10, 10)
    // lands on (30, 10), held as (30, -10). The fifth point repeats the first to close the
    // outline.
    const double corners[][2] = {{10, 0}, {20, 0}, {30, -10}, {20, -10}, {10, 0}};
    for (int i = 0; i < 5; ++i) {
        ExpectNear(shapes[0]->points[i], corners[i][0], corners[i][1]);
    }
    // One kind per point, with the same values as GDI's path points: 6 starts the figure, 2 is a
    // line to the point, and 3 is a line that also closes the figure.
    EXPECT_EQ(shapes[0]->kinds, (std::vector<std::uint8_t>{6, 2, 2, 2, 3}));
    ASSERT_EQ(shapes[1]->type(), kObjLine);
    // The end (0, 10) moves by 10 for the skew and 10 for the translation. A line stays a line
    // under a skew, so its type does not change as the rectangle's does.
    ExpectNear(shapes[1]->As<LineObject>().to, 20, -10);
    // Its placement is the identity: the points hold the transform.
    ASSERT_EQ(shapes[2]->type(), kObjGroupPlacement);
    const auto p = shapes[2]->As<GroupPlacementObject>();
    EXPECT_DOUBLE_EQ(V(p.scale.x), 1.0);
    EXPECT_DOUBLE_EQ(V(p.rotation.z), 0.0);
    ExpectNear(p.translation, 0, 0);
    // After the group the outer transform is gone again.
    ASSERT_EQ(shapes[3]->type(), kObjRectangle);
    ExpectNear(shapes[3]->As<RectangleObject>().corner2, 10, -10);
}

// The inner group has only a translation but cannot use a placement of its own for it alone: its
// line carries both transforms, so (0, 10) becomes (0 + 5 + 10, 10). The second line comes after
// the inner group has ended and has the skew only, ending at (10, 10).
TEST(GroupTransforms, GroupInsideASkewedGroupCarriesBoth) {
    auto d = ConvertSvg(Doc(R"x(<g transform="skewX(45)"><g transform="translate(5 0)">)x"
                            R"x(<line x2="0" y2="10" stroke="red"/></g>)x"
                            R"x(<line x2="0" y2="10" stroke="red"/></g>)x"));
    ASSERT_EQ(d->status, kOk);
    std::vector<const test::HeldObject*> lines;
    // The groups' placements are among the shapes too, so the lines are picked out by type instead
    // of by index.
    for (const auto* o : d->Shapes()) {
        if (o->type() == kObjLine) {
            lines.push_back(o);
        }
    }
    ASSERT_EQ(lines.size(), 2u);
    ExpectNear(lines[0]->As<LineObject>().from, 5, 0);
    ExpectNear(lines[0]->As<LineObject>().to, 15, -10);
    ExpectNear(lines[1]->As<LineObject>().from, 0, 0);
    ExpectNear(lines[1]->As<LineObject>().to, 10, -10);
}

TEST(ShapeTransforms, RotatedRectangleBecomesItsFourCorners) {
    auto d =
        ConvertSvg(Doc(R"x(<rect x="10" width="10" height="10" transform="rotate(45)"/>)x"
                       R"x(<rect width="10" height="20" transform="scale(2) translate(5 5)"/>)x"
                       R"x(<rect width="10" height="20" transform="scale(-1 1)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    ASSERT_EQ(shapes[0]->type(), kObjPath);
    ASSERT_EQ(shapes[0]->points.size(), 5u);
    const double h = std::sqrt(0.5);
    // SVG corners (10,0) (20,0) (20,10) (10,10) turned by 45 degrees.
    const double corners[][2] = {
        {10 * h, 10 * h}, {20 * h, 20 * h}, {10 * h, 30 * h}, {0, 20 * h}, {10 * h, 10 * h}};
    for (int i = 0; i < 5; ++i) {
        ExpectNear(shapes[0]->points[i], corners[i][0], -corners[i][1]);
    }
    // Scale and translation only: still a rectangle object.
    ASSERT_EQ(shapes[1]->type(), kObjRectangle);
    const auto r = shapes[1]->As<RectangleObject>();
    // The translation is applied first and then doubled: (0 + 5) * 2 = 10, (10 + 5) * 2 = 30 and
    // (20 + 5) * 2 = 50.
    ExpectNear(r.corner1, 10, -10);
    ExpectNear(r.corner2, 30, -50);
    // A mirror keeps the corners in order.
    ASSERT_EQ(shapes[2]->type(), kObjRectangle);
    // Mirroring sends x from 0..10 to 0..-10, and the corners are reordered so that the smaller x
    // is still in corner1.
    ExpectNear(shapes[2]->As<RectangleObject>().corner1, -10, 0);
    ExpectNear(shapes[2]->As<RectangleObject>().corner2, 0, -20);
}

// A uniform scale with a turn leaves a circle a circle, here with radius 5 * 2 and its centre at
// distance 20. Unequal scales turn a circle into a path, while an ellipse turned by 90 degrees
// stays an ellipse object.
TEST(ShapeTransforms, CirclesAndEllipsesKeepTheirTypeWhileTheyStayAligned) {
    auto d = ConvertSvg(Doc(R"x(<circle cx="10" r="5" transform="rotate(30) scale(2)"/>)x"
                            R"x(<circle r="5" transform="scale(2 1)"/>)x"
                            R"x(<ellipse cx="10" rx="5" ry="2" transform="rotate(90)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    ASSERT_EQ(shapes[0]->type(), kObjCircle);
    const auto c = shapes[0]->As<CircleObject>();
    EXPECT_NEAR(V(c.radius), 10, 1e-9);
    ExpectNear(c.centre, 20 * std::cos(M_PI / 6), -20 * std::sin(M_PI / 6));
    // The ellipse-shaped outline: four Beziers through (10, 0), (0, 5), (-10, 0), (0, -5).
    ASSERT_EQ(shapes[1]->type(), kObjPath);
    // One start point and three points for each of four Beziers. Every third point, 0, 3, 6, 9 and
    // 12, lies on the outline, and the others are control points.
    ASSERT_EQ(shapes[1]->points.size(), 13u);
    const double through[][2] = {{10, 0}, {0, -5}, {-10, 0}, {0, 5}, {10, 0}};
    for (int i = 0; i < 5; ++i) {
        ExpectNear(shapes[1]->points[static_cast<std::size_t>(3 * i)], through[i][0],
                   through[i][1]);
    }
    EXPECT_EQ(shapes[1]->kinds.back() & kKindClose, kKindClose);
    // A quarter turn swaps the radii.
    ASSERT_EQ(shapes[2]->type(), kObjEllipse);
    const auto e = shapes[2]->As<EllipseObject>();
    ExpectNear(e.centre, 0, -10);
    EXPECT_DOUBLE_EQ(V(e.rx), 2);
    EXPECT_DOUBLE_EQ(V(e.ry), 5);
}

// The width is multiplied by the square root of the product of the two scales. For scale(2 8) that
// is sqrt(16) = 4, so 2 becomes 8, where an average of the scales would give 10. A uniform
// scale(4) takes 1.5 to 6, and the line without a transform keeps its 3.
TEST(ShapeTransforms, StrokeWidthsScaleWithTheTransform) {
    auto d = ConvertSvg(Doc(R"x(<rect width="5" height="5" stroke="red" stroke-width="1.5")x"
                            R"x( transform="scale(4)"/>)x"
                            R"x(<path d="M0 0 L5 5" fill="none" stroke="red" stroke-width="2")x"
                            R"x( transform="scale(2 8)"/>)x"
                            R"x(<line x2="5" stroke="red" stroke-width="3"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(V(shapes[0]->As<RectangleObject>().pen.width), 6);
    EXPECT_EQ(V(shapes[1]->As<PathObject>().pen.width), 8);
    EXPECT_EQ(V(shapes[2]->As<LineObject>().pen.width), 3);
}

}  // namespace
}  // namespace svgf
