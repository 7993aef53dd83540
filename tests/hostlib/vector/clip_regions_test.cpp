// Clip regions that intersect: a region within another, an outline that
// takes part only within a region, what the kernel refuses, what it reports
// back, and that bands paint what one band paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/vector_clips.h"
#include "hostlib/vector/drawing.h"
#include "hostlib/vector/painter.h"
#include "tests/hostlib/vector/band_fixture.h"
#include "tests/hostlib/vector/vk_fixture.h"

using namespace vktest;

namespace {

constexpr int kW = 64, kH = 64;

// Builds regions as the conversion does: a mode-5 write, one outline and a
// mode-2 write per shape; the number of the region made.
class Regions {
  public:
    explicit Regions(VectorHandle* h) : h_(h) { SetUnitView(h, kW, kH); }

    void Start() { Mode(5); }
    // An outline of the rectangle x0..x1, y0..y1 (y down) joined to the
    // active region.
    ObjectHeader Rectangle(double x0, double y0, double x1, double y1) {
        auto r = Rect(x0, -y0, x1, -y1, kBlack);
        r.header.flags = kFlagClip;
        ObjectHeader ref{};
        EXPECT_EQ(vkAddObject(h_, 0, kObjRectangle, &r, &ref), 1);
        Mode(2);
        return ref;
    }
    ObjectHeader Disc(double cx, double cy, double radius) {
        auto c = Record<CircleObject>(kObjCircle);
        c.centre = Pt(cx, -cy);
        c.radius = radius;
        c.header.flags = kFlagClip;
        ObjectHeader ref{};
        EXPECT_EQ(vkAddObject(h_, 0, kObjCircle, &c, &ref), 1);
        Mode(2);
        return ref;
    }
    std::int32_t Active() {
        ClipStateRecord clip{};
        EXPECT_EQ(vkGetClipState(h_, &clip), 1);
        return clip.region;
    }
    void Activate(std::int32_t region) {
        ClipStateRecord clip{};
        EXPECT_EQ(vkGetClipState(h_, &clip), 1);
        clip.mode = 3;
        clip.region = region;
        vkSetClipState(h_, &clip);
    }
    void Fill() {
        auto r = Rect(0, 0, kW, -kH, kRed);
        ObjectHeader ref{};
        EXPECT_EQ(vkAddObject(h_, 0, kObjRectangle, &r, &ref), 1);
    }

  private:
    void Mode(std::int32_t m) {
        ClipStateRecord clip{};
        EXPECT_EQ(vkGetClipState(h_, &clip), 1);
        clip.mode = m;
        vkSetClipState(h_, &clip);
    }
    VectorHandle* h_;
};

struct Scene {
    Handle h;
    Canvas canvas{kW, kH};
    void Paint() { ASSERT_EQ(vkPaint(canvas.dc, h, 1), 1); }
    std::uint32_t At(int x, int y) const { return canvas.At(x, y); }
};

bool Red(std::uint32_t pixel) {
    return pixel == kRedPixel;
}

}  // namespace

// A region within another paints only where both reach; an outline within
// a region takes part only inside it, while the other outlines of its
// region take part everywhere; a region of several outlines within one of
// several outlines multiplies the two.
TEST(ClipRegions, IntersectAsTheyNest) {
    struct Case {
        const char* what;
        int x, y;
        bool red;
    };
    Scene s;
    Regions r(s.h);
    // The left half, and the top half within it: the top left quarter.
    r.Start();
    r.Rectangle(0, 0, 32, 64);
    const std::int32_t left = r.Active();
    r.Start();
    r.Rectangle(0, 0, 64, 32);
    ASSERT_EQ(vkIntersectClip(s.h, left), 1);
    r.Fill();
    // Further objects of another region: a disc taking part only within the
    // right half, and a square elsewhere, both in the bottom half.
    r.Start();
    r.Rectangle(48, 32, 64, 64);
    const std::int32_t right = r.Active();
    r.Start();
    const ObjectHeader disc = r.Disc(40, 48, 12);
    ASSERT_EQ(vkClipOutlineWithin(s.h, &disc, right), 1);
    r.Rectangle(2, 56, 10, 62);
    r.Fill();
    s.Paint();
    const Case cases[] = {
        {"top left quarter", 16, 16, true},
        {"top right", 48, 16, false},
        {"bottom left, no outline", 16, 45, false},
        {"disc inside the right half", 50, 48, true},
        {"disc outside the right half", 33, 48, false},
        {"square outline", 6, 59, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Red(s.At(c.x, c.y)), c.red) << c.what;
    }
}

// What the kernel refuses: no active region, a region not older than the
// active one or unknown, an active region already within one; an outline
// that is no clip outline, or a region not complete before it.
TEST(ClipRegions, RefusesWhatCannotNest) {
    Handle h;
    Regions r(h);
    EXPECT_NE(vkIntersectClip(h, 1), 1) << "no region at all";
    r.Start();
    const ObjectHeader first = r.Rectangle(0, 0, 10, 10);
    const std::int32_t a = r.Active();
    EXPECT_NE(vkIntersectClip(h, a), 1) << "itself";
    EXPECT_NE(vkIntersectClip(h, a + 5), 1) << "unknown";
    r.Start();
    r.Rectangle(0, 0, 20, 20);
    ASSERT_EQ(vkIntersectClip(h, a), 1);
    EXPECT_NE(vkIntersectClip(h, a), 1) << "within one already";
    const std::int32_t b = r.Active();

    auto plain = Rect(0, 0, 5, -5, kRed);
    ObjectHeader drawn{};
    ASSERT_EQ(vkAddObject(h, 0, kObjRectangle, &plain, &drawn), 1);
    EXPECT_NE(vkClipOutlineWithin(h, &drawn, a), 1) << "no clip outline";
    EXPECT_NE(vkClipOutlineWithin(h, &first, a), 1) << "the region's own outline";
    EXPECT_NE(vkClipOutlineWithin(h, &first, b + 1), 1) << "unknown region";
    ObjectHeader unknown{};
    unknown.id = 999;
    EXPECT_NE(vkClipOutlineWithin(h, &unknown, a), 1);
    std::int32_t region = -1;
    EXPECT_NE(vkObjectClipRegion(h, &unknown, &region), 1);
    std::int32_t within = 0, count = 0;
    EXPECT_NE(vkGetClipRegion(h, b + 7, &within, nullptr, nullptr, 0, &count), 1);
    EXPECT_NE(vkGetClipRegion(h, b, &within, nullptr, nullptr, -1, &count), 1);
}

// The regions as a writer reads them back: which clips an object, the
// region it lies within, its outlines and the region each takes part within.
TEST(ClipRegions, ReadBack) {
    Handle h;
    Regions r(h);
    r.Start();
    r.Rectangle(0, 0, 10, 10);
    const std::int32_t a = r.Active();
    r.Start();
    const ObjectHeader one = r.Rectangle(0, 0, 20, 20);
    const ObjectHeader two = r.Disc(5, 5, 3);
    ASSERT_EQ(vkClipOutlineWithin(h, &two, a), 1);
    ASSERT_EQ(vkIntersectClip(h, a), 1);
    auto rect = Rect(0, 0, 5, -5, kRed);
    ObjectHeader drawn{};
    ASSERT_EQ(vkAddObject(h, 0, kObjRectangle, &rect, &drawn), 1);
    std::int32_t region = 0;
    ASSERT_EQ(vkObjectClipRegion(h, &drawn, &region), 1);
    std::int32_t within = 0, count = 0;
    std::vector<std::int32_t> outlines(4), outlineWithin(4);
    ASSERT_EQ(vkGetClipRegion(h, region, &within, outlines.data(), outlineWithin.data(), 4, &count),
              1);
    EXPECT_EQ(within, a);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(outlines[0], one.id);
    EXPECT_EQ(outlines[1], two.id);
    EXPECT_EQ(outlineWithin[0], 0);
    EXPECT_EQ(outlineWithin[1], a);
    ASSERT_EQ(vkObjectClipRegion(h, &one, &region), 1);
    EXPECT_EQ(region, 0) << "outlines are not clipped";
}

// Plain clips, masks of several outlines, outlines within regions and
// regions within regions: every band count paints one band's pixels.
TEST(ClipRegions, BandsPaintWhatOneBandPaints) {
    auto build = [](VectorHandle* h) {
        Regions r(h);
        r.Start();
        r.Disc(32, 32, 27);
        const std::int32_t disc = r.Active();
        r.Start();
        r.Rectangle(0, 3, 64, 20);
        r.Rectangle(0, 30, 64, 41);
        const std::int32_t bands = r.Active();
        r.Start();
        r.Rectangle(5, 0, 50, 64);
        ASSERT_EQ(vkIntersectClip(h, bands), 1);
        const std::int32_t inner = r.Active();
        r.Start();
        const ObjectHeader ring = r.Disc(30, 30, 22);
        ASSERT_EQ(vkClipOutlineWithin(h, &ring, inner), 1);
        r.Rectangle(40, 44, 60, 62);
        ASSERT_EQ(vkIntersectClip(h, disc), 1);
        r.Fill();
        r.Activate(inner);
        auto stripe = Rect(0, -50, 64, -56, kBlue);
        ObjectHeader ref{};
        ASSERT_EQ(vkAddObject(h, 0, kObjRectangle, &stripe, &ref), 1);
    };
    Handle one, many;
    build(one);
    build(many);
    const BandComparison bands = CompareBands(one, many, kW, kH);
    EXPECT_EQ(bands.differ, 0);
    EXPECT_GT(bands.painted, 500);
}
