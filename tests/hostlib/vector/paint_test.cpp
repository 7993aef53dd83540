// Painting: pixels checked where a fault would show: fills, pens and dashes,
// fill rules, clipping, group placements, hatches, hidden objects, rasters,
// every object type, the view mapping and the bands.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>

#include "band_fixture.h"
#include "hostlib/vector/drawing.h"
#include "hostlib/vector/painter.h"
#include "vk_fixture.h"

using namespace vktest;

namespace {

constexpr int kW = 64, kH = 64;

// A 64 by 64 drawing whose drawing point (x, -y) is pixel (x, y).
struct Scene {
    Handle h;
    Canvas canvas{kW, kH};

    Scene() { SetUnitView(h, kW, kH); }
    template <class R>
    ObjectHeader Add(std::int32_t type, const R& r) {
        ObjectHeader ref{};
        EXPECT_EQ(vkAddObject(h, 0, type, &r, &ref), 1);
        return ref;
    }
    void Paint() { ASSERT_EQ(vkPaint(canvas.dc, h, 1), 1); }
    std::uint32_t At(int x, int y) const { return canvas.At(x, y); }
    int CountNonWhite() const {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                n += At(x, y) != kWhitePixel;
        return n;
    }
};

bool Reddish(std::uint32_t p) {
    return (p >> 16) > 0xC0 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40;
}

TEST(VectorPaint, RectangleIsRedInsideAndWhiteOutside) {
    Scene s;
    s.Add(kObjRectangle, Rect(10, -10, 30, -20, kRed));
    s.Paint();
    EXPECT_EQ(s.At(11, 11), kRedPixel);
    EXPECT_EQ(s.At(29, 19), kRedPixel);
    EXPECT_EQ(s.At(20, 15), kRedPixel);
    EXPECT_EQ(s.At(9, 15), kWhitePixel);
    EXPECT_EQ(s.At(31, 15), kWhitePixel);
    EXPECT_EQ(s.At(20, 9), kWhitePixel);
    EXPECT_EQ(s.At(20, 21), kWhitePixel);

    // Anti-aliased: an edge through the middle of a pixel column half covers it.
    Scene half;
    half.Add(kObjRectangle, Rect(10.5, -10, 30, -20, kRed));
    half.Paint();
    const std::uint32_t edge = half.At(10, 15);
    EXPECT_EQ(edge >> 16, 0xFFu);
    EXPECT_GT(edge & 0xFF, 0x60u);
    EXPECT_LT(edge & 0xFF, 0xA0u);
}

TEST(VectorPaint, PenStylesAndWidths) {
    // A horizontal line along row 20 from x 4 to 60, pen width 2.
    auto line = [](std::int32_t style, std::int32_t width) {
        auto l = Record<LineObject>(kObjLine);
        l.from = Pt(4, -20.5);
        l.to = Pt(60, -20.5);
        l.pen = Pen(style, width, kRed);
        return l;
    };
    struct Case {
        const char* what;
        std::int32_t style, width;
        bool gaps;     // mostly white pixels between x 10 and 54 on the line (round
                       // caps reach half a pen width into each gap)
        bool painted;  // red pixels on the line
    };
    const Case cases[] = {
        {"solid", kPenSolid, 2, false, true},
        {"dash 5 5", kPenDash, 1, true, true},
        {"dot 2 2", kPenDot, 1, true, true},
        {"dash-dot", kPenDashDot, 1, true, true},
        {"dash-dot-dot", kPenDashDotDot, 1, true, true},
        {"no line", kPenNone, 2, true, false},
        {"width 0 is one pixel", kPenSolid, 0, false, true},
    };
    for (const Case& c : cases) {
        Scene s;
        s.Add(kObjLine, line(c.style, c.width));
        s.Paint();
        int red = 0, white = 0;
        for (int x = 10; x < 54; ++x) {
            red += Reddish(s.At(x, 20));
            white += ((s.At(x, 20) >> 8) & 0xFF) > 0x80;
        }
        EXPECT_EQ(red > 0, c.painted) << c.what;
        EXPECT_EQ(white > 0, c.gaps) << c.what;
        EXPECT_EQ(s.At(32, 25), kWhitePixel) << c.what;
    }

    // Dashes are in drawing units: at twice the scale the pattern doubles.
    Scene wide;
    const VkPoint lo = Pt(0, -32), up = Pt(32, 0);
    ASSERT_EQ(vkSetExtents(wide.h, &lo, &up), 1);  // 2 pixels per unit
    auto l = line(kPenDash, 1);
    l.from = Pt(0, -10.25);
    l.to = Pt(32, -10.25);
    wide.Add(kObjLine, l);
    wide.Paint();
    // Dash 5 units = 10 pixels: from x 0 to 10 painted, 10 to 20 a gap.
    EXPECT_TRUE(Reddish(wide.At(5, 20)));
    EXPECT_EQ(wide.At(15, 20), kWhitePixel);
    EXPECT_TRUE(Reddish(wide.At(25, 20)));
}

// A pentagram through five points on a circle: its middle is wound twice.
std::vector<VkPoint> Star() {
    std::vector<VkPoint> p;
    for (int i = 0; i < 5; ++i) {
        const double a = (90 + i * 144) * 3.14159265358979 / 180;
        p.push_back(Pt(32 + 28 * std::cos(a), -32 + 28 * std::sin(a)));
    }
    return p;
}

TEST(VectorPaint, FillRulesOfPolygonsAndPaths) {
    std::vector<VkPoint> star = Star();
    std::vector<std::uint8_t> kinds = {6, 2, 2, 2, 3};
    struct Case {
        const char* what;
        bool path;
        bool evenOdd;
    };
    const Case cases[] = {
        {"polygon even-odd", false, true},
        {"polygon non-zero", false, false},
        {"path flag 0x20 even-odd", true, true},
        {"path non-zero", true, false},
    };
    for (const Case& c : cases) {
        Scene s;
        if (c.path) {
            auto p = Record<PathObject>(kObjPath);
            p.points = star.data();
            p.count = 5;
            p.kinds = kinds.data();
            p.pen = Pen(kPenNone, 1, 0);
            p.brush = Brush(kBrushSolid, kRed);
            if (c.evenOdd)
                p.header.flags |= kFlagEvenOdd;
            s.Add(kObjPath, p);
        } else {
            auto p = Record<PolygonObject>(kObjPolygon);
            p.points = star.data();
            p.count = 5;
            p.pen = Pen(kPenNone, 1, 0);
            p.brush = Brush(kBrushSolid, kRed);
            p.fillMode = c.evenOdd ? 1 : 2;
            s.Add(kObjPolygon, p);
        }
        s.Paint();
        EXPECT_EQ(s.At(32, 32), c.evenOdd ? kWhitePixel : kRedPixel) << c.what;
        EXPECT_EQ(s.At(32, 8), kRedPixel) << c.what;  // a point of the star
        EXPECT_EQ(s.At(2, 60), kWhitePixel) << c.what;
    }
}

TEST(VectorPaint, ClipRegionKeepsPaintInsideUntilItsEnd) {
    Scene s;
    ClipStateRecord clip{};
    ASSERT_EQ(vkGetClipState(s.h, &clip), 1);
    clip.mode = 5;
    vkSetClipState(s.h, &clip);
    // Two outlines: the region is their union.
    auto a = Rect(8, -8, 24, -24, kBlack);
    a.header.flags = kFlagClip;
    auto b = Rect(40, -40, 56, -56, kBlack);
    b.header.flags = kFlagClip;
    s.Add(kObjRectangle, a);
    s.Add(kObjRectangle, b);
    clip.mode = 2;
    vkSetClipState(s.h, &clip);
    s.Add(kObjRectangle, Rect(0, 0, 64, -32, kRed));  // top half, clipped
    auto end = Record<PathObject>(kObjPath);
    end.header.flags = kFlagClip;
    s.Add(kObjPath, end);
    s.Add(kObjRectangle, Rect(0, -58, 64, -64, kRed));  // after the end: not clipped
    s.Paint();
    EXPECT_EQ(s.At(16, 16), kRedPixel);    // inside the first outline
    EXPECT_EQ(s.At(30, 16), kWhitePixel);  // top half, outside both outlines
    EXPECT_EQ(s.At(4, 4), kWhitePixel);
    EXPECT_EQ(s.At(48, 48), kWhitePixel);  // inside the second outline, outside the rect
    EXPECT_EQ(s.At(30, 61), kRedPixel);    // past the end marker
    // The outlines themselves are never painted.
    EXPECT_EQ(s.At(16, 30), kWhitePixel);

    // One outline (a plain clip) as well.
    Scene one;
    clip.mode = 5;
    vkSetClipState(one.h, &clip);
    auto c = Record<CircleObject>(kObjCircle);
    c.centre = Pt(32, -32);
    c.radius = 10;
    c.header.flags = kFlagClip;
    one.Add(kObjCircle, c);
    clip.mode = 2;
    vkSetClipState(one.h, &clip);
    one.Add(kObjRectangle, Rect(0, 0, 64, -64, kRed));
    one.Paint();
    EXPECT_EQ(one.At(32, 32), kRedPixel);
    EXPECT_EQ(one.At(32, 20), kWhitePixel);
    EXPECT_EQ(one.At(5, 5), kWhitePixel);
}

// The conversion's order: per shape of a clip path one outline and one mode-2
// write; after the element a mode-5 write and the empty end marker. A
// viewport frame just before the first outline is no part of the clip.
TEST(VectorPaint, ClipFollowsTheConversionsCallOrder) {
    Scene s;
    ClipStateRecord clip{};
    ASSERT_EQ(vkGetClipState(s.h, &clip), 1);
    auto outline = [&](double x0, double y0, double x1, double y1) {
        std::vector<VkPoint> p = {Pt(x0, y0), Pt(x1, y0), Pt(x1, y1), Pt(x0, y1), Pt(x0, y0)};
        std::uint8_t kinds[5] = {6, 2, 2, 2, 3};
        auto r = Record<PathObject>(kObjPath);
        r.header.flags = kFlagClip;
        r.points = p.data();
        r.count = 5;
        r.kinds = kinds;
        r.pen = Pen(kPenNone, 1, 0);
        r.brush = Brush(kBrushNone, 0);
        s.Add(kObjPath, r);
    };
    auto mode = [&](std::int32_t m) {
        clip.mode = m;
        vkSetClipState(s.h, &clip);
    };
    auto end = [&] {
        mode(5);
        auto marker = Record<PathObject>(kObjPath);
        marker.header.flags = kFlagClip;
        s.Add(kObjPath, marker);
    };
    outline(0, 0, 65, -65);  // the frame
    outline(0, 0, 16, -16);
    mode(2);
    s.Add(kObjRectangle, Rect(0, 0, 64, -20, kRed));
    end();
    outline(24, -24, 32, -32);  // a clip path of two shapes
    mode(2);
    outline(40, -24, 48, -32);
    mode(2);
    s.Add(kObjRectangle, Rect(0, -22, 64, -34, kRed));
    end();
    s.Add(kObjRectangle, Rect(0, -60, 64, -64, kRed));
    s.Paint();
    EXPECT_EQ(s.At(8, 8), kRedPixel);
    EXPECT_EQ(s.At(40, 8), kWhitePixel);  // inside the frame only
    EXPECT_EQ(s.At(28, 28), kRedPixel);
    EXPECT_EQ(s.At(44, 28), kRedPixel);
    EXPECT_EQ(s.At(36, 28), kWhitePixel);  // between the two shapes
    EXPECT_EQ(s.At(8, 28), kWhitePixel);
    EXPECT_EQ(s.At(40, 62), kRedPixel);  // after the end: unclipped
}

TEST(VectorPaint, GroupPlacementMovesItsMembers) {
    struct Case {
        const char* what;
        double tx, ty, sx, sy, rz;
        int inX, inY;    // a pixel the placed square covers
        int outX, outY;  // the square's unplaced place, now empty
    };
    // The member square covers drawing (4..12, -4..-12): pixels 4..12.
    const Case cases[] = {
        {"translation, y up", 30, -20, 1, 1, 0, 38, 28, 8, 8},
        {"scale", 0, 0, 4, 4, 0, 40, 40, 8, 8},
        // Rotation by 90 degrees counter-clockwise about the origin puts
        // (8, -8) on (8, 8); translation (0, -40) then moves it to (8, -32).
        {"rotation then translation", 0, -40, 1, 1, 90, 8, 32, 8, 8},
        // Scale first: (8, -8) becomes (16, -16), rotation gives (16, 16),
        // translation (0, -40) gives (16, -24).
        {"scale, rotation, translation", 0, -40, 2, 2, 90, 16, 24, 8, 8},
    };
    for (const Case& c : cases) {
        Scene s;
        const KernelId g = NewGroup(s.h);
        const auto r = Rect(4, -4, 12, -12, kRed);
        ObjectHeader ref{};
        ASSERT_EQ(vkAddObjectToGroup(s.h, &g, 0, kObjRectangle, &r, &ref), 1);
        const auto p = Placement(g, c.tx, c.ty, c.sx, c.sy, c.rz);
        ASSERT_EQ(vkAddObject(s.h, 0, kObjGroupPlacement, &p, nullptr), 1);
        s.Paint();
        EXPECT_EQ(s.At(c.inX, c.inY), kRedPixel) << c.what;
        EXPECT_EQ(s.At(c.outX, c.outY), kWhitePixel) << c.what;
    }
}

TEST(VectorPaint, HatchesAreOnePixelLinesEveryEightPixels) {
    struct Case {
        std::int32_t hatch;
        std::function<bool(int, int)> on;  // whether pixel (x, y) lies on a line
    };
    const Case cases[] = {
        {kHatchHorizontal, [](int, int y) { return y % 8 == 0; }},
        {kHatchVertical, [](int x, int) { return x % 8 == 0; }},
        {kHatchCross, [](int x, int y) { return x % 8 == 0 || y % 8 == 0; }},
        {kHatchForwardDiagonal, [](int x, int y) { return (x - y) % 8 == 0; }},
        {kHatchBackwardDiagonal, [](int x, int y) { return (x + y + 1) % 8 == 0; }},
        {kHatchDiagonalCross,
         [](int x, int y) { return (x - y) % 8 == 0 || (x + y + 1) % 8 == 0; }},
    };
    for (const Case& c : cases) {
        Scene s;
        auto r = Rect(8, -8, 56, -56, kRed);
        r.brush = Brush(kBrushHatched, kRed, c.hatch);
        s.Add(kObjRectangle, r);
        s.Paint();
        int lines = 0, gaps = 0;
        for (int y = 8; y < 56; ++y) {
            for (int x = 8; x < 56; ++x) {
                const bool on = c.on(x, y);
                EXPECT_EQ(s.At(x, y), on ? kRedPixel : kWhitePixel)
                    << "hatch " << c.hatch << " at " << x << "," << y;
                (on ? lines : gaps)++;
            }
        }
        EXPECT_GT(lines, 0);
        EXPECT_GT(gaps, lines);
        EXPECT_EQ(s.At(4, 0), kWhitePixel);  // outside the rectangle
    }
}

TEST(VectorPaint, HiddenClipAndPlacementObjectsAreNotPainted) {
    struct Case {
        const char* what;
        std::int32_t flags;
        std::int32_t brush;
    };
    const Case cases[] = {
        {"flag 2", kFlagHidden, kBrushSolid},
        {"flag 0x10", kFlagClip, kBrushSolid},
        {"both", kFlagClip | kFlagHidden, kBrushSolid},
        {"no brush, no pen", 0, kBrushNone},
    };
    for (const Case& c : cases) {
        Scene s;
        auto r = Rect(0, 0, 64, -64, kRed);
        r.header.flags = c.flags;
        r.brush.style = c.brush;
        s.Add(kObjRectangle, r);
        s.Paint();
        EXPECT_EQ(s.CountNonWhite(), 0) << c.what;
    }
}

TEST(VectorPaint, RasterLandsBetweenItsCorners) {
    Scene s;
    auto r = Record<RasterObject>(kObjRaster);
    r.corner1 = Pt(16, -16);  // top left
    r.corner2 = Pt(48, -32);  // bottom right
    r.value168 = 168;
    ikInitBitmap(&r.bitmap, sizeof(BitmapRecord), 2, 1, 24);
    ASSERT_EQ(ikAllocBitmapStorage(&r.bitmap, 1), 1);
    // Left pixel red, right pixel blue (storage words are 0x00RRGGBB).
    auto* px = reinterpret_cast<std::uint32_t*>(r.bitmap.storage);
    px[0] = 0xFF0000;
    px[1] = 0x0000FF;
    s.Add(kObjRaster, r);  // the kernel takes the storage over
    s.Paint();
    EXPECT_EQ(s.At(18, 24), kRedPixel);
    EXPECT_EQ(s.At(46, 24), 0x0000FFu);
    const std::uint32_t mid = s.At(32, 24);  // bilinear between the two
    EXPECT_NE(mid, kRedPixel);
    EXPECT_NE(mid, 0x0000FFu);
    EXPECT_EQ(s.At(14, 24), kWhitePixel);
    EXPECT_EQ(s.At(50, 24), kWhitePixel);
    EXPECT_EQ(s.At(32, 14), kWhitePixel);
    EXPECT_EQ(s.At(32, 34), kWhitePixel);
}

// Raster objects may show one picture's storage between them; the drawing
// releases it once (the sanitizer runs tell a second release). A record that
// describes the storage otherwise than the first is refused.
TEST(VectorPaint, RastersShareOnePicturesStorage) {
    Scene s;
    auto r = Record<RasterObject>(kObjRaster);
    r.corner1 = Pt(0, 0);
    r.corner2 = Pt(16, -16);
    r.value168 = 168;
    ikInitBitmap(&r.bitmap, sizeof(BitmapRecord), 1, 1, 24);
    ASSERT_EQ(ikAllocBitmapStorage(&r.bitmap, 1), 1);
    *reinterpret_cast<std::uint32_t*>(r.bitmap.storage) = 0xFF0000;
    s.Add(kObjRaster, r);
    r.corner1 = Pt(32, 0);
    r.corner2 = Pt(48, -16);
    s.Add(kObjRaster, r);
    auto other = r;
    other.bitmap.width = 2;
    ObjectHeader ref{};
    EXPECT_EQ(vkAddObject(s.h, 0, kObjRaster, &other, &ref), svgf::kMissing);
    s.Paint();
    EXPECT_EQ(s.At(8, 8), kRedPixel);
    EXPECT_EQ(s.At(40, 8), kRedPixel);
    EXPECT_EQ(s.At(24, 8), kWhitePixel);
}

TEST(VectorPaint, RasterAlphaIsKept) {
    Scene s;
    auto r = Record<RasterObject>(kObjRaster);
    r.corner1 = Pt(0, 0);
    r.corner2 = Pt(64, -64);
    r.value168 = 168;
    ikInitBitmap(&r.bitmap, sizeof(BitmapRecord), 1, 1, 32);
    ASSERT_EQ(ikAllocBitmapStorage(&r.bitmap, 1), 1);  // transparent
    s.Add(kObjRaster, r);
    s.Paint();
    EXPECT_EQ(s.CountNonWhite(), 0);
}

// Every object type paints something where its geometry is.
TEST(VectorPaint, EveryDrawnTypeIsPainted) {
    std::vector<VkPoint> pts = {Pt(10, -10), Pt(30, -50), Pt(50, -10), Pt(54, -54)};
    const PenRecord pen = Pen(kPenSolid, 3, kRed);
    const BrushRecord brush = Brush(kBrushSolid, kRed);
    std::vector<std::function<void(Scene&)>> adders = {
        [&](Scene& s) {
            auto r = Record<PointObject>(kObjPoint);
            r.point = Pt(32, -32);
            r.pen = Pen(kPenSolid, 6, kRed);
            s.Add(kObjPoint, r);
        },
        [&](Scene& s) {
            auto r = Record<PolylineObject>(kObjPolyline);
            r.points = pts.data();
            r.count = 3;
            r.pen = pen;
            s.Add(kObjPolyline, r);
        },
        [&](Scene& s) {
            auto r = Record<PolylineObject>(kObjPolyBezier);
            r.points = pts.data();
            r.count = 4;
            r.pen = pen;
            s.Add(kObjPolyBezier, r);
        },
        [&](Scene& s) {
            auto r = Record<EllipseObject>(kObjEllipse);
            r.centre = Pt(32, -32);
            r.rx = 20;
            r.ry = 8;
            r.pen = pen;
            r.brush = brush;
            s.Add(kObjEllipse, r);
        },
        [&](Scene& s) {
            auto r = Record<CircleObject>(kObjCircle);
            r.centre = Pt(32, -32);
            r.radius = 10;
            r.pen = pen;
            r.brush = Brush(kBrushNone, 0);
            s.Add(kObjCircle, r);
        },
        [&](Scene& s) {
            for (std::int32_t type : {kObjArc, kObjArcClockwise, kObjChord, kObjPie}) {
                auto r = Record<EllipticCurveObject>(type);
                r.centre = Pt(32, -32);
                r.rx = 20;
                r.ry = 20;
                r.startAngle = 0;
                r.endAngle = 90;
                r.pen = pen;
                r.brush = brush;
                s.Add(type, r);
            }
        },
        [&](Scene& s) {
            for (std::int32_t type : {kObjSpline, kObjClosedSpline}) {
                auto r = Record<PolylineObject>(type);
                r.points = pts.data();
                r.count = 4;
                r.pen = pen;
                s.Add(type, r);
            }
        },
    };
    for (std::size_t i = 0; i < adders.size(); ++i) {
        Scene s;
        adders[i](s);
        s.Paint();
        EXPECT_GT(s.CountNonWhite(), 20) << "case " << i;
    }

    // The open arc from 0 to 90 degrees is only the upper right quarter; the
    // clockwise one the other three.
    for (std::int32_t type : {kObjArc, kObjArcClockwise}) {
        Scene s;
        auto r = Record<EllipticCurveObject>(type);
        r.centre = Pt(32, -32);
        r.rx = r.ry = 20;
        r.endAngle = 90;
        r.pen = pen;
        r.brush = brush;  // open arcs are not filled
        s.Add(type, r);
        s.Paint();
        const bool ccw = type == kObjArc;
        EXPECT_EQ(Reddish(s.At(46, 18)), ccw);   // 45 degrees
        EXPECT_EQ(Reddish(s.At(18, 46)), !ccw);  // 225 degrees
        EXPECT_EQ(s.At(32, 32), kWhitePixel);
    }
}

TEST(VectorPaint, TextIsFilledWithItsBrushAndOutlinedOnRequest) {
    char word[] = "HHHH";
    auto text = [&](std::int32_t flags, std::int32_t brush, std::int32_t pen) {
        auto t = Record<TextObject>(kObjText);
        t.anchor = Pt(4, -40);
        t.text = word;
        t.textFlags = flags;
        t.fontSize = 24;
        t.fontSize2 = 60;
        t.pen = Pen(pen, 1, kBlue);
        t.brush = Brush(brush, kRed);
        std::strcpy(t.font.lfFaceName, "Arial");
        return t;
    };
    struct Case {
        const char* what;
        std::int32_t flags, brush, pen;
        bool red, blue;
    };
    const Case cases[] = {
        {"filled", 4, kBrushSolid, kPenSolid, true, false},
        {"no fill", 4, kBrushNone, kPenSolid, false, false},
        {"outlined", 4 | 0x20, kBrushNone, kPenSolid, false, true},
        {"outline pen draws nothing", 4 | 0x20, kBrushNone, kPenNone, false, false},
    };
    for (const Case& c : cases) {
        Scene s;
        s.Add(kObjText, text(c.flags, c.brush, c.pen));
        s.Paint();
        int red = 0, blue = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t p = s.At(x, y);
                red += Reddish(p);
                blue += (p & 0xFF) > 0xC0 && (p >> 16) < 0x40;
                // Nothing below the baseline (H has no descender) or left of the anchor.
                if (y > 42 || x < 3) {
                    EXPECT_EQ(p, kWhitePixel) << c.what << " at " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(red > 10, c.red) << c.what;
        EXPECT_EQ(blue > 10, c.blue) << c.what;
    }
}

TEST(VectorPaint, ExtentsMapUniformlyCentredWithYUp) {
    // Extents 10 by 10 into a 64-wide, 32-high area: 3.2 pixels a unit,
    // centred horizontally (16 pixels on each side).
    Handle h;
    Canvas canvas(kW, 32);
    const VkPoint lo = Pt(0, 0), up = Pt(10, 10);
    ASSERT_EQ(vkSetExtents(h, &lo, &up), 1);
    h.h->paintArea = {0, 0, kW, 32};
    auto r = Rect(0, 5, 10, 10, kRed);  // the upper half of the extents
    ASSERT_EQ(vkAddObject(h, 0, kObjRectangle, &r, nullptr), 1);
    ASSERT_EQ(vkPaint(canvas.dc, h, 1), 1);
    EXPECT_EQ(canvas.At(32, 4), kRedPixel);     // top half of the bitmap
    EXPECT_EQ(canvas.At(32, 28), kWhitePixel);  // bottom half
    EXPECT_EQ(canvas.At(17, 4), kRedPixel);
    EXPECT_EQ(canvas.At(14, 4), kWhitePixel);  // left margin
    EXPECT_EQ(canvas.At(46, 4), kRedPixel);
    EXPECT_EQ(canvas.At(49, 4), kWhitePixel);  // right margin

    // Only the paint area is painted.
    canvas.Clear();
    h.h->paintArea = {0, 0, 32, 16};
    ASSERT_EQ(vkPaint(canvas.dc, h, 1), 1);
    EXPECT_EQ(canvas.At(16, 2), kRedPixel);
    EXPECT_EQ(canvas.At(40, 2), kWhitePixel);
}

// Extents given as an area are a window: nothing outside it reaches the
// margins. Extents without an area (no height) only set the scale.
TEST(VectorPaint, ExtentsOfAnAreaClipWhatLiesOutside) {
    Handle h;
    Canvas canvas(kW, 32);
    const VkPoint lo = Pt(0, 0), up = Pt(10, 10);
    ASSERT_EQ(vkSetExtents(h, &lo, &up), 1);
    h.h->paintArea = {0, 0, kW, 32};
    auto r = Rect(-20, 5, 30, 10, kRed);  // reaches 20 units past either side
    ASSERT_EQ(vkAddObject(h, 0, kObjRectangle, &r, nullptr), 1);
    ASSERT_EQ(vkPaint(canvas.dc, h, 1), 1);
    EXPECT_EQ(canvas.At(17, 4), kRedPixel);
    EXPECT_EQ(canvas.At(46, 4), kRedPixel);
    EXPECT_EQ(canvas.At(14, 4), kWhitePixel);  // left margin
    EXPECT_EQ(canvas.At(1, 4), kWhitePixel);
    EXPECT_EQ(canvas.At(49, 4), kWhitePixel);  // right margin
    EXPECT_EQ(canvas.At(62, 4), kWhitePixel);

    Handle flat;
    Canvas wide(kW, 32);
    const VkPoint a = Pt(0, 0), b = Pt(10, 0);
    ASSERT_EQ(vkSetExtents(flat, &a, &b), 1);
    flat.h->paintArea = {0, 0, kW, 32};
    auto line = Rect(-20, 5, 30, -5, kRed);
    ASSERT_EQ(vkAddObject(flat, 0, kObjRectangle, &line, nullptr), 1);
    ASSERT_EQ(vkPaint(wide.dc, flat, 1), 1);
    EXPECT_EQ(wide.At(1, 16), kRedPixel);
    EXPECT_EQ(wide.At(62, 16), kRedPixel);
}

// Bands meet without seams: any band count paints the same pixels.
TEST(VectorPaint, BandCountDoesNotChangeThePicture) {
    auto build = [](VectorHandle* h) {
        SetUnitView(h, kW, kH);
        for (int i = 0; i < 12; ++i) {
            auto c = Record<CircleObject>(kObjCircle);
            c.centre = Pt(5 + i * 5, -5 - i * 4.7);
            c.radius = 3 + i;
            c.pen = Pen(i % 5, 2, 0x00FF00 * (i % 2));
            c.brush =
                Brush(i % 3 == 2 ? kBrushHatched : kBrushSolid, 0x0000FF + i * 0x100000, i % 6);
            EXPECT_EQ(vkAddObject(h, 0, kObjCircle, &c, nullptr), 1);
        }
    };
    Handle one, many;
    build(one);
    build(many);
    EXPECT_EQ(CompareBands(one, many, kW, kH).differ, 0);
}

// Geometry far outside the bitmap, or not finite, paints what it can and
// never fails the paint.
TEST(VectorPaint, HugeAndNonFiniteGeometryIsSurvived) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Scene s;
    s.Add(kObjRectangle, Rect(-1e300, 1e300, 1e300, -1e300, kRed));
    s.Add(kObjRectangle, Rect(nan, 0, 10, -10, kRed));
    s.Add(kObjRectangle, Rect(0, 0, inf, -10, kRed));
    auto c = Record<CircleObject>(kObjCircle);
    c.centre = Pt(32, -32);
    c.radius = 1e12;
    c.pen = Pen(kPenDash, 1000000000, kRed);
    c.brush = Brush(kBrushHatched, kRed, 99);
    s.Add(kObjCircle, c);
    auto line = Record<LineObject>(kObjLine);
    line.from = Pt(-1e15, -1e15);
    line.to = Pt(1e15, 1e15);
    line.pen = Pen(kPenDot, 1, kRed);
    s.Add(kObjLine, line);
    s.Paint();
    // A nearly-infinite view (extents of zero size, then of huge size).
    const VkPoint lo = Pt(5, 5), up = Pt(5, 5);
    ASSERT_EQ(vkSetExtents(s.h, &lo, &up), 1);
    s.Paint();
    const VkPoint lo2 = Pt(-1e308, -1e308), up2 = Pt(1e308, 1e308);
    ASSERT_EQ(vkSetExtents(s.h, &lo2, &up2), 1);
    s.Paint();
}

// Two drawings painted in two threads at once, text included (faces found
// through fontconfig on first use), give the pictures that they give alone.
TEST(VectorPaint, TwoDrawingsPaintInTwoThreadsAsAlone) {
    auto build = [](Scene& s, int seed) {
        static char word[] = "Ag";
        auto t = Record<TextObject>(kObjText);
        t.anchor = Pt(4 + seed, -40);
        t.text = word;
        t.textFlags = 4;
        t.fontSize = 20 + seed;
        t.fontSize2 = 60;
        t.pen = Pen(kPenSolid, 1, kBlue);
        t.brush = Brush(kBrushSolid, kRed);
        std::strcpy(t.font.lfFaceName, seed % 2 ? "sansserif" : "Arial");
        t.font.lfWeight = seed % 2 ? 700 : 400;
        s.Add(kObjText, t);
        auto c = Record<CircleObject>(kObjCircle);
        c.centre = Pt(40, -20);
        c.radius = 8 + seed;
        c.pen = Pen(kPenDash, 2, kBlue);
        c.brush = Brush(kBrushHatched, kRed, seed % 6);
        s.Add(kObjCircle, c);
    };
    Scene alone[2], together[2];
    for (int i = 0; i < 2; ++i) {
        build(alone[i], i);
        alone[i].Paint();
        build(together[i], i);
    }
    std::thread other([&] { together[1].Paint(); });
    together[0].Paint();
    other.join();
    for (int i = 0; i < 2; ++i) {
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                differ += alone[i].At(x, y) != together[i].At(x, y);
        EXPECT_EQ(differ, 0) << "drawing " << i;
        EXPECT_GT(alone[i].CountNonWhite(), 50);
    }
}

// Point arrays with a z or tail set are held in another form than those
// without; both forms paint the same pixels, clip outlines included.
TEST(VectorPaint, PointsPaintAlikeWhateverTheirZAndTail) {
    auto build = [](Scene& s, double z) {
        std::vector<VkPoint> star = {Pt(32, -4), Pt(50, -58), Pt(4, -24), Pt(60, -24), Pt(14, -58)};
        std::vector<VkPoint> curve = {Pt(4, -60), Pt(20, -2), Pt(44, -62), Pt(60, -4)};
        std::vector<VkPoint> frame = {Pt(8, -8), Pt(56, -8), Pt(56, -56), Pt(8, -56)};
        for (auto* v : {&star, &curve, &frame})
            for (VkPoint& p : *v)
                p.z = z;
        std::uint8_t frameKinds[] = {6, 2, 2, 3};
        auto clip = Record<PathObject>(kObjPath);
        clip.header.flags = kFlagClip;
        clip.points = frame.data();
        clip.count = 4;
        clip.kinds = frameKinds;
        ClipStateRecord state{};
        state.size = sizeof state;
        state.mode = 5;
        vkSetClipState(s.h, &state);
        s.Add(kObjPath, clip);
        state.mode = 2;
        vkSetClipState(s.h, &state);

        auto polygon = Record<PolygonObject>(kObjPolygon);
        polygon.points = star.data();
        polygon.count = 5;
        polygon.pen = Pen(kPenDash, 2, kBlue);
        polygon.brush = Brush(kBrushSolid, kRed);
        polygon.fillMode = 1;
        s.Add(kObjPolygon, polygon);
        std::uint8_t kinds[] = {6, 4, 4, 4};
        auto path = Record<PathObject>(kObjPath);
        path.points = curve.data();
        path.count = 4;
        path.kinds = kinds;
        path.pen = Pen(kPenSolid, 3, kBlack);
        path.brush = Brush(kBrushNone, 0);
        s.Add(kObjPath, path);
        auto line = Record<PolylineObject>(kObjPolyline);
        line.points = curve.data();
        line.count = 4;
        line.pen = Pen(kPenSolid, 1, kBlue);
        s.Add(kObjPolyline, line);
    };
    Scene compact, full;
    build(compact, 0.0);
    build(full, 1.0);
    compact.Paint();
    full.Paint();
    int differ = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            differ += compact.At(x, y) != full.At(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_GT(compact.CountNonWhite(), 200);
    // Nothing outside the clip frame.
    EXPECT_EQ(compact.At(2, 30), kWhitePixel);
    EXPECT_EQ(compact.At(61, 10), kWhitePixel);
}

}  // namespace

// A dash pattern far finer than its stroke is long is drawn solid, in one
// pass instead of millions of dashes.
TEST(VectorPaint, DashesBeyondTheLimitAreDrawnSolid) {
    Scene s;
    auto l = Record<LineObject>(kObjLine);
    l.from = Pt(0, -20.5);
    l.to = Pt(4e6, -20.5);  // 800,000 dashes and gaps of 5 pixels
    l.pen = Pen(kPenDash, 3, kRed);
    s.Add(kObjLine, l);
    s.Paint();
    for (int x = 0; x < kW; ++x)
        EXPECT_TRUE(Reddish(s.At(x, 20))) << x;
}

// A long stroked outline is cut to each band's rows; the pixels are those
// of the same outline stroked whole (cairo drops the repeated last points,
// which only push the point count past the cutting threshold).
TEST(VectorPaint, LongStrokedOutlinePaintsAsIfWhole) {
    // An open polyline, and a path of figures of 50 points, closed where
    // `closes` (a cut would put caps in place of the join at their start).
    for (const bool path : {false, true}) {
        auto build = [path](Scene& s, int repeats, std::vector<VkPoint>& points,
                            std::vector<std::uint8_t>& kinds) {
            for (int i = 0; i < 1000; ++i) {
                points.push_back(Pt(2 + (i * 37) % 60 + i * 0.001, -2 - (i * 53) % 60 - i * 0.002));
                kinds.push_back(i % 50 == 0 ? kKindMove : kKindLine);
                if (i % 50 == 49 && i % 100 == 49)
                    kinds.back() |= kKindClose;
            }
            for (int i = 0; i < repeats; ++i) {
                points.push_back(points.back());
                kinds.push_back(kKindLine);
            }
            if (path) {
                auto p = Record<PathObject>(kObjPath);
                p.points = points.data();
                p.kinds = kinds.data();
                p.count = static_cast<std::int32_t>(points.size());
                p.pen = Pen(kPenSolid, 2, kBlue);
                p.brush = Brush(kBrushNone, 0);
                s.Add(kObjPath, p);
            } else {
                auto p = Record<PolylineObject>(kObjPolyline);
                p.points = points.data();
                p.count = static_cast<std::int32_t>(points.size());
                p.pen = Pen(kPenSolid, 2, kBlue);
                s.Add(kObjPolyline, p);
            }
        };
        Scene whole, cut;
        std::vector<VkPoint> p1, p2;
        std::vector<std::uint8_t> k1, k2;
        build(whole, 0, p1, k1);
        build(cut, 100, p2, k2);
        auto* d1 = static_cast<svgf::vk::Drawing*>(whole.h.h->drawing);
        auto* d2 = static_cast<svgf::vk::Drawing*>(cut.h.h->drawing);
        ASSERT_EQ(svgf::vk::PaintDrawing(*d1, whole.h.h->paintArea, *whole.canvas.dc, 1), 1);
        ASSERT_EQ(svgf::vk::PaintDrawing(*d2, cut.h.h->paintArea, *cut.canvas.dc, 4), 1);
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                differ += whole.At(x, y) != cut.At(x, y);
        EXPECT_EQ(differ, 0) << (path ? "path" : "polyline");
        EXPECT_GT(whole.CountNonWhite(), 1000);
    }
}
