// Fills and strokes that refer to gradients, hatch patterns and other
// elements.
#include <gtest/gtest.h>

#include <string>

#include "convert/convert_fixture.h"
#include "convert/paint_server.h"
#include "svgdoc/named_colours.h"
#include "svgdoc/parse_document.h"

namespace svgf {
namespace {

using test::ConvertSvg;
using test::Doc;

// Unary plus turns the field into a temporary value of its promoted type, so the gtest macros,
// which take their arguments by const reference, bind to that copy and not to the field inside the
// record.
#define V(field) (+(field))

// The hatch number is the name's index in this table, so the order of the entries is itself under
// test: brushHorz must give 0 and brushDiagCross 5. Reordering the table changes what is expected.
TEST(PaintServer, HatchNames) {
    const char* names[] = {"brushHorz",     "brushVert",  "brushDiagForward",
                           "brushDiagBack", "brushCross", "brushDiagCross"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(HatchOfPatternName(names[i]), i) << names[i];
    }
    // A name that differs only in case, or is just the common prefix of the real ones, gives -1,
    // which cannot be mistaken for a hatch since those start at 0.
    EXPECT_EQ(HatchOfPatternName("brushhorz"), -1);
    EXPECT_EQ(HatchOfPatternName("brush"), -1);
}

// One gradient definition and its expected mean; an empty optional means that no stop could be
// found, which is different from a mean of black.
struct MeanCase {
    const char* what;
    const char* defs;  // the gradient under test has id "g"
    std::optional<std::uint32_t> mean;
};

TEST(PaintServer, GradientMeanColours) {
    // The mean is taken over offsets 0 to 1, each interval counting by its length with the average
    // of its two end colours. Black at 25% and white at 75% give 0.25 * 0 + 0.5 * 127.5 + 0.25 *
    // 255 = 127.5, rounded to 128. In the weighted case the first half adds nothing and the second
    // adds half of (100, 50, 0), hence (50, 25, 0). Offsets -1, 2, 0.5 become 0, 1, 1, leaving a
    // single ramp from black to white.
    const MeanCase cases[] = {
        {"two stops at the ends",
         "<linearGradient id='g'><stop offset='0' stop-color='#f00'/>"
         "<stop offset='1' stop-color='#00f'/></linearGradient>",
         MakeColour(128, 0, 128)},
        {"ends beyond the outer stops keep their colours",
         "<radialGradient id='g'><stop offset='25%' stop-color='#000'/>"
         "<stop offset='75%' stop-color='#fff'/></radialGradient>",
         MakeColour(128, 128, 128)},
        {"weighted by the intervals",
         "<linearGradient id='g'><stop offset='0' stop-color='#000'/>"
         "<stop offset='0.5' stop-color='#000'/><stop offset='1' stop-color='rgb(200,100,0)'/>"
         "</linearGradient>",
         MakeColour(50, 25, 0)},
        {"an offset below the one before counts as that one; out of range is clamped",
         "<linearGradient id='g'><stop offset='-1' stop-color='#000'/>"
         "<stop offset='2' stop-color='#fff'/><stop offset='0.5' stop-color='#000'/>"
         "</linearGradient>",
         MakeColour(128, 128, 128)},
        {"one stop, opacity ignored",
         "<linearGradient id='g'><stop offset='0.3' stop-color='teal' stop-opacity='0.1'/>"
         "</linearGradient>",
         MakeColour(0, 128, 128)},
        {"currentColor is the stop's color",
         "<linearGradient id='g' color='blue'><stop offset='0' stop-color='currentColor'/>"
         "</linearGradient>",
         MakeColour(0, 0, 255)},
        {"an unknown colour name is black",
         "<linearGradient id='g'><stop offset='0' stop-color='nosuchcolour'/>"
         "<stop offset='1' stop-color='white'/></linearGradient>",
         MakeColour(128, 128, 128)},
        {"stops through xlink:href",
         "<linearGradient id='g' xlink:href='#h'/><radialGradient id='h' xlink:href='#s'/>"
         "<linearGradient id='s'><stop offset='0' stop-color='lime'/></linearGradient>",
         MakeColour(0, 255, 0)},
        {"own stops win over the referenced ones",
         "<linearGradient id='g' xlink:href='#s'><stop offset='0' stop-color='red'/>"
         "</linearGradient><linearGradient id='s'><stop offset='0' stop-color='lime'/>"
         "</linearGradient>",
         MakeColour(255, 0, 0)},
        {"no stops", "<linearGradient id='g'/>", std::nullopt},
        {"a loop of references without stops",
         "<linearGradient id='g' xlink:href='#h'/><linearGradient id='h' xlink:href='#g'/>",
         std::nullopt},
        {"a reference to something else",
         "<linearGradient id='g' xlink:href='#r'/><rect id='r' width='1' height='1'/>",
         std::nullopt},
    };
    for (const MeanCase& c : cases) {
        // A fresh context for each case, because they all reuse the id "g" and several reuse "h"
        // or "s".
        ParseContext context;
        const std::string xml = std::string(
                                    "<svg xmlns='http://www.w3.org/2000/svg' "
                                    "xmlns:xlink='http://www.w3.org/1999/xlink'><defs>") +
                                c.defs + "</defs></svg>";
        // The whole document is parsed before the lookup, so a gradient may refer to one that is
        // defined after it, as several cases do.
        ASSERT_EQ(ParseBuffer(context, xml), kOk) << c.what;
        EXPECT_EQ(GradientMeanColour(context, FindElementById(context, "g")), c.mean) << c.what;
    }
}

// Red to blue over the full range: red and blue each average 127.5 and round to 128, which is the
// (128, 0, 128) expected below.
constexpr const char* kGradient =
    R"x(<defs><linearGradient id="g"><stop offset="0" stop-color="#f00"/>)x"
    R"x(<stop offset="1" stop-color="#00f"/></linearGradient></defs>)x";

TEST(PaintServer, GradientsGiveEveryShapeASolidMeanColour) {
    // Each fragment is an element left open after its own attributes; the paint attributes and the
    // closing "/>" are appended in the loop.
    for (const char* shape :
         {R"x(<rect width="5" height="5" )x", R"x(<circle r="5" )x", R"x(<ellipse rx="5" ry="3" )x",
          R"x(<path d="M0 0 L5 0 L5 5" )x", R"x(<polygon points="0,0 5,0 5,5" )x"}) {
        auto d = ConvertSvg(Doc(std::string(kGradient) + shape +
                                R"x(fill="url(#g)" stroke="url(#g)" stroke-width="2"/>)x"));
        ASSERT_EQ(d->status, kOk) << shape;
        const auto shapes = d->Shapes();
        // One object only: the gradient in defs adds none of its own. It also guards the access to
        // the first element below.
        ASSERT_EQ(shapes.size(), 1u) << shape;
        LOGBRUSH brush{};
        LOGPEN pen{};
        // Brush and pen are members of a different record type for each shape, so the type picks
        // the struct to read. Converting both to the LOGBRUSH and LOGPEN forms lets one set of
        // checks after the switch serve all the shapes.
        switch (shapes[0]->type()) {
            case kObjRectangle: {
                const auto r = shapes[0]->As<RectangleObject>();
                vkBrushAsLogBrush(&r.brush, &brush);
                vkPenAsLogPen(&r.pen, &pen);
                break;
            }
            case kObjCircle: {
                const auto r = shapes[0]->As<CircleObject>();
                vkBrushAsLogBrush(&r.brush, &brush);
                vkPenAsLogPen(&r.pen, &pen);
                break;
            }
            case kObjEllipse: {
                const auto r = shapes[0]->As<EllipseObject>();
                vkBrushAsLogBrush(&r.brush, &brush);
                vkPenAsLogPen(&r.pen, &pen);
                break;
            }
            case kObjPath: {
                const auto r = shapes[0]->As<PathObject>();
                vkBrushAsLogBrush(&r.brush, &brush);
                vkPenAsLogPen(&r.pen, &pen);
                break;
            }
            // Reached by the polygon, the one shape in the list without a case of its own. A new
            // shape added to the list needs its own case, or its record would be read as a
            // polygon.
            default: {
                const auto r = shapes[0]->As<PolygonObject>();
                vkBrushAsLogBrush(&r.brush, &brush);
                vkPenAsLogPen(&r.pen, &pen);
                break;
            }
        }
        EXPECT_EQ(brush.lbStyle, static_cast<std::uint32_t>(kBrushSolid)) << shape;
        EXPECT_EQ(brush.lbColor, MakeColour(128, 0, 128)) << shape;
        // The low four bits of a GDI pen style hold the line style; the mask keeps flags in the
        // higher bits, such as caps and joins, out of the comparison.
        EXPECT_EQ(pen.lopnStyle & 0xF, static_cast<std::uint32_t>(kPenSolid)) << shape;
        EXPECT_EQ(pen.lopnColor, MakeColour(128, 0, 128)) << shape;
    }
}

TEST(PaintServer, HatchNamesGiveHatchedBrushes) {
    auto d =
        ConvertSvg(Doc(R"x(<rect width="5" height="5" fill="url(#brushVert)"/>)x"
                       R"x(<circle r="5" fill="url(#brushDiagCross)" stroke="url(#brushVert)"/>)x"
                       R"x(<rect width="5" height="5" fill="url(#brushvert)" stroke="red"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    const auto rect = shapes[0]->As<RectangleObject>();
    EXPECT_EQ(V(rect.brush.style), kBrushHatched);
    EXPECT_EQ(V(rect.brush.hatch), kHatchVertical);
    // The reference carries no colour, so the hatch lines are expected in black.
    EXPECT_EQ(V(rect.brush.colour), 0u);
    const auto circle = shapes[1]->As<CircleObject>();
    EXPECT_EQ(V(circle.brush.style), kBrushHatched);
    EXPECT_EQ(V(circle.brush.hatch), kHatchDiagonalCross);
    // A stroke has no hatch: no line.
    EXPECT_EQ(V(circle.pen.style), kPenNone);
    // Names are compared exactly; anything else referred to paints nothing.
    const auto other = shapes[2]->As<RectangleObject>();
    EXPECT_EQ(V(other.brush.style), kBrushNone);
    // The stroke keeps its red: a fill that resolves to nothing does not affect the pen.
    EXPECT_EQ(V(other.pen.colour), MakeColour(255, 0, 0));
}

TEST(PaintServer, OtherReferencesPaintNothing) {
    // Three ways to end without paint: a pattern element, which is not one of the hatch names, a
    // gradient without stops and so without a mean, and an id that does not exist.
    auto d = ConvertSvg(Doc(R"x(<defs><pattern id="p" width="2" height="2"/>)x"
                            R"x(<linearGradient id="empty"/></defs>)x"
                            R"x(<rect width="5" height="5" fill="url(#p)" stroke="url(#empty)"/>)x"
                            R"x(<rect width="5" height="5" fill="url(#missing)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = d->Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    for (const test::HeldObject* o : shapes) {
        const auto rect = o->As<RectangleObject>();
        EXPECT_EQ(V(rect.brush.style), kBrushNone);
        // The first rect has no pen because its gradient is empty; the second sets no stroke, and
        // the SVG default for that is none.
        EXPECT_EQ(V(rect.pen.style), kPenNone);
    }
}

}  // namespace
}  // namespace svgf
