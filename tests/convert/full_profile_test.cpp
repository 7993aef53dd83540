// The full profile's reading through the conversion, each case beside what
// the classic profile makes of the same document.
#include <gtest/gtest.h>

#include "convert/convert_fixture.h"
#include "convert/named_colours.h"

namespace svgf {
namespace {

using test::ConvertSvg;
using test::Doc;

#define V(field) (+(field))

// The first object's record that is not a viewport frame.
RectangleObject FirstRect(const test::Drawn& drawn) {
    for (const test::HeldObject* shape : drawn.Shapes()) {
        if (shape->type() == kObjRectangle) {
            return shape->As<RectangleObject>();
        }
    }
    ADD_FAILURE() << "no rectangle";
    return {};
}

TEST(FullGrammar, ColoursAndLengthsReachPenAndBrush) {
    struct Case {
        const char* rect;  // attributes of a rect in a 200 by 100 picture
        Status classic;    // the strict classic load's status
        std::int32_t brushStyle;
        std::uint32_t brushColour;
        std::int32_t penWidth;
    };
    const std::uint32_t blue = MakeColour(0, 0, 255);
    const Case cases[] = {
        // rgba( is no colour to the classic table: not painted there.
        {R"x(fill="rgba(0, 0, 255, 0.5)")x", kOk, kBrushSolid, blue, 1},
        {R"x(fill="#00f8")x", kOk, kBrushSolid, blue, 1},
        // The classic style attribute drops the spaces: "rgb(00255/50%)".
        {R"x(style="fill: rgb(0 0 255 / 50%)")x", kMalformedValue, kBrushSolid, blue, 1},
        {R"x(fill="hsl(120, 100%, 25%)")x", kOk, kBrushSolid, MakeColour(0, 128, 0), 1},
        {R"x(fill="transparent")x", kOk, kBrushNone, 0, 1},
        {R"x(fill=" blue " stroke="red" stroke-width="2mm")x", kMalformedValue, kBrushSolid, blue,
         7},
        // The classic reader takes "0.5em" as 0.5 (anything goes after an "e").
        {R"x(fill="blue" stroke="red" style="stroke-width: 0.5em; font-size: 20px")x", kOk,
         kBrushSolid, blue, 10},
        {R"x(fill="blue" stroke="red" font-size="20" stroke-width="1em")x", kUnknownAttribute,
         kBrushSolid, blue, 20},
        // Of the viewport's diagonal over the square root of 2 (158 units);
        // the classic profile takes the number as written.
        {R"x(fill="blue" stroke="red" stroke-width="10%")x", kOk, kBrushSolid, blue, 15},
        {R"x(fill="blue" stroke="red" stroke-width="+1E1")x", kMalformedValue, kBrushSolid, blue,
         10},
    };
    for (const Case& c : cases) {
        const std::string doc =
            Doc(std::string("<rect width=\"50\" height=\"50\" ") + c.rect + "/>",
                R"x(width="200" height="100")x");
        auto classic = ConvertSvg(doc);
        EXPECT_EQ(classic->status, c.classic) << c.rect;
        auto full = ConvertSvg(doc, Profile::kFull);
        ASSERT_EQ(full->status, kOk) << c.rect;
        const RectangleObject rect = FirstRect(*full);
        EXPECT_EQ(V(rect.brush.style), c.brushStyle) << c.rect;
        if (c.brushStyle != kBrushNone) {
            EXPECT_EQ(V(rect.brush.colour), c.brushColour) << c.rect;
        }
        EXPECT_EQ(V(rect.pen.width), c.penWidth) << c.rect;
    }
}

}  // namespace
}  // namespace svgf
