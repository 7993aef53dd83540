#include "hostlib/raster/parts.h"

#include <gtest/gtest.h>

#include "hostlib/raster/raster_fixture.h"

namespace svgf::raster::test {
namespace {

// A long zigzag of thin, sharp turns, as a huge stroked path has them.
Path Zigzag() {
    std::vector<Point> pts;
    for (int i = 0; i < 200; ++i)
        pts.push_back({4 + (i % 2) * 90.0 + i * 0.01, 3 + i * 0.47});
    return Polyline(pts, false);
}

struct Case {
    const char* name;
    Path path;
    bool stroke;
    FillRule rule;
    Join join;
};

std::vector<Case> Cases() {
    std::vector<Point> star;
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        star.push_back({50 + 45 * std::cos(a), 50 + 45 * std::sin(a)});
    }
    Path ring = Circle({50, 50}, 40);
    const Path inner = Circle({50, 50}, 20);
    ring.insert(ring.end(), inner.begin(), inner.end());
    return {
        {"star, non-zero", Polyline(star, true), false, FillRule::kNonZero, Join::kMiter},
        {"ring, even-odd", ring, false, FillRule::kEvenOdd, Join::kMiter},
        {"zigzag stroke, miter", Zigzag(), true, FillRule::kNonZero, Join::kMiter},
        {"zigzag stroke, round", Zigzag(), true, FillRule::kNonZero, Join::kRound},
        {"circle stroke", Circle({50, 50}, 30), true, FillRule::kNonZero, Join::kBevel},
    };
}

// The picture of rows [top, bottom) under the given part limits; the box
// that FillOutline reports is checked to hold every pixel set.
Picture Paint(const Case& c, int top, int bottom, const PartLimits& limits) {
    Picture p(100, 100);
    Figures figures;
    Flattener f(figures, kTolerance, {-20, -20, 120, 120});
    Replay(c.path, f);
    StrokeStyle style;
    style.width = 2.5;
    style.join = c.join;
    style.cap = Cap::kRound;
    const BuildOutline build = [&](Polygon& out, int from, int to) {
        if (c.stroke)
            StrokeFigures(figures, style, kTolerance, out, from, to);
        else
            out.AddFigures(figures);
    };
    Polygon polygon;
    CoverageRasteriser r;
    SolidSink sink(p.Target(), MakeSolidColour(0, 0, 0, 1));
    const PixelBox touched =
        FillOutline(build, c.rule, {0, 0, 100, 100}, top, bottom, polygon, r, sink, limits);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (p.At(x, y) != 0) {
                EXPECT_TRUE(x >= touched.x0 && x < touched.x1 && y >= touched.y0 && y < touched.y1)
                    << x << "," << y;
            }
        }
    }
    return p;
}

TEST(Parts, OutlinesFilledInPartsPaintWhatWholeOnesPaint) {
    // Parts of a few edges, and rows filled a few at a time (several passes
    // over the outline): the cells add up exactly, so the pixels are those of
    // the outline filled whole, rows cut or not.
    struct Limits {
        const char* name;
        PartLimits limits;
    };
    const std::vector<Limits> limits = {
        {"7 edges a part", {7, 1 << 20}},
        {"one edge a part", {1, 1 << 20}},
        {"13 rows a pass", {50, 13 * 102}},
        {"one row a pass", {3, 1}},
    };
    for (const Case& c : Cases()) {
        for (const auto& [top, bottom] : {std::pair{0, 100}, std::pair{17, 61}}) {
            const Picture whole = Paint(c, top, bottom, {});
            std::size_t set = 0;
            for (std::uint32_t px : whole.pixels)
                set += px != 0;
            EXPECT_GT(set, 200u) << c.name;
            for (const Limits& l : limits) {
                SCOPED_TRACE(std::string(c.name) + ", " + l.name + ", rows " + std::to_string(top) +
                             "-" + std::to_string(bottom));
                EXPECT_TRUE(Paint(c, top, bottom, l.limits).pixels == whole.pixels);
            }
        }
    }
}

TEST(Parts, APolygonHoldsNoMoreThanItsPart) {
    // The stroke of 200 sharp turns makes thousands of edges; handed on in
    // parts, the polygon never holds more than one part at a time.
    Figures figures;
    Flattener f(figures, kTolerance, {-20, -20, 120, 120});
    Replay(Zigzag(), f);
    StrokeStyle style;
    style.width = 2.5;
    style.join = Join::kRound;
    std::size_t parts = 0, most = 0;
    Polygon polygon;
    polygon.SpillAt(64, [&] {
        ++parts;
        most = std::max(most, polygon.Edges().size());
        polygon.Clear();
    });
    StrokeFigures(figures, style, kTolerance, polygon);
    EXPECT_GT(parts, 10u);
    EXPECT_EQ(most, 64u);
    EXPECT_LE(polygon.Edges().size(), 64u);
}

}  // namespace
}  // namespace svgf::raster::test
