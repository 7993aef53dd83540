// The paint store: full paint records beside objects and the paint groups,
// set and read through the kernel's extension operations, and how the
// painter draws them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "host/vector_paint.h"
#include "hostlib/vector/drawing.h"
#include "hostlib/vector/painter.h"
#include "tests/hostlib/vector/band_fixture.h"
#include "tests/hostlib/vector/vk_fixture.h"

using namespace vktest;

namespace {

// Sets paint records on rectangles and reads them back, then paints them and samples the pixels.
// AddRect makes an object whose returned header is the key for setting and reading its paint;
// PaintGroup makes a group whose id goes into a record's group field, so a group has to exist
// before a paint or a child group names it. SolidPaint supplies an acceptable record that the
// cases then alter in a field or two. The painting tests call SetUnitView first, so that canvas
// coordinates match those passed to AddRect.
constexpr int kW = 64, kH = 64;

// The zeroed record leaves no dashes, no stops and group 0, which means no group. The miter limit
// has to be set even without a stroke, because a record with a limit below 1 is refused.
VkObjectPaint SolidPaint(std::uint32_t fill, float alpha) {
    VkObjectPaint p{};
    p.size = sizeof p;
    p.fill.kind = kVkPaintColour;
    p.fill.colour = fill;
    p.fill.alpha = alpha;
    p.stroke.kind = kVkPaintNone;
    p.stroke.alpha = 1;
    p.miterLimit = 4;
    return p;
}

// Takes y downwards, as on the canvas, and negates it for drawing units. The two y values swap
// places to keep the lower one first: 20 to 60 becomes -60 to -20. The rectangle's own red gives
// way to the fill of a paint record once one is set, as the blue member of AGroupIsOneLayer shows.
ObjectHeader AddRect(VectorHandle* h, double x0, double y0, double x1, double y1) {
    auto r = Rect(x0, -y1, x1, -y0, kRed);
    ObjectHeader ref{};
    EXPECT_EQ(vkAddObject(h, 0, kObjRectangle, &r, &ref), 1);
    return ref;
}

// Parent 0 puts the group at the top level. The check does not stop the test, since a fatal
// assertion cannot be used in a function that returns a value; after a failure the caller gets
// whatever id then holds, 0 if it was not written.
std::uint32_t PaintGroup(VectorHandle* h, float opacity, std::uint32_t parent = 0) {
    VkGroupPaint g{sizeof(VkGroupPaint), opacity, parent};
    std::uint32_t id = 0;
    EXPECT_EQ(vkAddPaintGroup(h, &g, &id), 1);
    return id;
}

// Canvas pixels are 0x00RRGGBB, so shift 16 is red, 8 green and 0 blue. Colours in paint records
// run the other way, with red in the lowest byte.
int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

}  // namespace

TEST(PaintStore, KeepsACopyAndReadsItBack) {
    Handle h;
    const ObjectHeader ref = AddRect(h, 0, 0, 10, 10);
    VkObjectPaint none{};
    EXPECT_EQ(vkGetObjectPaint(h, &ref, &none), 0) << "no entry until one is set";

    std::vector<double> dashes = {3, 1.5};
    std::vector<VkGradientStop> stops = {{0, kRed, 1}, {1, kBlue, 0.5f}};
    VkObjectPaint p = SolidPaint(kRed, 0.25f);
    p.stroke.kind = kVkPaintLinear;
    p.stroke.alpha = 1;
    p.stroke.geometry[2] = 1;
    p.stroke.matrix[0] = p.stroke.matrix[3] = 1;
    p.stroke.stopCount = 2;
    p.stroke.stops = stops.data();
    p.strokeWidth = 0.2;
    p.dashCount = 2;
    p.dashes = dashes.data();
    p.group = PaintGroup(h, 0.5f);
    ASSERT_EQ(vkSetObjectPaint(h, &ref, &p), 1);
    dashes[0] = stops[0].offset = 99;  // the kernel holds its own copies

    VkObjectPaint out{};
    ASSERT_EQ(vkGetObjectPaint(h, &ref, &out), 1);
    EXPECT_EQ(out.fill.alpha, 0.25f);
    EXPECT_EQ(out.strokeWidth, 0.2);
    ASSERT_EQ(out.dashCount, 2);
    EXPECT_EQ(out.dashes[0], 3);
    ASSERT_EQ(out.stroke.stopCount, 2);
    EXPECT_EQ(out.stroke.stops[0].offset, 0);
    EXPECT_EQ(out.stroke.stops[1].alpha, 0.5f);
    EXPECT_EQ(out.group, p.group);
    VkGroupPaint g{};
    ASSERT_EQ(vkGetPaintGroup(h, p.group, &g), 1);
    EXPECT_EQ(g.opacity, 0.5f);
    // One group was added, so the next id belongs to none.
    EXPECT_NE(vkGetPaintGroup(h, p.group + 1, &g), 1);
}

// Every field comes back as it was set, whether the store keeps the paint
// packed (plain colours) or whole (gradients, a colour with geometry), and a
// paint set again replaces the one before without a trace of it.
TEST(PaintStore, ReadsBackEveryFieldAndReplacesWhole) {
    Handle h;
    const ObjectHeader ref = AddRect(h, 0, 0, 10, 10);
    // Static, because the cases are lambdas without captures, which convert to plain function
    // pointers and cannot reach automatic variables.
    static const double dashes[] = {4, 2, 1, 0.5};
    static const VkGradientStop stops[] = {{0, kRed, 1}, {0.25, kBlue, 0.5f}, {1, kRed, 0}};
    struct Case {
        const char* what;
        void (*change)(VkObjectPaint&);
    };
    const std::uint32_t group = PaintGroup(h, 0.75f);
    // Carries the group's id into the captureless lambdas. It is assigned apart from its
    // definition because a static initialiser runs once per process, while the handle and its
    // group are new on each run.
    static std::uint32_t groupId = 0;
    groupId = group;
    const Case cases[] = {
        {"plain colours", [](VkObjectPaint&) {}},
        {"every scalar",
         [](VkObjectPaint& p) {
             p.stroke.kind = kVkPaintColour, p.stroke.colour = 0x123456, p.stroke.alpha = 0.5f;
             p.strokeWidth = 2.5, p.miterLimit = 7, p.dashOffset = -1.25;
             p.cap = kVkCapSquare, p.join = kVkJoinBevel, p.evenOdd = 1, p.group = groupId;
         }},
        {"dashes", [](VkObjectPaint& p) { p.dashCount = 4, p.dashes = dashes; }},
        {"a colour with a spread and geometry",
         [](VkObjectPaint& p) {
             // Negative zero equals 0 under == but has another bit pattern, so a store that tested
             // this field by value and dropped it as empty would fail the byte comparison below.
             p.fill.spread = kVkSpreadRepeat, p.fill.geometry[5] = -0.0, p.fill.matrix[4] = 3;
         }},
        {"a radial gradient stroke",
         [](VkObjectPaint& p) {
             p.stroke.kind = kVkPaintRadial, p.stroke.alpha = 1, p.stroke.spread = kVkSpreadReflect;
             p.stroke.geometry[0] = p.stroke.geometry[1] = 5, p.stroke.geometry[2] = 4;
             p.stroke.matrix[0] = p.stroke.matrix[3] = 2, p.stroke.stopCount = 3;
             p.stroke.stops = stops, p.strokeWidth = 1;
         }},
        {"a hatch", [](VkObjectPaint& p) { p.fill.kind = kVkPaintHatch; }},
        {"plain again", [](VkObjectPaint&) {}},
    };
    // All cases set the paint of the same object in turn, so the order matters: the last one,
    // plain again, follows a gradient stroke and a hatch and would show anything they left behind.
    for (const Case& c : cases) {
        VkObjectPaint p = SolidPaint(0xABCDEF, 0.625f);
        c.change(p);
        ASSERT_EQ(vkSetObjectPaint(h, &ref, &p), 1) << c.what;
        VkObjectPaint out{};
        ASSERT_EQ(vkGetObjectPaint(h, &ref, &out), 1) << c.what;
        // The pointers are the store's own: compared by what they point to.
        ASSERT_EQ(out.dashCount, p.dashCount) << c.what;
        EXPECT_EQ(out.dashes == nullptr, p.dashCount == 0) << c.what;
        for (int i = 0; i < p.dashCount; ++i) {
            EXPECT_EQ(out.dashes[i], p.dashes[i]) << c.what;
        }
        // The pairs hold pointers into p and out, so the clearing at the end of the loop body
        // changes the records themselves.
        for (const auto& [given, kept] :
             {std::pair{&p.fill, &out.fill}, {&p.stroke, &out.stroke}}) {
            const bool gradient = given->kind == kVkPaintLinear || given->kind == kVkPaintRadial;
            // A fill or stroke that is no gradient must read back without stops.
            ASSERT_EQ(kept->stopCount, gradient ? given->stopCount : 0) << c.what;
            EXPECT_EQ(kept->stops == nullptr, kept->stopCount == 0) << c.what;
            for (int i = 0; i < kept->stopCount; ++i) {
                EXPECT_EQ(kept->stops[i].offset, given->stops[i].offset) << c.what;
                EXPECT_EQ(kept->stops[i].colour, given->stops[i].colour) << c.what;
            }
            // Both sides are cleared because the addresses differ by design and would break the
            // byte comparison; the counts have been checked by now.
            kept->stops = given->stops = nullptr;
            kept->stopCount = given->stopCount = 0;
        }
        out.dashes = p.dashes = nullptr;
        // Covers the remaining fields at once, including size: out went in zeroed, so the read has
        // to fill that in too.
        EXPECT_EQ(std::memcmp(&out, &p, sizeof p), 0) << c.what;
    }
}

TEST(PaintStore, RefusesRecordsItCannotDraw) {
    Handle h;
    const ObjectHeader ref = AddRect(h, 0, 0, 10, 10);
    const double odd[] = {1, 2, 3};
    const double negative[] = {1, -2};
    const VkGradientStop backwards[] = {{0.6, 0, 1}, {0.4, 0, 1}};
    struct Case {
        const char* what;
        void (*change)(VkObjectPaint&);
    };
    static const double* oddDashes = odd;
    static const double* negativeDashes = negative;
    static const VkGradientStop* backwardStops = backwards;
    const Case cases[] = {
        {"size", [](VkObjectPaint& p) { p.size = 12; }},
        {"odd dash count", [](VkObjectPaint& p) { p.dashCount = 3, p.dashes = oddDashes; }},
        {"negative dash", [](VkObjectPaint& p) { p.dashCount = 2, p.dashes = negativeDashes; }},
        {"missing dashes", [](VkObjectPaint& p) { p.dashCount = 2; }},
        {"negative width", [](VkObjectPaint& p) { p.strokeWidth = -1; }},
        {"width not finite", [](VkObjectPaint& p) { p.strokeWidth = NAN; }},
        {"miter limit below 1", [](VkObjectPaint& p) { p.miterLimit = 0.5; }},
        {"cap", [](VkObjectPaint& p) { p.cap = 7; }},
        {"alpha", [](VkObjectPaint& p) { p.fill.alpha = 2; }},
        {"kind", [](VkObjectPaint& p) { p.fill.kind = 9; }},
        {"unknown group", [](VkObjectPaint& p) { p.group = 5; }},
        {"stops out of order",
         [](VkObjectPaint& p) {
             p.fill.kind = kVkPaintLinear, p.fill.stopCount = 2, p.fill.stops = backwardStops;
         }},
    };
    for (const Case& c : cases) {
        // Starts from an acceptable record each time, so a refusal comes from the case's change
        // alone.
        VkObjectPaint p = SolidPaint(kRed, 1);
        c.change(p);
        EXPECT_NE(vkSetObjectPaint(h, &ref, &p), 1) << c.what;
    }
    VkObjectPaint out{};
    // 0 is the answer for an object without an entry, as before any paint was set.
    EXPECT_EQ(vkGetObjectPaint(h, &ref, &out), 0) << "nothing refused was kept";
    ObjectHeader unknown{};
    unknown.id = 77;
    VkObjectPaint p = SolidPaint(kRed, 1);
    EXPECT_NE(vkSetObjectPaint(h, &unknown, &p), 1);
}

TEST(PaintStore, GroupsNestBoundedAndOnlyInsideExistingOnes) {
    Handle h;
    // No group exists yet, so parent 3 is unknown.
    VkGroupPaint orphan{sizeof(VkGroupPaint), 0.5f, 3};
    std::uint32_t id = 0;
    EXPECT_NE(vkAddPaintGroup(h, &orphan, &id), 1);
    std::uint32_t parent = 0;
    // The first round passes parent 0 and makes level 1; each later one nests in the group just
    // made, so parent ends as the group at level 64, the deepest allowed.
    for (int depth = 1; depth <= 64; ++depth)
        parent = PaintGroup(h, 0.9f, parent);
    VkGroupPaint deeper{sizeof(VkGroupPaint), 0.9f, parent};
    EXPECT_EQ(vkAddPaintGroup(h, &deeper, &id), -1) << "65 levels deep";
}

// Overlapping members of a group at opacity 0.5 make one layer: where they
// overlap the picture shows the upper one at half strength over white, not
// the two blended over each other.
TEST(PaintStore, AGroupIsOneLayer) {
    Handle h;
    SetUnitView(h, kW, kH);
    const std::uint32_t group = PaintGroup(h, 0.5f);
    const ObjectHeader a = AddRect(h, 4, 4, 40, 40);
    const ObjectHeader b = AddRect(h, 20, 20, 60, 60);
    VkObjectPaint red = SolidPaint(kRed, 1), blue = SolidPaint(kBlue, 1);
    red.group = blue.group = group;
    ASSERT_EQ(vkSetObjectPaint(h, &a, &red), 1);
    ASSERT_EQ(vkSetObjectPaint(h, &b, &blue), 1);
    Canvas c(kW, kH);
    ASSERT_EQ(vkPaint(c.dc, h, 0), 1);
    // Pixel (30, 30) lies in both rectangles, (10, 10) in the red one alone.
    const std::uint32_t overlap = c.At(30, 30), redOnly = c.At(10, 10);
    EXPECT_NEAR(Channel(overlap, 16), 127, 2) << std::hex << overlap;  // red: white's half
    // This channel tells the two results apart. One layer holds pure blue here, and half of it
    // over white gives blue 255. Blending each member by itself would leave 127 after the red one
    // and then 0.5 * 255 + 0.5 * 127 = 191. Red comes to about 127 either way.
    EXPECT_NEAR(Channel(overlap, 0), 255, 2);
    EXPECT_NEAR(Channel(redOnly, 16), 255, 2);
    EXPECT_NEAR(Channel(redOnly, 0), 127, 2);
}

// A paint with alpha, a dashed hairline and a nested group layer: every
// band count paints the same pixels as one band.
TEST(PaintStore, BandsPaintWhatOneBandPaints) {
    auto build = [](VectorHandle* h) {
        SetUnitView(h, kW, kH);
        const std::uint32_t outer = PaintGroup(h, 0.7f);
        const std::uint32_t inner = PaintGroup(h, 0.5f, outer);
        static const double dashes[] = {3, 1.25};
        for (int i = 0; i < 10; ++i) {
            // The rectangles shrink as they move down and right but never become empty: i = 0
            // covers 18 by 13 pixels, i = 9 covers 9 by 4 and ends at (56, 59), inside the canvas.
            const ObjectHeader ref = AddRect(h, 2 + i * 5, 1 + i * 6, 20 + i * 4, 14 + i * 5);
            VkObjectPaint p = SolidPaint(0x102030u * i, 0.3f + i * 0.05f);
            p.stroke.kind = kVkPaintColour;
            p.stroke.alpha = 0.8f;
            // Widths run from 0 through 0.35, less than a pixel and dashed at i = 1, up to 3.15.
            p.strokeWidth = 0.35 * i;
            p.join = i % 3;
            p.cap = i % 3;
            p.dashCount = i % 2 ? 2 : 0;
            p.dashes = i % 2 ? dashes : nullptr;
            p.dashOffset = i;
            // Objects 0 to 2 have no group, 3 to 6 lie in outer and 7 to 9 in inner, whose layer
            // ends up at 0.5 * 0.7 = 0.35 of full strength.
            p.group = i < 3 ? 0 : (i < 7 ? outer : inner);
            EXPECT_EQ(vkSetObjectPaint(h, &ref, &p), 1);
        }
    };
    Handle one, many;
    build(one);
    build(many);
    const BandComparison bands = CompareBands(one, many, kW, kH);
    EXPECT_EQ(bands.differ, 0);
    // Two blank pictures would also agree, so something must have been painted.
    EXPECT_GT(bands.painted, 500);
}

// A gradient of many stops (more than are handed to Cairo whole) paints as
// the gradient they make, and objects with the same stops share one copy.
TEST(PaintStore, LongStopListsPaintTheirGradientAndAreShared) {
    constexpr int kStops = 5000;
    std::vector<VkGradientStop> many(kStops);
    for (int i = 0; i < kStops; ++i) {
        // Red to blue, evenly: the colour at offset t is t of the way.
        const double t = static_cast<double>(i) / (kStops - 1);
        // The first stop is pure red and the last pure blue; in between, i = 2500 has t of about
        // 0.5001 and gives red 127, blue 128.
        const auto red = static_cast<std::uint32_t>(std::lround(255 * (1 - t)));
        const auto blue = static_cast<std::uint32_t>(std::lround(255 * t));
        many[static_cast<std::size_t>(i)] = {t, red | (blue << 16), 1};
    }
    const std::vector<VkGradientStop> two = {{0, kRed, 1}, {1, kBlue, 1}};
    Handle h;
    SetUnitView(h, kW, kH);
    // The record points into the vector passed in, which must therefore live until the paint has
    // been set.
    auto paint = [](const std::vector<VkGradientStop>& stops) {
        VkObjectPaint p = SolidPaint(kRed, 1);
        p.fill.kind = kVkPaintLinear;
        p.fill.geometry[2] = 64;  // x from 0 to 64
        p.fill.matrix[0] = 1;
        p.fill.matrix[3] = -1;
        p.fill.stopCount = static_cast<std::int32_t>(stops.size());
        p.fill.stops = stops.data();
        return p;
    };
    const ObjectHeader a = AddRect(h, 0, 0, 64, 20);
    const ObjectHeader b = AddRect(h, 0, 40, 64, 60);
    // The third rectangle repeats the long stop list to test sharing; its rows 22 to 38 keep clear
    // of the rows sampled below.
    const ObjectHeader c = AddRect(h, 0, 22, 64, 38);
    const VkObjectPaint pa = paint(many), pb = paint(two), pc = paint(many);
    ASSERT_EQ(vkSetObjectPaint(h, &a, &pa), 1);
    ASSERT_EQ(vkSetObjectPaint(h, &b, &pb), 1);
    ASSERT_EQ(vkSetObjectPaint(h, &c, &pc), 1);
    VkObjectPaint outA{}, outC{};
    ASSERT_EQ(vkGetObjectPaint(h, &a, &outA), 1);
    ASSERT_EQ(vkGetObjectPaint(h, &c, &outC), 1);
    const VkGradientStop* stopsA = outA.fill.stops;  // copies of packed fields
    const VkGradientStop* stopsC = outC.fill.stops;
    // Equal addresses, not just equal contents, show that both objects use one copy.
    EXPECT_EQ(stopsA, stopsC);
    // The plus makes a temporary, since the macro takes its arguments by reference and a packed
    // field cannot be bound to one.
    EXPECT_EQ(+outA.fill.stopCount, kStops);
    Canvas canvas(kW, kH);
    ASSERT_EQ(vkPaint(canvas.dc, h, 0), 1);
    for (int x : {1, 16, 32, 48, 62}) {
        // Row 10 lies in the rectangle with 5000 stops, row 50 in the one with two. At x = 16,
        // about a quarter of the way, both should show red near 190 and blue near 65; the
        // tolerance of 2 leaves room for stop colours rounded to whole steps.
        const std::uint32_t sampled = canvas.At(x, 10), plain = canvas.At(x, 50);
        for (int shift : {0, 8, 16}) {
            EXPECT_NEAR(Channel(sampled, shift), Channel(plain, shift), 2)
                << x << std::hex << " " << sampled << " " << plain;
        }
    }
}
