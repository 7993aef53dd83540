/*
 * Checks affine matrices built from transform text: how lists compose, how a matrix splits into
 * translation, rotation and scale, and what line scale it gives. Each test parses its text through
 * Parse, then either maps points with ExpectPoint or inspects the result of Decompose or
 * LineScale. Exact comparisons mark values that must carry no rounding noise; the others allow a
 * small tolerance.
 */
#include "convert/affine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "svgdoc/transform_list.h"

namespace svgf {
namespace {

// Uses EXPECT because gtest's ASSERT macros need a function returning void; after a failed parse
// the test goes on with whatever the list holds.
Affine Parse(const char* text) {
    TransformList list;
    EXPECT_EQ(ParseTransformList(text, list), kOk);
    return Affine::FromList(list);
}

void ExpectPoint(const Affine& m, double x, double y, double ex, double ey) {
    const auto p = m.Apply(x, y);
    EXPECT_NEAR(p[0], ex, 1e-9) << "x of (" << x << ", " << y << ")";
    EXPECT_NEAR(p[1], ey, 1e-9) << "y of (" << x << ", " << y << ")";
}

TEST(Affine, ListComposesLeftmostOutermost) {
    // translate(10 20) scale(2): the point is scaled first, then moved.
    ExpectPoint(Parse("translate(10 20) scale(2)"), 1, 1, 12, 22);
    // The move comes first here: (1, 1) goes to (11, 21), then doubles to (22, 42).
    ExpectPoint(Parse("scale(2) translate(10 20)"), 1, 1, 22, 42);
    ExpectPoint(Parse("scale(1 1) rotate(0) translate(4 400)"), 0, 0, 4, 400);
}

TEST(Affine, RotationAboutCentreAndQuarterTurnsAreExact) {
    const Affine quarter = Parse("rotate(90)");
    // Compared exactly on purpose: the cosine of a rounded pi/2 is about 6e-17, not 0, so plain
    // trigonometry would fail here.
    EXPECT_EQ(quarter.a, 0.0);
    EXPECT_EQ(quarter.b, 1.0);
    EXPECT_EQ(quarter.c, -1.0);
    EXPECT_EQ(quarter.d, 0.0);
    // (20, 10) lies 10 to the right of the centre; the quarter turn takes that offset to (0, 10),
    // giving (10, 20).
    ExpectPoint(Parse("rotate(90 10 10)"), 20, 10, 10, 20);
    // -450 is one full turn back plus -90 degrees.
    ExpectPoint(Parse("rotate(-450)"), 1, 0, 0, -1);
}

TEST(Affine, DecomposesWithoutSkew) {
    const auto p = Parse("matrix(0 1 -1 0 5 5)").Decompose();
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->rotateDegrees, 90.0, 1e-12);
    EXPECT_NEAR(p->sx, 1.0, 1e-12);
    EXPECT_NEAR(p->sy, 1.0, 1e-12);
    EXPECT_EQ(p->tx, 5.0);
    EXPECT_EQ(p->ty, 5.0);

    const auto mirrored = Parse("scale(-1 1)").Decompose();
    ASSERT_TRUE(mirrored.has_value());
    // A mirror is a half turn with the other axis negated.
    const Affine back = Affine::Translate(mirrored->tx, mirrored->ty) *
                        Affine::Rotate(mirrored->rotateDegrees) *
                        Affine::Scale(mirrored->sx, mirrored->sy);
    // Only the recomposed matrix is checked, so the test does not fix which axis carries the
    // negative scale.
    ExpectPoint(back, 3, 4, -3, 4);

    const Affine m = Parse("translate(7 -3) rotate(30) scale(2 0.5)");
    const auto q = m.Decompose();
    ASSERT_TRUE(q.has_value());
    EXPECT_NEAR(q->rotateDegrees, 30.0, 1e-9);
    EXPECT_NEAR(q->sx, 2.0, 1e-12);
    EXPECT_NEAR(q->sy, 0.5, 1e-12);
}

// Composing and splitting leave no rounding noise in placements of
// ordinary angles and scales.
TEST(Affine, DecomposedPlacementsReadAsWritten) {
    const auto p = Parse("rotate(30)").Decompose();
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->rotateDegrees, 30.0);
    EXPECT_EQ(p->sx, 1.0);
    EXPECT_EQ(p->sy, 1.0);
    const auto q = Parse("rotate(-120 10 10) scale(3)").Decompose();
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->rotateDegrees, -120.0);
    EXPECT_EQ(q->sx, 3.0);
    EXPECT_EQ(q->sy, 3.0);
    // A scale of its own precision keeps it.
    const auto r = Parse("scale(0.123456789 1e-5)").Decompose();
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->sx, 0.123456789, 1e-15);
    EXPECT_NEAR(r->sy, 1e-5, 1e-20);
}

TEST(Affine, SkewAndSingularMatricesDoNotDecompose) {
    // A skew leaves the axis images no longer perpendicular, which rotation and scale alone cannot
    // produce.
    EXPECT_FALSE(Parse("skewX(30)").Decompose().has_value());
    EXPECT_FALSE(Parse("scale(0 1)").Decompose().has_value());
    EXPECT_FALSE(Parse("matrix(1e300 0 0 1e300 0 0)").Decompose().has_value());  // det overflows
}

TEST(Affine, LineScaleIsRootOfDeterminant) {
    EXPECT_NEAR(Parse("scale(2 8)").LineScale(), 4.0, 1e-12);
    // The rotation has determinant 1 and the scale (-3)(-3) = 9, so the root is 3 and the sign
    // drops out.
    EXPECT_NEAR(Parse("rotate(33) scale(-3)").LineScale(), 3.0, 1e-12);
}

}  // namespace
}  // namespace svgf
