// Full paints that a shape's own pen and brush say: set with
// kVkPaintOfRecord, kept as a mark, read back and painted as the same paint
// set in full.
#include <gtest/gtest.h>

#include <cstring>

#include "base/record_paint.h"
#include "host/vector_paint.h"
#include "tests/hostlib/vector/vk_fixture.h"

using namespace vktest;

namespace {

constexpr int kW = 48, kH = 48;

VkObjectPaint OfRecord(bool evenOdd) {
    VkObjectPaint p{};
    p.size = sizeof p;
    p.flags = kVkPaintOfRecord;
    p.evenOdd = evenOdd ? 1 : 0;
    return p;
}

// A rectangle and a polygon crossing itself (where the fill rule shows),
// with `pen` and `brush`.
void AddShapes(VectorHandle* h, const PenRecord& pen, const BrushRecord& brush, ObjectHeader& rect,
               ObjectHeader& star) {
    auto r = Rect(6, -30, 30, -6, kRed);
    r.pen = pen;
    r.brush = brush;
    ASSERT_EQ(vkAddObject(h, 0, kObjRectangle, &r, &rect), 1);
    static VkPoint points[] = {Pt(24, -4), Pt(36, -44), Pt(4, -18), Pt(44, -18), Pt(12, -44)};
    auto p = Record<PolygonObject>(kObjPolygon);
    p.count = 5;
    p.points = points;
    p.pen = pen;
    p.brush = brush;
    p.fillMode = 2;
    ASSERT_EQ(vkAddObject(h, 0, kObjPolygon, &p, &star), 1);
}

bool SamePaint(const VkObjectPaint& a, const VkObjectPaint& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// Each pen and brush a shape may have: read back, the paint is the one the
// pen and brush say, without the flag; painted, it draws what that paint
// set in full draws, pixel for pixel.
TEST(RecordPaint, ReadsBackAndPaintsAsThePaintThePenAndBrushSay) {
    const struct Case {
        const char* what;
        PenRecord pen;
        BrushRecord brush;
        bool evenOdd;
    } cases[] = {
        {"pen and brush", Pen(kPenSolid, 3, kBlue), Brush(kBrushSolid, kRed), false},
        {"brush only", Pen(kPenNone, 1, kBlue), Brush(kBrushSolid, kRed), false},
        {"pen only", Pen(kPenSolid, 1, kBlack), Brush(kBrushNone, kRed), false},
        {"even-odd", Pen(kPenSolid, 2, kBlue), Brush(kBrushSolid, kRed), true},
    };
    for (const Case& c : cases) {
        Handle marked, whole;
        SetUnitView(marked, kW, kH);
        SetUnitView(whole, kW, kH);
        ObjectHeader rect{}, star{}, rect2{}, star2{};
        AddShapes(marked, c.pen, c.brush, rect, star);
        AddShapes(whole, c.pen, c.brush, rect2, star2);
        VkObjectPaint said{};
        ASSERT_TRUE(svgf::PaintOfPenAndBrush(&c.pen, &c.brush, c.evenOdd, said)) << c.what;
        const VkObjectPaint flagged = OfRecord(c.evenOdd);
        for (const ObjectHeader* o : {&rect, &star}) {
            ASSERT_EQ(vkSetObjectPaint(marked, o, &flagged), 1) << c.what;
            VkObjectPaint back{};
            ASSERT_EQ(vkGetObjectPaint(marked, o, &back), 1) << c.what;
            EXPECT_TRUE(SamePaint(back, said)) << c.what;
            EXPECT_EQ(back.flags, 0) << c.what;
        }
        ASSERT_EQ(vkSetObjectPaint(whole, &rect2, &said), 1);
        ASSERT_EQ(vkSetObjectPaint(whole, &star2, &said), 1);
        Canvas a(kW, kH), b(kW, kH);
        ASSERT_EQ(vkPaint(a.dc, marked, 0), 1);
        ASSERT_EQ(vkPaint(b.dc, whole, 0), 1);
        int differ = 0, painted = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                differ += a.At(x, y) != b.At(x, y);
                painted += a.At(x, y) != kWhitePixel;
            }
        }
        EXPECT_EQ(differ, 0) << c.what;
        EXPECT_GT(painted, 200) << c.what;
    }
}

// A pen of dashes or of no width and a hatched brush say no full paint: such
// a shape has none to read back and is painted as its record says.
TEST(RecordPaint, APenOrBrushThatSaysNoPaintLeavesTheRecordsOwn) {
    const struct Case {
        const char* what;
        PenRecord pen;
        BrushRecord brush;
    } cases[] = {
        {"dashed pen", Pen(kPenDash, 2, kBlue), Brush(kBrushSolid, kRed)},
        {"pen of no width", Pen(kPenSolid, 0, kBlue), Brush(kBrushSolid, kRed)},
        {"hatched brush", Pen(kPenNone, 1, kBlue), Brush(kBrushHatched, kRed, kHatchCross)},
    };
    for (const Case& c : cases) {
        VkObjectPaint said{};
        EXPECT_FALSE(svgf::PaintOfPenAndBrush(&c.pen, &c.brush, false, said)) << c.what;
        Handle marked, classic;
        SetUnitView(marked, kW, kH);
        SetUnitView(classic, kW, kH);
        ObjectHeader rect{}, star{}, rect2{}, star2{};
        AddShapes(marked, c.pen, c.brush, rect, star);
        AddShapes(classic, c.pen, c.brush, rect2, star2);
        const VkObjectPaint flagged = OfRecord(false);
        ASSERT_EQ(vkSetObjectPaint(marked, &rect, &flagged), 1) << c.what;
        VkObjectPaint back{};
        EXPECT_EQ(vkGetObjectPaint(marked, &rect, &back), 0) << c.what;
        Canvas a(kW, kH), b(kW, kH);
        ASSERT_EQ(vkPaint(a.dc, marked, 0), 1);
        ASSERT_EQ(vkPaint(b.dc, classic, 0), 1);
        int differ = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                differ += a.At(x, y) != b.At(x, y);
            }
        }
        EXPECT_EQ(differ, 0) << c.what;
    }
}

// The flag is for shapes, and never takes the place of a paint kept as a
// record; a paint set in full after it replaces the mark.
TEST(RecordPaint, OnlyForShapesWithoutARecordKept) {
    Handle h;
    ObjectHeader rect{}, star{};
    AddShapes(h, Pen(kPenSolid, 1, kBlue), Brush(kBrushSolid, kRed), rect, star);
    auto point = Record<PointObject>(kObjPoint);
    point.point = Pt(3, -3);
    point.pen = Pen(kPenSolid, 1, kBlue);
    ObjectHeader pointRef{};
    ASSERT_EQ(vkAddObject(h, 0, kObjPoint, &point, &pointRef), 1);
    const VkObjectPaint flagged = OfRecord(false);
    EXPECT_NE(vkSetObjectPaint(h, &pointRef, &flagged), 1) << "a point is no shape";
    VkObjectPaint wrongSize = flagged;
    wrongSize.size = 8;
    EXPECT_NE(vkSetObjectPaint(h, &rect, &wrongSize), 1);

    VkObjectPaint whole{};
    whole.size = sizeof whole;
    whole.fill.kind = kVkPaintColour;
    whole.fill.colour = kBlue;
    whole.fill.alpha = 0.5f;
    whole.miterLimit = 4;
    ASSERT_EQ(vkSetObjectPaint(h, &rect, &whole), 1);
    EXPECT_NE(vkSetObjectPaint(h, &rect, &flagged), 1) << "the record kept stays";
    VkObjectPaint back{};
    ASSERT_EQ(vkGetObjectPaint(h, &rect, &back), 1);
    EXPECT_EQ(back.fill.alpha, 0.5f);

    ASSERT_EQ(vkSetObjectPaint(h, &star, &flagged), 1);
    ASSERT_EQ(vkSetObjectPaint(h, &star, &whole), 1);
    ASSERT_EQ(vkGetObjectPaint(h, &star, &back), 1);
    EXPECT_TRUE(SamePaint(back, whole)) << "set in full after the mark";
}
