/*
 * Checks the coverage rasteriser against areas worked out by hand, against Cairo's drawing of the
 * same path, and against itself with the work split differently. A path is replayed into a
 * Flattener, which turns it into Figures of straight lines; a Polygon takes those figures, is
 * finished, and a CoverageRasteriser then fills one clip box of it into a sink. Tests that need
 * control over the clip box, the focus box or the ordering spell these steps out, and the others
 * go through the fixture's OurFill. Random paths come from fixed seeds, so a failing index can be
 * run again.
 */
#include "hostlib/raster/coverage.h"

#include <gtest/gtest.h>

#include <random>

#include "hostlib/raster/raster_fixture.h"

namespace svgf::raster::test {
namespace {

std::uint8_t Alpha(const Picture& p, int x, int y) {
    return static_cast<std::uint8_t>(p.At(x, y) >> 24);
}

TEST(Coverage, ExactAreaOfEdgesInsidePixels) {
    struct Case {
        const char* name;
        Path path;
        int x, y;
        int alpha;
    };
    // Expected values are the covered share of the pixel times 255. With corner (2.5, 2.5), pixel
    // (2, 2) is covered 0.5 by 0.5, so 0.25 * 255 = 63.75, about 64. The line x + y = 8 crosses
    // pixel (3, 4) from corner to corner, giving 127.5. The last case has its left edge at x = -5:
    // that edge must still count towards column 0, or the row would start unfilled.
    const std::vector<Case> cases = {
        {"pixel-aligned square inside", Polyline({{2, 2}, {6, 2}, {6, 6}, {2, 6}}, true), 3, 3,
         255},
        {"pixel-aligned square outside", Polyline({{2, 2}, {6, 2}, {6, 6}, {2, 6}}, true), 6, 6, 0},
        {"half a pixel wide", Polyline({{2.5, 2}, {6, 2}, {6, 6}, {2.5, 6}}, true), 2, 3, 128},
        {"a quarter of a pixel", Polyline({{2.5, 2.5}, {6, 2.5}, {6, 6}, {2.5, 6}}, true), 2, 2,
         64},
        {"diagonal halves a pixel", Polyline({{0, 0}, {8, 0}, {0, 8}}, true), 3, 4, 128},
        {"beyond Cairo's coordinate range", Polyline({{-4e9, -3e9}, {5e9, 5}, {5, 6e9}}, true), 4,
         4, 255},
        {"right of the picture's left side", Polyline({{-5, 1}, {4, 1}, {4, 3}, {-5, 3}}, true), 0,
         2, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p(8, 8);
        OurFill(p, c.path, FillRule::kNonZero);
        // One level of slack, as exact halves such as 127.5 may round either way.
        EXPECT_NEAR(Alpha(p, c.x, c.y), c.alpha, 1);
    }
}

TEST(Coverage, TotalCoverageIsTheArea) {
    // A triangle's area, summed over every pixel's coverage.
    Picture p(64, 64);
    OurFill(p, Polyline({{3.3, 5.7}, {60.1, 12.9}, {20.4, 58.2}}, true), FillRule::kNonZero);
    double sum = 0;
    for (std::uint32_t px : p.pixels)
        sum += (px >> 24) / 255.0;
    // Half the cross product of two sides from the first corner: (56.8 * 52.5 - 17.1 * 7.2) / 2 =
    // 1429.44. The corners all lie inside the 64 by 64 picture, so clipping takes nothing from the
    // sum; 0.2 percent leaves about 2.9 pixels for the rounding of alphas to bytes.
    const double area = std::fabs((60.1 - 3.3) * (58.2 - 5.7) - (20.4 - 3.3) * (12.9 - 5.7)) / 2;
    EXPECT_NEAR(sum, area, area * 0.002);
}

// A five-pointed star: its centre is wound twice.
Path Star(Point c, double r) {
    std::vector<Point> pts;
    for (int i = 0; i < 5; ++i) {
        // Starts at the top, as y grows downwards, and steps 144 degrees, passing over one point
        // of the pentagon each time. Five steps make 720 degrees, hence the two windings of the
        // centre.
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polyline(pts, true);
}

// Puts both outlines in one path, so that they are filled together. Where they overlap, each
// counts, and the even-odd rule leaves the overlap empty.
Path Join(Path a, const Path& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Shape {
    const char* name;
    Path path;
};

// Outlines for a 100 by 100 picture. The star, the ring and the overlapping squares have areas
// wound more than once; the halves of the bow tie wind in opposite directions, and non-zero must
// fill both. The last two must leave the picture blank: for the one on the left, the windings of
// its two sides have to cancel before column 0.
std::vector<Shape> Shapes() {
    return {
        {"square", Polyline({{10, 10}, {90, 12}, {88, 90}, {12, 85}}, true)},
        {"star", Star({50, 50}, 45)},
        {"circle", Circle({50, 50}, 40.3)},
        {"ring of two circles", Join(Circle({50, 50}, 40), Circle({50, 50}, 20))},
        {"overlapping squares", Join(Polyline({{10, 10}, {60, 10}, {60, 60}, {10, 60}}, true),
                                     Polyline({{40, 40}, {90, 40}, {90, 90}, {40, 90}}, true))},
        {"bow tie", Polyline({{10, 10}, {90, 90}, {90, 10}, {10, 90}}, true)},
        {"open figures close", Polyline({{5, 5}, {95, 30}, {30, 95}}, false)},
        // Cairo holds coordinates in 24.8 fixed point: these stay within it.
        {"huge coordinates", Polyline({{-4e6, -3e6}, {5e6, 50}, {50, 6e6}}, true)},
        {"huge curve through the picture",
         {{Command::kMove, {-1e6, 50}},
          {Command::kCurve, {-1e6, -1e6}, {1e6, -1e6}, {1e6, 50}},
          {Command::kLine, {1e6, 2e6}},
          {Command::kClose}}},
        {"sub-pixel slivers", Join(Polyline({{10, 5}, {10.2, 5}, {60.1, 95}}, true),
                                   Polyline({{20, 50.3}, {95, 50.35}, {95, 50.4}}, true))},
        {"thin spikes", Polyline({{50, 50}, {99, 50.5}, {50, 51}, {0.5, 99}, {51, 50}}, true)},
        {"outside the picture", Polyline({{150, 10}, {190, 10}, {170, 90}}, true)},
        {"left of the picture, wound through it",
         Polyline({{-50, 10}, {-20, 10}, {-20, 90}, {-50, 90}}, true)},
    };
}

TEST(Coverage, MatchesCairoOnShapes) {
    for (const Shape& s : Shapes()) {
        for (FillRule rule : {FillRule::kNonZero, FillRule::kEvenOdd}) {
            SCOPED_TRACE(std::string(s.name) +
                         (rule == FillRule::kEvenOdd ? " even-odd" : " non-zero"));
            Picture ours(100, 100), cairo(100, 100);
            OurFill(ours, s.path, rule);
            CairoFill(cairo, s.path, rule);
            const Difference d = Compare(ours, cairo);
            EXPECT_TRUE(Within(d)) << d.mean << " " << d.share;
            EXPECT_LT(d.mean, 0.5);
        }
    }
}

// Random outlines of lines and curves, many self-intersecting, some reaching
// far outside the picture.
Path RandomPath(std::mt19937& rng) {
    // Near points overhang a 120 by 120 picture by 20 on each side, so outlines also cross its
    // borders.
    std::uniform_real_distribution<double> near(-20, 140), far(-1e5, 1e5);
    std::uniform_int_distribution<int> figures(1, 3), points(3, 12), kind(0, 9);
    Path path;
    const int nf = figures(rng);
    for (int f = 0; f < nf; ++f) {
        auto pt = [&] {
            // One point in ten is a far one. Braced lists are evaluated from left to right, which
            // fixes the order of the random draws here and in the curve below; as plain function
            // arguments they could be drawn in any order.
            return kind(rng) == 0 ? Point{far(rng), far(rng)} : Point{near(rng), near(rng)};
        };
        path.push_back({Command::kMove, pt()});
        const int n = points(rng);
        for (int i = 0; i < n; ++i) {
            if (kind(rng) < 3)
                path.push_back({Command::kCurve, pt(), pt(), pt()});
            else
                path.push_back({Command::kLine, pt()});
        }
        path.push_back({Command::kClose});
    }
    return path;
}

TEST(Coverage, MatchesCairoOnRandomPaths) {
    // One generator runs through all the paths, so path i depends on the draws before it: to get a
    // single path again, generate the earlier ones too.
    std::mt19937 rng(2027);
    for (int i = 0; i < 60; ++i) {
        const Path path = RandomPath(rng);
        for (FillRule rule : {FillRule::kNonZero, FillRule::kEvenOdd}) {
            SCOPED_TRACE("path " + std::to_string(i) +
                         (rule == FillRule::kEvenOdd ? " even-odd" : " non-zero"));
            Picture ours(120, 120), cairo(120, 120);
            OurFill(ours, path, rule);
            CairoFill(cairo, path, rule);
            const Difference d = Compare(ours, cairo);
            EXPECT_TRUE(Within(d)) << d.mean << " " << d.share;
        }
    }
}

TEST(Coverage, TheOtherRuleFailsTheComparison) {
    // The star's centre tells the rules apart: drawn by the wrong one, the
    // comparison above fails.
    Picture ours(100, 100), cairo(100, 100);
    OurFill(ours, Star({50, 50}, 45), FillRule::kEvenOdd);
    CairoFill(cairo, Star({50, 50}, 45), FillRule::kNonZero);
    EXPECT_FALSE(Within(Compare(ours, cairo)));
    // The centre has winding two, which even-odd leaves empty.
    EXPECT_EQ(Alpha(ours, 50, 50), 0);
}

// Fills a picture in strips of `rows`, each strip its own clip box; the
// polygon ordered for the picture's rows, or for any rows.
Picture InStrips(const Path& path, FillRule rule, int rows, bool forRows = true) {
    Picture p(120, 120);
    Figures figures;
    // The focus is the whole picture whatever the strip height, so curves are flattened alike in
    // each run and only the filling differs.
    Flattener f(figures, kTolerance, Whole(p));
    Replay(path, f);
    Polygon polygon;
    polygon.AddFigures(figures);
    if (forRows)
        polygon.Finish(0, p.height);
    else
        polygon.Finish();
    // One polygon and one rasteriser serve all the strips, so anything a fill left behind would
    // show in the next strip.
    CoverageRasteriser r;
    // A translucent colour, so that a row painted by two strips would come out different from a
    // row painted once.
    SolidSink sink(p.Target(), MakeSolidColour(0.2, 0.4, 0.6, 0.7));
    // The last strip is cut to the picture: strips of 33 rows end with rows 99 to 120, only 21 of
    // them.
    for (int y = 0; y < p.height; y += rows)
        r.Fill(polygon, rule, {0, y, p.width, std::min(p.height, y + rows)}, sink);
    return p;
}

TEST(Coverage, StripsPaintWhatOnePaints) {
    std::mt19937 rng(7);
    for (int i = 0; i < 20; ++i) {
        const Path path = RandomPath(rng);
        for (FillRule rule : {FillRule::kNonZero, FillRule::kEvenOdd}) {
            const Picture whole = InStrips(path, rule, 120);
            // Compared byte for byte, without tolerance: neither the way the polygon is finished
            // nor the cutting into strips may change a pixel.
            EXPECT_TRUE(InStrips(path, rule, 120, false).pixels == whole.pixels);
            for (int rows : {1, 7, 16, 33}) {
                SCOPED_TRACE("path " + std::to_string(i) + " in strips of " + std::to_string(rows));
                EXPECT_TRUE(InStrips(path, rule, rows).pixels == whole.pixels);
            }
        }
    }
}

TEST(Coverage, ClipBoxBoundsEveryPixel) {
    // Only the clip box's pixels change, however far the outline reaches.
    Picture p(40, 40);
    Figures figures;
    Flattener f(figures, kTolerance, Whole(p));
    Replay(Polyline({{-1e9, -1e9}, {1e9, -1e9}, {1e9, 1e9}, {-1e9, 1e9}}, true), f);
    Polygon polygon;
    polygon.AddFigures(figures);
    polygon.Finish();
    CoverageRasteriser r;
    SolidSink sink(p.Target(), MakeSolidColour(0, 0, 0, 1));
    // The right and bottom limits are exclusive: pixel (29, 19) is painted, (30, 19) and (29, 20)
    // are not.
    r.Fill(polygon, FillRule::kNonZero, {10, 12, 30, 20}, sink);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 10 && x < 30 && y >= 12 && y < 20;
            ASSERT_EQ(Alpha(p, x, y), inside ? 255 : 0) << x << "," << y;
        }
}

TEST(Coverage, NonFiniteOutlinesDrawNothing) {
    // The bad value comes first as the y of a line's end, then as the x of a control point. The
    // finite points that follow must not make the figures valid again.
    for (double bad : {double(NAN), double(INFINITY), -double(INFINITY)}) {
        Figures figures;
        Flattener f(figures, kTolerance, {0, 0, 10, 10});
        f.MoveTo({0, 0});
        f.LineTo({10, bad});
        f.CurveTo({bad, 1}, {2, 2}, {3, 3});
        f.LineTo({0, 10});
        f.Close();
        // Needed here, where the flattener is driven by hand; the tests that use Replay make no
        // such call.
        f.Finish();
        EXPECT_FALSE(figures.valid);
        Polygon polygon;
        polygon.AddFigures(figures);
        EXPECT_TRUE(polygon.Empty());
    }
}

TEST(Coverage, CurvesAwayFromTheBoxBecomeChords) {
    // A curve far left of the focus box costs one line however large.
    Figures figures;
    // The curve's points all have x of -500 or less, so it stays left of the box. Seen from there,
    // only the net crossings of each row count, and a chord with the same ends has the same ones.
    Flattener f(figures, kTolerance, {0, 0, 100, 100});
    f.MoveTo({-500, 0});
    f.CurveTo({-5e6, 3e6}, {-4e6, -2e6}, {-600, 100});
    f.Finish();
    ASSERT_EQ(figures.figures.size(), 1u);
    // The start point and the curve's end.
    EXPECT_EQ(figures.figures[0].count, 2u);
    // The same curve in the box is flattened finely.
    Figures near;
    Flattener g(near, kTolerance, {-1e7, -1e7, 1e7, 1e7});
    g.MoveTo({-500, 0});
    g.CurveTo({-5e6, 3e6}, {-4e6, -2e6}, {-600, 100});
    g.Finish();
    EXPECT_GT(near.figures[0].count, 100u);
}

TEST(Coverage, BlendsOverWhatIsThereAsCairoDoes) {
    struct Case {
        double r, g, b, a;
    };
    for (const Case& c :
         std::vector<Case>{{1, 0, 0, 1}, {0.2, 0.6, 1, 0.5}, {0.9, 0.9, 0.1, 0.1}}) {
        Picture ours(60, 60), cairo(60, 60);
        // Both pictures get the same backdrop from Cairo: translucent blue on the left half,
        // nothing on the right. Later differences can then come only from the circle.
        for (Picture* p : {&ours, &cairo})
            DrawWithCairo(*p, [](cairo_t* cr) {
                cairo_set_source_rgba(cr, 0.1, 0.3, 0.8, 0.6);
                cairo_rectangle(cr, 0, 0, 30, 60);
                cairo_fill(cr);
            });
        const Path circle = Circle({30, 30}, 25.5);
        OurFill(ours, circle, FillRule::kNonZero, MakeSolidColour(c.r, c.g, c.b, c.a));
        DrawWithCairo(cairo, [&](cairo_t* cr) {
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
            Replay(circle, cr);
            cairo_fill(cr);
        });
        int worst = 0;
        for (std::size_t i = 0; i < ours.pixels.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8) {
                // Compares the four bytes of a pixel one by one, since a difference of whole
                // pixels would mix the channels.
                const int u = (ours.pixels[i] >> shift) & 0xFF,
                          v = (cairo.pixels[i] >> shift) & 0xFF;
                worst = std::max(worst, std::abs(u - v));
            }
        // Inside the circle the two agree to the byte; at its edge the
        // coverage may differ by a few levels.
        EXPECT_EQ(ours.At(30, 30), cairo.At(30, 30));
        // The circle reaches left to x = 4.5, so both points are fully covered: (10, 30) over the
        // backdrop and (30, 30), the first column beyond it, over the empty half.
        EXPECT_EQ(ours.At(10, 30), cairo.At(10, 30));
        EXPECT_LE(worst, 40);
    }
}

}  // namespace
}  // namespace svgf::raster::test
