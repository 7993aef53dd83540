/*
 * Strokes outlines with the stroker and checks the painted pixels, mostly against Cairo's picture
 * of the same path and style. Outlines() supplies the shapes for the join, dash and row tests,
 * while OurStroke, CairoStroke and Compare from the fixture do the drawing and the measuring.
 * Where Cairo is no yardstick, the tests use an exact area, single probe pixels, a second build of
 * the same stroke or a bound on the edge count. Drawing adds to what a picture already holds, so
 * every case starts from new, transparent pictures.
 */
#include "hostlib/raster/stroker.h"

#include <gtest/gtest.h>

#include <random>

#include "hostlib/raster/raster_fixture.h"

namespace svgf::raster::test {
namespace {

// Used for trace messages only, so that a failure tells which combination it came from.
const char* Name(Cap c) {
    return c == Cap::kButt ? "butt" : c == Cap::kRound ? "round" : "square";
}
const char* Name(Join j) {
    return j == Join::kMiter ? "miter" : j == Join::kRound ? "round" : "bevel";
}

struct Outline {
    const char* name;
    Path path;
};

// All points lie inside the 100 by 100 pictures. The open triangle comes back to its first point
// without a close, so it gets two caps there, while the closed square gets a join.
std::vector<Outline> Outlines() {
    return {
        {"zigzag", Polyline({{10, 20}, {40, 80}, {60, 15}, {75, 85}, {90, 40}}, false)},
        {"sharp turns", Polyline({{10, 50}, {90, 45}, {12, 60}, {88, 70}}, false)},
        {"square, closed", Polyline({{20, 20}, {80, 20}, {80, 80}, {20, 80}}, true)},
        {"triangle, open", Polyline({{20, 80}, {50, 15}, {85, 80}, {20, 80}}, false)},
        {"circle", Circle({50, 50}, 35)},
        {"s curve", {{Command::kMove, {10, 90}}, {Command::kCurve, {10, 0}, {90, 100}, {90, 10}}}},
        {"self-crossing", Polyline({{10, 10}, {90, 90}, {90, 10}, {10, 90}}, true)},
        {"hairpin", Polyline({{20, 30}, {80, 30}, {20, 40}}, false)},
    };
}

TEST(Stroker, MatchesCairoForEveryJoinAndCap) {
    for (const Outline& o : Outlines()) {
        for (Join join : {Join::kMiter, Join::kRound, Join::kBevel}) {
            for (Cap cap : {Cap::kButt, Cap::kRound, Cap::kSquare}) {
                for (double width : {1.0, 3.5, 12.0}) {
                    SCOPED_TRACE(std::string(o.name) + " " + Name(join) + " " + Name(cap) + " " +
                                 std::to_string(width));
                    StrokeStyle s;
                    s.width = width;
                    s.join = join;
                    s.cap = cap;
                    // A miter is cut to a bevel once 1 / sin(angle / 2) passes the limit, which
                    // for 4 means turns sharper than about 29 degrees. The hairpin's 9 degrees
                    // fall under that, and the square's corners, at 1.41, keep their points.
                    s.miterLimit = 4;
                    Picture ours(100, 100), cairo(100, 100);
                    OurStroke(ours, o.path, s);
                    CairoStroke(cairo, o.path, s);
                    const Difference d = Compare(ours, cairo);
                    EXPECT_TRUE(Within(d)) << d.mean << " " << d.share;
                }
            }
        }
    }
}

TEST(Stroker, MatchesCairoWithDashes) {
    struct Case {
        const char* name;
        std::vector<double> dashes;
        double offset;
        Cap cap;
    };
    // Offsets count along the repeating pattern. With {8, 4} the period is 12: offset 10 starts 2
    // units before the end of the gap, and -3 is the same as 9, with 3 units of gap to go. An odd
    // list swaps dashes and gaps on each repeat, so {6, 3, 2} has a period of 22. With {150, 20}
    // at 60, the first dash has 90 units left, and the closed square, 240 round, also ends inside
    // a dash.
    const std::vector<Case> cases = {
        {"even pattern", {8, 4}, 0, Cap::kButt},
        {"offset into the gap", {8, 4}, 10, Cap::kButt},
        {"negative offset", {8, 4}, -3, Cap::kSquare},
        {"odd pattern repeats", {6, 3, 2}, 1, Cap::kButt},
        {"dots of no length", {0, 6}, 0, Cap::kRound},
        {"long dash across the start", {150, 20}, 60, Cap::kRound},
    };
    for (const Outline& o : Outlines()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(o.name) + " " + c.name);
            StrokeStyle s;
            s.width = 3;
            s.join = Join::kRound;
            s.cap = c.cap;
            s.dashes = c.dashes;
            s.dashOffset = c.offset;
            Picture ours(100, 100), cairo(100, 100);
            OurStroke(ours, o.path, s);
            CairoStroke(cairo, o.path, s);
            const Difference d = Compare(ours, cairo);
            EXPECT_TRUE(Within(d)) << d.mean << " " << d.share;
        }
    }
}

// Shows that the limits are tight enough to notice missing dashes. The gaps take 56 of the path's
// 120 units; at width 4 that is about 224 of 10,000 pixels, a share near 0.022 where 0.008 is
// allowed.
TEST(Stroker, DashesTurnedOffFailTheComparison) {
    StrokeStyle dashed;
    dashed.width = 4;
    dashed.dashes = {8, 8};
    StrokeStyle solid = dashed;
    solid.dashes.clear();
    const Path path = Polyline({{10, 50}, {90, 50}, {90, 90}}, false);
    Picture ours(100, 100), cairo(100, 100);
    OurStroke(ours, path, solid);
    CairoStroke(cairo, path, dashed);
    EXPECT_FALSE(Within(Compare(ours, cairo)));
}

TEST(Stroker, SegmentsOfNoLength) {
    // A move and a line to the same point: a dot for round and square caps,
    // nothing for butt ones; a lone move draws nothing.
    struct Case {
        const char* name;
        Path path;
        Cap cap;
        // Whether the pixel at the point itself must be fully painted; otherwise it must stay
        // clear.
        bool drawn;
    };
    const Path degenerate = {{Command::kMove, {50, 50}}, {Command::kLine, {50, 50}}};
    const std::vector<Case> cases = {
        {"round", degenerate, Cap::kRound, true},
        {"square", degenerate, Cap::kSquare, true},
        {"butt", degenerate, Cap::kButt, false},
        {"lone move", {{Command::kMove, {50, 50}}}, Cap::kRound, false},
        {"move and close", {{Command::kMove, {50, 50}}, {Command::kClose}}, Cap::kRound, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeStyle s;
        s.width = 10;
        s.cap = c.cap;
        Picture ours(100, 100);
        OurStroke(ours, c.path, s);
        EXPECT_EQ(ours.At(50, 50) >> 24, c.drawn ? 255u : 0u);
        // Eight units below the point is outside a dot or square that reaches only 5, so this
        // catches ink that spreads too far.
        EXPECT_EQ(ours.At(50, 58) >> 24, 0u);
        if (c.cap == Cap::kRound) {
            Picture cairo(100, 100);
            CairoStroke(cairo, c.path, s);
            EXPECT_TRUE(Within(Compare(ours, cairo)));
        }
    }
}

TEST(Stroker, RetracedOutlinesAddTheirEdgeCoverage) {
    // A stroke that goes back over itself covers its edge pixels twice: the
    // cells add both layers' areas (as every cell rasteriser does), so the
    // edges come out darker than Cairo's sampled union. Inside, the two agree.
    StrokeStyle s;
    // Around y = 30 this width covers 28.25 to 31.75, so row 28 is three quarters covered. One
    // layer gives an alpha of about 191; two layers add up to 1.5 and stop at 255.
    s.width = 3.5;
    const Path path = Polyline({{20, 30}, {80, 30}, {20, 30.01}}, false);
    Picture ours(100, 100), cairo(100, 100);
    OurStroke(ours, path, s);
    CairoStroke(cairo, path, s);
    EXPECT_EQ(ours.At(50, 30), cairo.At(50, 30));
    EXPECT_EQ(ours.At(50, 28) >> 24, 255u);
    EXPECT_LT(cairo.At(50, 28) >> 24, 200u);
    // The darker edges need a wider limit than the 1.5 of Within.
    EXPECT_LT(Compare(ours, cairo).mean, 2.0);
}

TEST(Stroker, GentleTurnsCoverTheStrokesAreaOnce) {
    // A closed regular polygon of many sides, stroked with miter joins: the
    // stroke is the ring between two regular polygons whose inradii differ by
    // the width, so its area is exact. The inner sides of the joins meet
    // where the offset lines cross; taken through the vertex instead, the
    // inner corners would be counted twice and the sum would come out 0.4 %
    // over.
    constexpr int kSides = 64;
    constexpr double kRadius = 30, kHalf = 3;
    std::vector<Point> pts;
    for (int i = 0; i < kSides; ++i) {
        const double a = 2 * M_PI * i / kSides;
        pts.push_back({50 + kRadius * std::cos(a), 50 + kRadius * std::sin(a)});
    }
    StrokeStyle s;
    s.width = 2 * kHalf;
    Picture p(100, 100);
    OurStroke(p, Polyline(pts, true), s);
    // Adding up alpha / 255 measures the painted area in pixels, since a half-covered pixel counts
    // as a half.
    double sum = 0;
    for (std::uint32_t px : p.pixels)
        sum += (px >> 24) / 255.0;
    // The vertices lie on a circle of kRadius, but the offset lines run parallel to the sides, so
    // the distance from the centre to a side is what counts.
    const double inradius = kRadius * std::cos(M_PI / kSides);
    // A regular polygon with n sides and inradius r has the area n * tan(pi / n) * r * r. Between
    // r + h and r - h the squares differ by 4 * r * h, which gives about 1130.5 here.
    const double area = kSides * std::tan(M_PI / kSides) * 4 * inradius * kHalf;
    // The tolerance is about 0.57 of a pixel, while an excess of 0.4 % would be about 4.5.
    EXPECT_NEAR(sum, area, area * 0.0005) << sum - area;
}

TEST(Stroker, RandomPolylinesMatchCairo) {
    // The fixed seed repeats the same polylines with a given standard library. One more or one
    // fewer draw changes all that follow it.
    std::mt19937 rng(11);
    // Points may fall up to 10 units outside the picture, so strokes that cross its edges are
    // compared too.
    std::uniform_real_distribution<double> coord(-10, 110), width(0.5, 9);
    std::uniform_int_distribution<int> points(2, 9), style(0, 2);
    for (int i = 0; i < 60; ++i) {
        std::vector<Point> pts(static_cast<std::size_t>(points(rng)));
        for (Point& p : pts)
            p = {coord(rng), coord(rng)};
        const Path path = Polyline(pts, style(rng) == 0);
        StrokeStyle s;
        s.width = width(rng);
        // The casts rely on the joins, and the caps below, having the values 0 to 2.
        s.join = static_cast<Join>(style(rng));
        s.cap = static_cast<Cap>(style(rng));
        SCOPED_TRACE("polyline " + std::to_string(i));
        Picture ours(100, 100), cairo(100, 100);
        OurStroke(ours, path, s);
        CairoStroke(cairo, path, s);
        const Difference d = Compare(ours, cairo);
        EXPECT_TRUE(Within(d)) << d.mean << " " << d.share;
    }
}

// The rows [top, bottom) of a stroke built for those rows only: curves away
// from them taken as chords (undashed strokes), segments that cannot reach
// them left out.
Picture StrokeRows(const Path& path, const StrokeStyle& s, int top, int bottom, bool cut) {
    Picture p(100, 100);
    Figures figures;
    const double reach = s.width * std::max(1.5, s.miterLimit) + 2;
    // Dashed strokes keep the full focus: a chord is shorter than its curve, so it would shift
    // every dash after it.
    const Rect focus = cut && s.dashes.empty()
                           ? Rect{-reach, top - reach, 100 + reach, bottom + reach}
                           : Rect{-reach, -reach, 100 + reach, 100 + reach};
    Flattener f(figures, kTolerance, focus);
    Replay(path, f);
    Polygon polygon;
    if (cut)
        StrokeFigures(figures, s, kTolerance, polygon, top, bottom);
    else
        StrokeFigures(figures, s, kTolerance, polygon);
    polygon.Finish(top, bottom);
    CoverageRasteriser r;
    SolidSink sink(p.Target(), MakeSolidColour(0, 0, 0, 1));
    // Only the asked rows are painted in either build; the others stay clear, so the caller can
    // compare whole pictures.
    r.Fill(polygon, FillRule::kNonZero, {0, top, 100, bottom}, sink);
    return p;
}

TEST(Stroker, StrokesCutToRowsPaintTheirRowsAlike) {
    for (const Outline& o : Outlines()) {
        for (Join join : {Join::kMiter, Join::kRound}) {
            for (bool dashed : {false, true}) {
                SCOPED_TRACE(std::string(o.name) + " " + Name(join) + (dashed ? " dashed" : ""));
                StrokeStyle s;
                s.width = 5;
                s.join = join;
                s.cap = Cap::kSquare;
                if (dashed)
                    s.dashes = {9, 4};
                for (int top : {0, 23, 48}) {
                    const Picture whole = StrokeRows(o.path, s, top, top + 25, false);
                    const Picture cut = StrokeRows(o.path, s, top, top + 25, true);
                    // The match must be exact to the bit, with no tolerance as against Cairo.
                    EXPECT_TRUE(whole.pixels == cut.pixels) << top;
                }
            }
        }
    }
}

TEST(Stroker, BadWidthsDrawNothing) {
    // NaN is neither above nor at or below zero, so a plain test for w <= 0 would let it through.
    for (double w : {0.0, -3.0, double(NAN), double(INFINITY)}) {
        StrokeStyle s;
        s.width = w;
        Picture ours(20, 20);
        OurStroke(ours, Polyline({{2, 2}, {18, 18}}, false), s);
        for (std::uint32_t px : ours.pixels)
            ASSERT_EQ(px, 0u);
    }
}

TEST(Stroker, DashesFinerThanTheLimitStayBounded) {
    // A pattern far finer than the outline: the stroker stops cutting and
    // the work stays bounded.
    StrokeStyle s;
    s.width = 1;
    // A line of 1e6 units with a period of 2e-7 would ask for 5e12 dashes.
    s.dashes = {1e-7, 1e-7};
    Figures figures;
    Flattener f(figures, kTolerance, {0, 0, 100, 100});
    f.MoveTo({0, 50});
    f.LineTo({1e6, 50});
    f.Finish();
    Polygon polygon;
    StrokeFigures(figures, s, kTolerance, polygon);
    // Giving up on the dashes must still leave a stroke and not an empty polygon.
    EXPECT_FALSE(polygon.Empty());
    EXPECT_LT(polygon.Edges().size(), 64u * 1024 * 1024);
}

}  // namespace
}  // namespace svgf::raster::test
