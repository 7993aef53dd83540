// The full profile's reading through the conversion, each case beside what
// the classic profile makes of the same document.
#include <gtest/gtest.h>

#include <cmath>

#include "convert/convert_fixture.h"
#include "svgdoc/named_colours.h"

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
        // A system colour as Chromium paints it; the classic load takes the
        // host's scheme (below).
        {R"x(fill="ButtonFace")x", kOk, kBrushSolid, MakeColour(239, 239, 239), 1},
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
    const auto classic = ConvertSvg(Doc(R"x(<rect width="50" height="50" fill="ButtonFace"/>)x"));
    ASSERT_EQ(classic->status, kOk);
    EXPECT_EQ(V(FirstRect(*classic).brush.colour), MakeColour(192, 192, 192));
}

// Font sizes and weights as browsers compute them: text without a size is
// medium (16 pixels), the CSS keywords size it, bolder and lighter step the
// inherited weight. The classic profile starts from 12 and refuses the
// keywords.
TEST(FullGrammar, FontSizesAndRelativeWeights) {
    struct Case {
        const char* group;  // attributes of a g around the text
        const char* text;   // attributes of the text
        std::int32_t size;
        std::int32_t weight;
    };
    const Case cases[] = {
        {"", "", 16, 0},
        {"", R"(font-size="1.5em")", 24, 0},
        {"", R"(stroke="red" stroke-width="0.25em")", 16, 0},
        {R"(font-size="x-large")", R"(font-size="smaller")", 20, 0},
        {"", R"(font-size="large")", 18, 0},
        {"", R"(style="font-size: XX-SMALL")", 9, 0},
        {R"(font-size="10px")", R"(font-size="larger")", 12, 0},
        {"", R"(font-weight="bolder")", 16, 700},
        {R"(font-weight="bold")", R"(font-weight="bolder")", 16, 900},
        // 400, the normal weight, is 0 in the record
        {R"(font-weight="300")", R"(font-weight="bolder")", 16, 0},
        {R"(font-weight="800")", R"(font-weight="lighter")", 16, 700},
        {"", R"(font-weight="lighter")", 16, 100},
    };
    for (const Case& c : cases) {
        const std::string doc = Doc(std::string("<g ") + c.group + "><text " + c.text +
                                    R"( x="5" y="20">Ab</text></g>)");
        auto full = ConvertSvg(doc, Profile::kFull);
        ASSERT_EQ(full->status, kOk) << c.group << " " << c.text;
        const test::HeldObject* text = nullptr;
        for (const test::HeldObject& o : full->objects) {
            text = o.type() == kObjText ? &o : text;
        }
        ASSERT_NE(text, nullptr) << c.text;
        const TextObject& t = text->As<TextObject>();
        EXPECT_EQ(std::lround(std::fabs(t.fontSize)), c.size) << c.group << " " << c.text;
        EXPECT_EQ(V(t.font.lfWeight), c.weight) << c.group << " " << c.text;
    }
    auto classic = ConvertSvg(Doc(R"(<text x="5" y="20">Ab</text>)"));
    ASSERT_EQ(classic->status, kOk);
    for (const test::HeldObject& o : classic->objects) {
        if (o.type() == kObjText) {
            EXPECT_EQ(std::lround(std::fabs(o.As<TextObject>().fontSize)), 12);
        }
    }
    EXPECT_NE(ConvertSvg(Doc(R"(<text font-size="large" x="5" y="20">Ab</text>)"))->status, kOk);
    // Circles and lines pass font attributes over in the classic profile; to
    // the full one font-size is a presentation attribute there too.
    const std::string circle = Doc(R"(<circle r="20" stroke="red" stroke-width="1em" )"
                                   R"(font-size="10" font-family="x"/>)");
    for (const Profile profile : {Profile::kClassic, Profile::kFull}) {
        auto drawn = ConvertSvg(circle, profile);
        ASSERT_EQ(drawn->status, kOk);
        for (const test::HeldObject* o : drawn->Shapes()) {
            EXPECT_EQ(V(o->As<CircleObject>().pen.width), profile == Profile::kFull ? 10 : 1);
        }
    }
}

}  // namespace
}  // namespace svgf

namespace svgf {
namespace {

std::size_t ClipObjects(const test::Drawn& drawn) {
    std::size_t count = 0;
    for (const test::HeldObject& o : drawn.objects) {
        count += (o.header().flags & kFlagClip) != 0;
    }
    return count;
}

// The root's frame is one clip-flagged object; a viewport that clips adds
// its outline and the object that ends the region.
TEST(FullViewports, NestedViewportsClipUnlessTheirOwnOverflowIsVisible) {
    struct Case {
        const char* body;
        std::size_t classic;
        std::size_t full;
    };
    const Case cases[] = {
        {R"x(<svg width="50" height="50"><rect width="80" height="80"/></svg>)x", 1, 3},
        {R"x(<svg width="50" height="50" overflow="visible"><rect width="80" height="80"/></svg>)x",
         1, 1},
        {R"x(<svg width="50" height="50" style="overflow: auto"><rect width="80" height="80"/></svg>)x",
         1, 1},
        // overflow does not inherit: the g's visible is not the svg's.
        {R"x(<g overflow="visible"><svg width="50" height="50"><rect width="80" height="80"/></svg></g>)x",
         1, 3},
        {R"x(<symbol id="s"><rect width="80" height="80"/></symbol><use xlink:href="#s" width="50" height="50"/>)x",
         1, 3},
        {R"x(<symbol id="s" overflow="visible"><rect width="80" height="80"/></symbol><use xlink:href="#s" width="50" height="50"/>)x",
         1, 1},
    };
    for (const Case& c : cases) {
        const std::string doc =
            Doc(c.body, R"x(width="100" height="100" xmlns:xlink="http://www.w3.org/1999/xlink")x");
        auto classic = ConvertSvg(doc);
        ASSERT_EQ(classic->status, kOk) << c.body;
        EXPECT_EQ(ClipObjects(*classic), c.classic) << c.body;
        auto full = ConvertSvg(doc, Profile::kFull);
        ASSERT_EQ(full->status, kOk) << c.body;
        EXPECT_EQ(ClipObjects(*full), c.full) << c.body;
    }
}

// Percentages of a nested viewport's viewBox in the full profile; of the
// root's viewport (and for sizes of its diagonal) in the classic one.
TEST(FullViewports, PercentagesResolveAgainstTheNearestViewport) {
    const std::string doc = Doc(
        R"x(<svg x="100" width="100" height="100" viewBox="0 0 50 50"><rect x="10%" width="50%" height="20%"/></svg>)x",
        R"x(width="200" height="100")x");
    struct Case {
        Profile profile;
        double x0, x1, y1;  // the rectangle's corners in drawing units
    };
    // Full: x 5, width 25, height 10 of the viewBox's units, scaled by 2.
    const Case cases[] = {
        {Profile::kFull, 110, 160, -20},
        {Profile::kClassic, 140, 140 + 2 * 79.05694150420949, -2 * 31.622776601683793}};
    for (const Case& c : cases) {
        auto drawn = ConvertSvg(doc, c.profile);
        ASSERT_EQ(drawn->status, kOk);
        const RectangleObject rect = FirstRect(*drawn);
        EXPECT_NEAR(V(rect.corner1.x), c.x0, 1e-9);
        EXPECT_NEAR(V(rect.corner2.x), c.x1, 1e-9);
        EXPECT_NEAR(V(rect.corner2.y), c.y1, 1e-9);
    }
}

}  // namespace
}  // namespace svgf

namespace svgf {
namespace {

// The colours of the rectangles drawn (not hidden), in order, of `xml`
// loaded with the user's `languages`.
std::vector<std::uint32_t> DrawnRectColours(std::string_view xml, Profile profile,
                                            std::vector<std::string> languages) {
    test::Drawn drawn;
    ParseContext context;
    context.profile = profile;
    context.diagnostics.tolerant = true;
    context.languages = std::move(languages);
    EXPECT_EQ(ParseBuffer(context, xml), kOk);
    EXPECT_EQ(ConvertTable(drawn.host.handle, context), kOk);
    EXPECT_EQ(vkEnumerateObjects(drawn.host.handle, test::detail::Collect, &drawn, 0), kOk);
    std::vector<std::uint32_t> colours;
    for (const test::HeldObject* shape : drawn.Shapes()) {
        if (shape->type() == kObjRectangle && (shape->header().flags & kFlagHidden) == 0) {
            colours.push_back(shape->As<RectangleObject>().brush.colour);
        }
    }
    return colours;
}

TEST(FullSwitch, TheFirstChildWhoseConditionsPassIsDrawn) {
    const std::uint32_t red = MakeColour(255, 0, 0);
    const std::uint32_t green = MakeColour(0, 128, 0);
    const std::uint32_t blue = MakeColour(0, 0, 255);
    const std::string languages = Doc(R"x(<switch>
        <rect systemLanguage="fr, de-CH" width="5" height="5" fill="red"/>
        <rect systemLanguage="en" width="5" height="5" fill="green"/>
        <rect width="5" height="5" fill="blue"/></switch>)x");
    struct Case {
        std::string doc;
        std::vector<std::string> languages;
        std::vector<std::uint32_t> full;
    };
    const Case cases[] = {
        {languages, {"en"}, {green}},
        {languages, {"en-gb"}, {green}},  // a tag matches its language
        {languages, {"de"}, {red}},       // and a language its tags
        {languages, {"ja", "fr"}, {red}},
        {languages, {"ja"}, {blue}},
        {Doc(R"x(<switch><rect requiredExtensions="http://example.org/x" width="5" height="5" fill="red"/>
             <rect requiredExtensions=" " requiredFeatures="http://example.org/unknown" width="5"
             height="5" fill="green"/></switch>)x"),
         {"en"},
         {green}},
        // Through a use, and with no child passing.
        {Doc(R"x(<defs><switch id="s"><rect systemLanguage="fr" width="5" height="5" fill="red"/>
             <rect width="5" height="5" fill="blue"/></switch></defs><use xlink:href="#s"/>
             <switch><rect systemLanguage="fr" width="5" height="5" fill="red"/></switch>)x",
             R"x(width="100" height="100" xmlns:xlink="http://www.w3.org/1999/xlink")x"),
         {"en"},
         {blue}},
        // Conditions on any element.
        {Doc(R"x(<rect systemLanguage="xx" width="5" height="5" fill="red"/><g systemLanguage="en">
             <rect width="5" height="5" fill="green"/></g>)x"),
         {"en"},
         {green}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawnRectColours(c.doc, Profile::kFull, c.languages), c.full) << c.doc;
    }
    // The classic profile draws every child.
    EXPECT_EQ(DrawnRectColours(languages, Profile::kClassic, {"en"}),
              (std::vector<std::uint32_t>{red, green, blue}));
}

}  // namespace
}  // namespace svgf

namespace svgf {
namespace {

TEST(FullDisplay, DisplayNoneHidesTheSubtreeAndLinksDrawAsGroups) {
    const std::uint32_t red = MakeColour(255, 0, 0);
    const std::uint32_t green = MakeColour(0, 128, 0);
    const std::string_view root =
        R"x(width="100" height="100" xmlns:xlink="http://www.w3.org/1999/xlink")x";
    struct Case {
        std::string doc;
        std::vector<std::uint32_t> classic;  // tolerant
        std::vector<std::uint32_t> full;
    };
    const Case cases[] = {
        {Doc(R"x(<g display="none"><rect display="inline" width="5" height="5" fill="red"/></g>
             <rect width="5" height="5" fill="green"/>)x"),
         {red, green},
         {green}},
        // Through a use: the classic profile lets the child's own display
        // override the group's.
        {Doc(R"x(<defs><g id="g" display="none"><rect display="inline" width="5" height="5"
             fill="red"/></g><rect id="r" display="none" width="5" height="5" fill="red"/></defs>
             <use xlink:href="#g"/><use xlink:href="#r"/><use xlink:href="#v" display="none"/>
             <rect id="v" width="5" height="5" fill="green"/>)x",
             root),
         {red, green},
         {green}},
        // A hidden use shows what its content makes visible again.
        {Doc(R"x(<defs><g id="g"><rect width="5" height="5" fill="red"/>
             <rect visibility="visible" width="5" height="5" fill="green"/></g></defs>
             <use xlink:href="#g" visibility="hidden"/>)x",
             root),
         {green},
         {green}},
        {Doc(R"x(<a href="https://example.org/"><rect width="5" height="5" fill="green"/></a>)x"),
         {},
         {green}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawnRectColours(c.doc, Profile::kClassic, {"en"}), c.classic) << c.doc;
        EXPECT_EQ(DrawnRectColours(c.doc, Profile::kFull, {"en"}), c.full) << c.doc;
    }
}

}  // namespace
}  // namespace svgf

namespace svgf {
namespace {

TEST(FullEntities, MarkupInContentDrawsAsElements) {
    const std::uint32_t red = MakeColour(255, 0, 0);
    const std::uint32_t green = MakeColour(0, 128, 0);
    const std::uint32_t blue = MakeColour(0, 0, 255);
    const std::string doctype = R"x(<!DOCTYPE svg [
        <!ENTITY Rect "<rect width='5' height='5' fill='&c;'/>">
        <!ENTITY c "green">
        <!ENTITY Pair "&Rect;<g fill='blue'><rect width=&#34;5&#34; height='5'/></g>">
        <!ENTITY Broken "<rect width='5' height='5' fill='red'>">
        <!ENTITY loop "<rect width='1' height='1' fill='red'/>&loop;">
        ]>)x";
    const std::string_view root = R"x(<svg xmlns="http://www.w3.org/2000/svg">)x";
    struct Case {
        const char* content;
        std::vector<std::uint32_t> full;
        std::vector<std::uint32_t> classic;  // the tolerant classic load
    };
    const Case cases[] = {
        {"&Rect;", {green}, {}},
        {"<g>&Pair;</g><rect width='5' height='5' fill='red'/>", {green, blue, red}, {red}},
        // Markup that is not well-formed content is passed over.
        {"&Broken;&Rect;", {green}, {}},
        // A runaway reference stops at the nesting bound.
        {"&loop;", std::vector<std::uint32_t>(8, red), {}},
    };
    for (const Case& c : cases) {
        const std::string doc = doctype + std::string(root) + c.content + "</svg>";
        EXPECT_EQ(DrawnRectColours(doc, Profile::kFull, {"en"}), c.full) << c.content;
        EXPECT_EQ(DrawnRectColours(doc, Profile::kClassic, {"en"}), c.classic) << c.content;
    }
}

}  // namespace
}  // namespace svgf

namespace svgf {
namespace {

TEST(FullViewports, ARootWithoutSizeIsShownAtOneUnitPerPixel) {
    struct Case {
        const char* root;  // attributes of the root
        const char* content;
        double width, height;  // the natural size in the full profile
    };
    const Case cases[] = {
        {"", "<rect x='20' y='10' width='100' height='50'/>", 120, 60},
        // The far corner takes in half the widest stroke.
        {"", "<rect x='10' y='10' width='100' height='50' stroke='black' stroke-width='10'/>", 115,
         65},
        {R"x(width="100%" height="100%")x", "<rect x='-20' y='-10' width='100' height='50'/>", 80,
         40},
        // Nothing right of and below the origin: no size of its own.
        {"", "<rect x='-200' y='10' width='100' height='50'/>", 0, 0},
        {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        const std::string doc = std::string(R"x(<svg xmlns="http://www.w3.org/2000/svg" )x") +
                                c.root + ">" + c.content + "</svg>";
        for (const Profile profile : {Profile::kFull, Profile::kClassic}) {
            test::Drawn drawn;
            ParseContext context;
            context.profile = profile;
            context.diagnostics.tolerant = true;
            ASSERT_EQ(ParseBuffer(context, doc), kOk) << doc;
            NaturalSize natural;
            ASSERT_EQ(ConvertTable(drawn.host.handle, context, &natural), kOk) << doc;
            VkPoint lower{}, upper{};
            drawn.Extents(lower, upper);
            if (profile == Profile::kFull) {
                EXPECT_EQ(natural.known(), c.width > 0) << doc;
                if (!natural.known()) {
                    natural = {0, 0};
                }
                EXPECT_EQ(natural.width, c.width) << doc;
                EXPECT_EQ(natural.height, c.height) << doc;
                EXPECT_EQ(lower.x, 0.0) << doc;
                EXPECT_EQ(upper.y, 0.0) << doc;
                EXPECT_EQ(upper.x, c.width) << doc;
                EXPECT_EQ(lower.y, -c.height) << doc;
            } else {
                // The classic profile fits what it draws.
                EXPECT_FALSE(natural.known()) << doc;
                if (*c.content != '\0') {
                    EXPECT_EQ(upper.x - lower.x, 100.0) << doc;
                }
            }
        }
    }
}

}  // namespace
}  // namespace svgf
