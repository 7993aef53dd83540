// The full paint a full-profile conversion gives each shape, as the kernel
// reads it back: a shape painted as its pen and brush say is told to the
// kernel as such, every other keeps its paint in full. Either way the paint
// read back is the one the style says.
#include <gtest/gtest.h>

#include <string>

#include "convert/convert_fixture.h"
#include "host/vector_paint.h"

namespace svgf {
namespace {

using test::ConvertSvg;
using test::Doc;

// Colours read back with blue in the high byte and red in the low one, so the `#0000ff` fill is
// 0xFF0000 and the `#ff0000` stroke is 0x0000FF.
constexpr std::uint32_t kBlue = 0xFF0000, kRed = 0x0000FF;

// Each case is converted alone in the full profile and its paint fetched with `vkGetObjectPaint`.
// That call must return 1 for the plain cases as well as for those whose paint is kept whole, so a
// reader need not know which way a shape was stored.
TEST(FullPaint, EachShapeReadsBackThePaintItsStyleSays) {
    struct Case {
        const char* element;
        std::int32_t fillKind;
        // Compared only when `fillKind` is a colour; the 0 in the `line` cases is filler.
        float fillAlpha;
        std::int32_t strokeKind;
        // The width after the element's transform: 2 under `scale(2)` reads back as 4. Without a
        // stroke it is 0, not the initial width of 1.
        double strokeWidth;
        std::int32_t cap, join;
        double miterLimit;
        std::int32_t dashCount;
        std::int32_t evenOdd;
        // Element `opacity` shows up here and leaves the fill's alpha at 1, whereas `fill-opacity`
        // changes the alpha and makes no group.
        bool grouped;  // drawn in a paint group
    };
    // The trailing space parts these attributes from the element's own first one. The circle turns
    // its stroke off through `style`, which outranks the attribute; a second `stroke` attribute
    // would be malformed XML.
    const char* const paint = R"x(fill="#0000ff" stroke="#ff0000" )x";
    const Case cases[] = {
        // What the pen and brush say.
        {R"x(<rect x="10" y="10" width="50" height="40" stroke-width="2"/>)x", kVkPaintColour, 1,
         kVkPaintColour, 2, kVkCapButt, kVkJoinMiter, 4, 0, 0, false},
        {R"x(<path d="M10 10h50v40z" fill-rule="evenodd"/>)x", kVkPaintColour, 1, kVkPaintColour, 1,
         kVkCapButt, kVkJoinMiter, 4, 0, 1, false},
        {R"x(<polygon points="10,10 60,10 30,50" fill-rule="evenodd"/>)x", kVkPaintColour, 1,
         kVkPaintColour, 1, kVkCapButt, kVkJoinMiter, 4, 0, 1, false},
        {R"x(<circle cx="40" cy="40" r="20" style="stroke:none"/>)x", kVkPaintColour, 1,
         kVkPaintNone, 0, kVkCapButt, kVkJoinMiter, 4, 0, 0, false},
        {R"x(<line x1="10" y1="10" x2="60" y2="50" stroke-width="3"/>)x", kVkPaintNone, 0,
         kVkPaintColour, 3, kVkCapButt, kVkJoinMiter, 4, 0, 0, false},
        // What they cannot say: each kept whole.
        {R"x(<rect x="10" y="10" width="50" height="40" stroke-width="2.5"/>)x", kVkPaintColour, 1,
         kVkPaintColour, 2.5, kVkCapButt, kVkJoinMiter, 4, 0, 0, false},
        {R"x(<rect x="10" y="10" width="20" height="20" transform="scale(2)" stroke-width="2"/>)x",
         kVkPaintColour, 1, kVkPaintColour, 4, kVkCapButt, kVkJoinMiter, 4, 0, 0, false},
        {R"x(<rect x="10" y="10" width="50" height="40" fill-opacity="0.5"/>)x", kVkPaintColour,
         0.5f, kVkPaintColour, 1, kVkCapButt, kVkJoinMiter, 4, 0, 0, false},
        {R"x(<rect x="10" y="10" width="50" height="40" stroke-linejoin="round"/>)x",
         kVkPaintColour, 1, kVkPaintColour, 1, kVkCapButt, kVkJoinRound, 4, 0, 0, false},
        {R"x(<line x1="10" y1="10" x2="60" y2="50" stroke-linecap="square"/>)x", kVkPaintNone, 0,
         kVkPaintColour, 1, kVkCapSquare, kVkJoinMiter, 4, 0, 0, false},
        {R"x(<rect x="10" y="10" width="50" height="40" stroke-miterlimit="10"/>)x", kVkPaintColour,
         1, kVkPaintColour, 1, kVkCapButt, kVkJoinMiter, 10, 0, 0, false},
        {R"x(<rect x="10" y="10" width="50" height="40" stroke-dasharray="5 5"/>)x", kVkPaintColour,
         1, kVkPaintColour, 1, kVkCapButt, kVkJoinMiter, 4, 2, 0, false},
        {R"x(<rect x="10" y="10" width="50" height="40" opacity="0.5"/>)x", kVkPaintColour, 1,
         kVkPaintColour, 1, kVkCapButt, kVkJoinMiter, 4, 0, 0, true},
    };
    for (const Case& c : cases) {
        std::string element = c.element;
        // Inserts after the first space, so `<rect x="10"` becomes `<rect fill="#0000ff"
        // stroke="#ff0000" x="10"`. An element in the table therefore needs a space right after
        // its tag name.
        element.insert(element.find(' ') + 1, paint);
        const auto drawn = ConvertSvg(Doc(element), Profile::kFull);
        ASSERT_EQ(drawn->status, kOk) << c.element;
        const auto shapes = drawn->Shapes();
        // With the viewport frame filtered out, one object must remain, or `shapes[0]` might not
        // be the element under test.
        ASSERT_EQ(shapes.size(), 1u) << c.element;
        const ObjectHeader header = shapes[0]->header();
        VkObjectPaint p{};
        ASSERT_EQ(vkGetObjectPaint(drawn->host.handle, &header, &p), 1) << c.element;
        EXPECT_EQ(p.flags, 0) << c.element;
        EXPECT_EQ(p.fill.kind, c.fillKind) << c.element;
        if (c.fillKind == kVkPaintColour) {
            EXPECT_EQ(p.fill.colour, kBlue) << c.element;
            // Exact comparison holds because 0.5 and 1 have exact binary forms, as do the widths
            // used here.
            EXPECT_EQ(p.fill.alpha, c.fillAlpha) << c.element;
        }
        EXPECT_EQ(p.stroke.kind, c.strokeKind) << c.element;
        if (c.strokeKind == kVkPaintColour) {
            EXPECT_EQ(p.stroke.colour, kRed) << c.element;
            EXPECT_EQ(p.stroke.alpha, 1.0f) << c.element;
        }
        EXPECT_EQ(p.strokeWidth, c.strokeWidth) << c.element;
        EXPECT_EQ(p.cap, c.cap) << c.element;
        EXPECT_EQ(p.join, c.join) << c.element;
        EXPECT_EQ(p.miterLimit, c.miterLimit) << c.element;
        EXPECT_EQ(p.dashCount, c.dashCount) << c.element;
        EXPECT_EQ(p.evenOdd, c.evenOdd) << c.element;
        // Only the presence of a group is checked, not its number.
        EXPECT_EQ(p.group != 0, c.grouped) << c.element;
    }
}

}  // namespace
}  // namespace svgf
