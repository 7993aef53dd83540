// The root viewport: width by height, with the viewBox fitted into it by
// preserveAspectRatio; the kernel's extents are the part of the viewBox's
// user space that the viewport shows.
#include <gtest/gtest.h>

#include "convert/convert_fixture.h"

namespace svgf {
namespace {

using test::ConvertSvg;
using test::Doc;

#define V(field) (+(field))

struct ViewportCase {
    const char* root;
    double x0, y0, x1, y1;  // extents: lower then upper corner (kernel coordinates)
};

TEST(RootViewport, TheViewBoxIsFittedIntoWidthAndHeight) {
    const ViewportCase cases[] = {
        // The same aspect: the viewBox itself.
        {R"(width="400" height="200" viewBox="-50 30 200 100")", -50, -130, 150, -30},
        // Meet, centred: the viewport shows 100 more units on either side.
        {R"(width="400" height="100" viewBox="0 0 200 100")", -100, -100, 300, 0},
        {R"(width="400" height="100" viewBox="0 0 200 100" preserveAspectRatio="xMinYMin")", 0,
         -100, 400, 0},
        {R"(width="400" height="100" viewBox="0 0 200 100" preserveAspectRatio="xMaxYMid meet")",
         -200, -100, 200, 0},
        {R"(width="100" height="400" viewBox="0 0 100 200" preserveAspectRatio="xMidYMax")", 0,
         -200, 100, 200},
        // Slice: the viewport shows part of the viewBox.
        {R"(width="400" height="100" viewBox="0 0 200 100" preserveAspectRatio="xMinYMax slice")",
         0, -100, 200, -50},
        {R"(width="400" height="100" viewBox="0 0 200 100" preserveAspectRatio="xMidYMid slice")",
         0, -75, 200, -25},
        // Only one size of its own, or none: the viewBox is the viewport.
        {R"(width="400" viewBox="0 0 200 100")", 0, -100, 200, 0},
        {R"(width="100%" height="100%" viewBox="0 0 200 100")", 0, -100, 200, 0},
    };
    for (const ViewportCase& c : cases) {
        auto d = ConvertSvg(Doc("", c.root));
        ASSERT_EQ(d->status, kOk) << c.root;
        VkPoint lower{}, upper{};
        d->Extents(lower, upper);
        EXPECT_DOUBLE_EQ(V(lower.x), c.x0) << c.root;
        EXPECT_DOUBLE_EQ(V(lower.y), c.y0) << c.root;
        EXPECT_DOUBLE_EQ(V(upper.x), c.x1) << c.root;
        EXPECT_DOUBLE_EQ(V(upper.y), c.y1) << c.root;
    }
}

// With "none" and unequal scales the shapes are stretched in y; x keeps the
// viewBox's units, and groups carry the stretch in their placement.
TEST(RootViewport, NoneStretchesTheShapes) {
    auto d = ConvertSvg(Doc(R"x(<rect x="10" y="10" width="20" height="20"/>)x"
                            R"x(<g transform="translate(5 5)"><rect width="1" height="1"/></g>)x",
                            R"x(width="400" height="400" viewBox="0 0 200 100")x"
                            R"x( preserveAspectRatio="none")x"));
    ASSERT_EQ(d->status, kOk);
    VkPoint lower{}, upper{};
    d->Extents(lower, upper);
    EXPECT_DOUBLE_EQ(V(lower.y), -200);
    EXPECT_DOUBLE_EQ(V(upper.x), 200);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    const auto r = shapes[0]->As<RectangleObject>();
    EXPECT_DOUBLE_EQ(V(r.corner1.x), 10);
    EXPECT_DOUBLE_EQ(V(r.corner1.y), -20);
    EXPECT_DOUBLE_EQ(V(r.corner2.x), 30);
    EXPECT_DOUBLE_EQ(V(r.corner2.y), -60);
    const auto p = shapes[2]->As<GroupPlacementObject>();
    EXPECT_DOUBLE_EQ(V(p.scale.x), 1);
    EXPECT_DOUBLE_EQ(V(p.scale.y), 2);
    EXPECT_DOUBLE_EQ(V(p.translation.x), 5);
    EXPECT_DOUBLE_EQ(V(p.translation.y), -10);
}

}  // namespace
}  // namespace svgf
