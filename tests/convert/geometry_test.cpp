// The path primitives and transform steps, on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "convert/path_builder.h"
#include "convert/transform_steps.h"

namespace svgf {
namespace {

// The point of a cubic at parameter t.
Point2 CubicAt(const VkPoint& p0, const VkPoint& c1, const VkPoint& c2, const VkPoint& p3,
               double t) {
    const double u = 1 - t;
    return {u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x,
            u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y};
}

// Every Bezier piece of `path` stays within `tolerance` of the circle of
// radius r about (cx, cy) (kernel coordinates). A piece passes through the
// arc at its ends and at a quarter and three quarters of it, and strays by
// up to 0.4% of the radius in between.
void ExpectOnCircle(PathBuilder& path, double cx, double cy, double r, double tolerance) {
    auto& pts = path.points();
    auto& kinds = path.kinds();
    for (std::size_t i = 1; i + 2 < pts.size(); ++i) {
        if (kinds[i] == kKindBezier && kinds[i + 1] == kKindBezier && (kinds[i + 2] & ~1) == 4) {
            for (double t = 0; t <= 1.0; t += 0.125) {
                Point2 p = CubicAt(pts[i - 1], pts[i], pts[i + 1], pts[i + 2], t);
                EXPECT_NEAR(std::hypot(p.x - cx, p.y - cy), r, tolerance) << "t " << t;
            }
            i += 2;
        }
    }
}

TEST(PathBuilder, PointsAreFlippedAndKindsRecorded) {
    PathBuilder path;
    ASSERT_EQ(path.Move({1, 2}), kOk);
    ASSERT_EQ(path.Line({3, 4}), kOk);
    ASSERT_EQ(path.CloseLine({1, 2}), kOk);
    ASSERT_EQ(path.count(), 3);
    EXPECT_EQ(path.points()[0].x, 1);
    EXPECT_EQ(path.points()[0].y, -2);
    EXPECT_EQ(path.points()[0].z, 0);
    EXPECT_EQ(path.kinds()[0], 6);
    EXPECT_EQ(path.kinds()[1], 2);
    EXPECT_EQ(path.kinds()[2], 3);
    EXPECT_EQ(path.LastPoint().y, 2);
}

TEST(PathBuilder, QuadraticIsRaisedToTheSameCurve) {
    PathBuilder path;
    path.Move({0, 0});
    ASSERT_EQ(path.Quadratic({0, 0}, {10, 20}, {20, 0}), kOk);
    ASSERT_EQ(path.count(), 4);
    // Controls at P0 + 2/3 (C - P0) and C + 1/3 (P2 - C).
    EXPECT_NEAR(path.points()[1].x, 20.0 / 3, 1e-12);
    EXPECT_NEAR(path.points()[1].y, -40.0 / 3, 1e-12);
    EXPECT_NEAR(path.points()[2].x, 40.0 / 3, 1e-12);
    EXPECT_NEAR(path.points()[2].y, -40.0 / 3, 1e-12);
    // The quadratic's midpoint (10, 10) lies on the cubic.
    Point2 mid =
        CubicAt(path.points()[0], path.points()[1], path.points()[2], path.points()[3], 0.5);
    EXPECT_NEAR(mid.x, 10, 1e-12);
    EXPECT_NEAR(mid.y, -10, 1e-12);
}

TEST(PathBuilder, ArcPiecesFollowTheCircle) {
    PathBuilder path;
    // A full turn: four quarter pieces, 1 + 4 * 3 points.
    ASSERT_EQ(path.Arc({50, 50}, 40, 40, 0, 360, 0), kOk);
    ASSERT_EQ(path.count(), 13);
    EXPECT_EQ(path.kinds()[0], kKindLine);
    EXPECT_NEAR(path.points()[0].x, 90, 1e-9);
    EXPECT_NEAR(path.points()[0].y, -50, 1e-9);
    ExpectOnCircle(path, 50, -50, 40, 0.2);
    // Counter-clockwise on screen: from angle 0 to 90 goes up (SVG y smaller).
    EXPECT_NEAR(path.points()[3].x, 50, 1e-9);
    EXPECT_NEAR(path.points()[3].y, -10, 1e-9);
}

TEST(PathBuilder, NegativeSweepRunsFromTheStart) {
    PathBuilder path;
    ASSERT_EQ(path.Arc({0, 0}, 10, 10, 90, -90, 0), kOk);
    ASSERT_EQ(path.count(), 4);
    EXPECT_NEAR(path.points()[0].x, 0, 1e-9);  // at 90 degrees: (0, -10) in SVG
    EXPECT_NEAR(path.points()[0].y, 10, 1e-9);
    EXPECT_NEAR(path.points()[3].x, 10, 1e-9);  // at 0 degrees
    EXPECT_NEAR(path.points()[3].y, 0, 1e-9);
    // Also for a sweep of less than one degree.
    PathBuilder small;
    ASSERT_EQ(small.Arc({0, 0}, 10, 10, 10, -0.5, 0), kOk);
    EXPECT_NEAR(small.points().back().x, 10 * std::cos(9.5 * std::numbers::pi / 180), 1e-9);
}

TEST(PathBuilder, HugeSweepIsCutAtTwelvePieces) {
    PathBuilder path;
    ASSERT_EQ(path.Arc({0, 0}, 10, 10, 1e300, 1e9, 0), kOk);
    EXPECT_EQ(path.count(), 1 + 12 * 3);
    PathBuilder nan;
    ASSERT_EQ(nan.Arc({0, 0}, 10, 10, std::nan(""), 90, 0), kOk);
    EXPECT_EQ(nan.count(), 0);
}

TEST(PathBuilder, EndpointArcReachesItsEndPoint) {
    struct Case {
        bool large, sweep;
        double midY;  // SVG y of the arc's middle point
    };
    // From (0, 0) to (20, 0) with radius 10: a half circle above or below.
    for (Case c : {Case{false, true, -10}, Case{false, false, 10}, Case{true, true, -10},
                   Case{true, false, 10}}) {
        PathBuilder path;
        path.Move({0, 0});
        ASSERT_EQ(path.EndpointArc({0, 0}, {20, 0}, 10, 10, 0, c.large, c.sweep), kOk);
        ASSERT_EQ(path.count(), 1 + 1 + 2 * 3);
        EXPECT_NEAR(path.points()[1].x, 0, 1e-9);
        EXPECT_NEAR(path.points().back().x, 20, 1e-9);
        EXPECT_NEAR(path.points().back().y, 0, 1e-9);
        EXPECT_NEAR(-path.points()[4].y, c.midY, 1e-9) << c.large << c.sweep;
        ExpectOnCircle(path, 10, 0, 10, 0.05);
    }
}

TEST(PathBuilder, EndpointArcScalesTooSmallRadiiAndRotates) {
    PathBuilder path;
    ASSERT_EQ(path.EndpointArc({0, 0}, {100, 0}, 1, 1, 0, false, true), kOk);
    EXPECT_NEAR(path.points().back().x, 100, 1e-9);
    ExpectOnCircle(path, 50, 0, 50, 0.25);

    PathBuilder rotated;
    ASSERT_EQ(rotated.EndpointArc({0, 0}, {30, 40}, 50, 10, 30, true, false), kOk);
    EXPECT_NEAR(rotated.points().back().x, 30, 1e-6);
    EXPECT_NEAR(rotated.points().back().y, -40, 1e-6);
}

TEST(PathBuilder, EndpointArcDegenerateCases) {
    PathBuilder zero;
    ASSERT_EQ(zero.EndpointArc({0, 0}, {10, 10}, 0, 5, 0, false, false), kOk);
    ASSERT_EQ(zero.count(), 1);
    EXPECT_EQ(zero.kinds()[0], kKindLine);
    EXPECT_EQ(zero.points()[0].x, 10);

    PathBuilder same;
    ASSERT_EQ(same.EndpointArc({5, 5}, {5, 5}, 10, 10, 0, false, false), kOk);
    EXPECT_EQ(same.count(), 0);

    PathBuilder inf;
    ASSERT_EQ(inf.EndpointArc({0, 0}, {10, 0}, 1e308, 1e-308, 0, false, false), kOk);
    for (const VkPoint& p : inf.points()) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
}

TransformNode Node(TransformType type, std::array<double, 6> v) {
    return {v, type};
}

TEST(TransformSteps, WholeListInKernelCoordinatesThenTheOuterTransform) {
    // translate(10 20) rotate(90): SVG (1, 2) turns to (-2, 1), then moves to (8, 21).
    const TransformList list = {Node(TransformType::kTranslate, {10, 20}),
                                Node(TransformType::kRotate, {90})};
    VkPoint p{};
    p.x = 1;
    p.y = -2;  // SVG (1, 2)
    ApplyToKernelPoint(ShapeTransform(Affine{}, list), p);
    EXPECT_DOUBLE_EQ(p.x, 8);
    EXPECT_DOUBLE_EQ(p.y, -21);
    // The outer transform applies after the shape's own.
    p.x = 1;
    p.y = -2;
    ApplyToKernelPoint(ShapeTransform(Affine::Scale(2, 3), list), p);
    EXPECT_DOUBLE_EQ(p.x, 16);
    EXPECT_DOUBLE_EQ(p.y, -63);
    EXPECT_TRUE(ShapeTransform(Affine{}, {}).IsIdentity());
}

TEST(TransformSteps, PenWidthsScaleWithTheTransform) {
    PenRecord pen{};
    pen.style = kPenSolid;
    pen.width = 1;
    EXPECT_EQ(ScaledPen(pen, 1.5, Affine::Scale(2, 2)).width, 3);
    EXPECT_EQ(ScaledPen(pen, 1.5, Affine::Scale(2, 8)).width, 6);  // sqrt of |det| 16
    EXPECT_EQ(ScaledPen(pen, 1.5, Affine::Rotate(30)).width, 1);   // unchanged: not rescaled
    EXPECT_EQ(ScaledPen(pen, 2, Affine::Scale(0.1, 0.1)).width, 1);
    const PenRecord none = ScaledPen(pen, 2, Affine::Scale(0, 0));
    EXPECT_EQ(none.style, kPenNone);
    PenRecord off = pen;
    off.style = kPenNone;
    EXPECT_EQ(ScaledPen(off, 2, Affine::Scale(4, 4)).width, 1);
}

}  // namespace
}  // namespace svgf
