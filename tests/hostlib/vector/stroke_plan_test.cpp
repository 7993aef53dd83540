// Stroke planning: how many dashes a stroke makes and where dashing stops,
// and which segments of a long outline a band keeps.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <vector>

#include "hostlib/vector/stroke_plan.h"
#include "hostlib/vector/vk_limits.h"

using svgf::vk::Affine;
using svgf::vk::Box;
using svgf::vk::Pt;

namespace {

TEST(StrokePlan, LengthOfFiguresUnderTheirMap) {
    const Affine twice = Affine::Scaling(2, 2);
    svgf::vk::LengthSink sink{twice};
    sink.Move({0, 0});
    sink.Line({3, 4});                   // 10 pixels
    sink.Curve({3, 5}, {3, 6}, {3, 7});  // control polygon 6
    sink.Close();                        // back to (0, 0): 2 * hypot(3, 7)
    EXPECT_NEAR(sink.length, 16 + 2 * std::hypot(3.0, 7.0), 1e-9);
}

TEST(StrokePlan, DashesStopAtTheLimit) {
    const std::vector<double> pattern = {5, 5};
    // One dash and one gap for each period begun.
    EXPECT_EQ(svgf::vk::DashCount(0, pattern), 0);
    EXPECT_EQ(svgf::vk::DashCount(1, pattern), 2);
    EXPECT_EQ(svgf::vk::DashCount(10, pattern), 2);
    EXPECT_EQ(svgf::vk::DashCount(10.5, pattern), 4);
    EXPECT_EQ(svgf::vk::DashCount(HUGE_VAL, pattern), HUGE_VAL);
    EXPECT_EQ(svgf::vk::DashCount(NAN, pattern), HUGE_VAL);
    EXPECT_EQ(svgf::vk::DashCount(100, {}), 0);

    const double atLimit = svgf::vk::kMaxStrokeDashes / 2 * 10;
    EXPECT_TRUE(svgf::vk::KeepsDashes(atLimit, pattern));
    EXPECT_FALSE(svgf::vk::KeepsDashes(atLimit + 1, pattern));
    // The line of a 200-byte file: 4 million pixels of 5-pixel dashes.
    EXPECT_FALSE(svgf::vk::KeepsDashes(4e6, pattern));
}

// The path Cairo was given, as (op, x, y) for each point.
struct Op {
    int type;
    double x, y;
    bool operator==(const Op&) const = default;
};
std::vector<Op> PathOf(cairo_t* cr) {
    std::vector<Op> ops;
    cairo_path_t* path = cairo_copy_path(cr);
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        const int last = d->header.length - 1;
        ops.push_back(
            {d->header.type, last > 0 ? d[last].point.x : 0, last > 0 ? d[last].point.y : 0});
    }
    cairo_path_destroy(path);
    return ops;
}

// Walks the figures of `walk` through a culling sink keeping rows 10 to 20.
template <class Walk>
std::vector<Op> Culled(Walk&& walk, std::size_t& kept) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    Box keep;
    keep.Add(Pt{0, 10});
    keep.Add(Pt{100, 20});
    const Affine identity;
    svgf::vk::ClosedFigures closed;
    walk(closed);
    svgf::vk::CullingSink sink(identity, cr, keep, closed.closed);
    walk(sink);
    kept = sink.Kept();
    std::vector<Op> ops = PathOf(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ops;
}

TEST(StrokePlan, BandKeepsOnlySegmentsThatReachIt) {
    std::size_t kept = 0;
    // Down through the band, far below it and back up: the middle two
    // segments miss it, so the figure goes on as a new one.
    const std::vector<Op> open = Culled(
        [](auto& sink) {
            sink.Move({5, 0});
            sink.Line({4, 15});
            sink.Line({5, 40});
            sink.Line({6, 50});
            sink.Line({6, 30});
            sink.Line({6, 12});
            // Wholly outside: nothing is left of it.
            sink.Move({50, 60});
            sink.Line({60, 70});
        },
        kept);
    EXPECT_EQ(kept, 3u);
    const std::vector<Op> wantOpen = {
        {CAIRO_PATH_MOVE_TO, 5, 0},  {CAIRO_PATH_LINE_TO, 4, 15}, {CAIRO_PATH_LINE_TO, 5, 40},
        {CAIRO_PATH_MOVE_TO, 6, 30}, {CAIRO_PATH_LINE_TO, 6, 12},
    };
    EXPECT_EQ(open, wantOpen);

    // Closed figures are passed on whole, even far outside: cutting one
    // would put two caps in place of the join at its start. A segment after
    // a close starts an open figure at the start point, which is cut again.
    const std::vector<Op> closed = Culled(
        [](auto& sink) {
            sink.Move({50, 60});
            sink.Line({60, 70});
            sink.Line({40, 70});
            sink.Close();
            sink.Line({50, 15});
            sink.Line({50, 90});
            sink.Line({51, 95});
        },
        kept);
    EXPECT_EQ(kept, 5u);
    const std::vector<Op> wantClosed = {
        {CAIRO_PATH_MOVE_TO, 50, 60},  {CAIRO_PATH_LINE_TO, 60, 70}, {CAIRO_PATH_LINE_TO, 40, 70},
        {CAIRO_PATH_CLOSE_PATH, 0, 0}, {CAIRO_PATH_MOVE_TO, 50, 60}, {CAIRO_PATH_LINE_TO, 50, 15},
        {CAIRO_PATH_LINE_TO, 50, 90},
    };
    EXPECT_EQ(closed, wantClosed);
}

}  // namespace
