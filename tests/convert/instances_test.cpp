// Content drawn through `use`: placement, style taken from the use, symbols
// and nested svg viewports, and the limits on hostile references.
#include <gtest/gtest.h>

#include <string>

#include "convert/convert_limits.h"
#include "instance_fixture.h"

namespace svgf {
namespace {

using test::ConvertSvg;
using test::DrawnShapes;
using test::Placed;

// Converts documents that draw content through use elements, symbols and nested svg elements, and
// checks where the resulting shapes land and how they are styled. Each test takes the visible
// shapes from DrawnShapes, which leaves out hidden objects such as the originals in defs, and
// asserts their number before indexing them in drawing order. ExpectPlaced then moves a shape's
// own point through the placement of its group and compares the result. Expected y values are the
// SVG ones negated. Further tests cover references that lead back to themselves and the limits on
// expansion.
#define V(field) (+(field))

// Gives the root a size of 100 by 100 and no viewBox. Tests that need another root call test::Doc
// with their own attributes.
std::string Doc(std::string_view body) {
    return test::Doc(body,
                     R"x(xmlns:xlink="http://www.w3.org/1999/xlink" width="100" height="100")x");
}

// The tolerance absorbs rounding from the sine and cosine in Placed. `what` labels the failure
// when a test checks several shapes.
void ExpectPlaced(const test::Drawn& d, const test::HeldObject& o, const VkPoint& p, double x,
                  double y, const char* what = "") {
    const auto placed = Placed(d, o, p);
    EXPECT_NEAR(placed.x, x, 1e-9) << what;
    EXPECT_NEAR(placed.y, y, 1e-9) << what;
}

TEST(Use, RectInDefsIsDrawnAtTheUsesXAndY) {
    auto d = ConvertSvg(Doc(R"x(<defs><rect id="r" width="5" height="6"/></defs>)x"
                            R"x(<use xlink:href="#r" x="10" y="20"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(shapes[0]->type(), kObjRectangle);
    const auto rect = shapes[0]->As<RectangleObject>();
    ExpectPlaced(*d, *shapes[0], rect.corner1, 10, -20);
    // The size 5 by 6 is added to the use's position: (10 + 5, 20 + 6), with y negated.
    ExpectPlaced(*d, *shapes[0], rect.corner2, 15, -26);
}

// The full profile places text drawn through a use by the use's transform,
// as it places shapes; the classic records keep the text where it stands.
TEST(Use, FullProfileTextTakesTheUsesTransform) {
    const std::string doc = Doc(R"x(<defs><text id="t" x="5" y="30">T</text></defs>)x"
                                R"x(<use xlink:href="#t" x="20" y="10" transform="scale(2)"/>)x");
    struct Case {
        Profile profile;
        double x, y;
    };
    for (const Case c : {Case{Profile::kFull, 50, -80}, Case{Profile::kClassic, 5, -30}}) {
        auto d = ConvertSvg(doc, c.profile);
        ASSERT_EQ(d->status, kOk);
        const auto shapes = DrawnShapes(*d);
        ASSERT_EQ(shapes.size(), 1u);
        ASSERT_EQ(shapes[0]->type(), kObjText);
        ExpectPlaced(*d, *shapes[0], shapes[0]->As<TextObject>().anchor, c.x, c.y,
                     c.profile == Profile::kFull ? "full" : "classic");
    }
}

TEST(Use, LengthsInUnitsAreConvertedOnceForEveryInstance) {
    // 1in is 96 user units: drawn where it stands (hidden, in defs) and
    // twice through uses, each the same size.
    auto d = ConvertSvg(Doc(R"x(<defs><rect id="r" width="1in" height="0.5in"/></defs>)x"
                            R"x(<use xlink:href="#r"/><use xlink:href="#r" x="100"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 2u);
    ExpectPlaced(*d, *shapes[0], shapes[0]->As<RectangleObject>().corner2, 96, -48);
    // 100 from the use plus 96 from the width. Checking both instances would show a length that
    // had been altered between the first and the second.
    ExpectPlaced(*d, *shapes[1], shapes[1]->As<RectangleObject>().corner2, 196, -48);
}

TEST(Use, GroupWithTwoShapesAndUseOfAUse) {
    auto d = ConvertSvg(Doc(R"x(<defs><g id="g" transform="translate(1,2)">)x"
                            R"x(<rect width="5" height="5"/><circle cx="10" cy="10" r="2"/></g>)x"
                            R"x(<use id="u" xlink:href="#g" x="10"/></defs>)x"
                            R"x(<use xlink:href="#u" y="30"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 2u);
    ASSERT_EQ(shapes[0]->type(), kObjRectangle);
    ASSERT_EQ(shapes[1]->type(), kObjCircle);
    // use y 30, use x 10, group translate(1,2).
    ExpectPlaced(*d, *shapes[0], shapes[0]->As<RectangleObject>().corner1, 11, -32);
    // The circle's centre (10,10) moves by (1,2), (10,0) and (0,30) to (21,42).
    ExpectPlaced(*d, *shapes[1], shapes[1]->As<CircleObject>().centre, 21, -42);
}

// The use's x is applied inside its transform, so it is scaled as well: the corners come out at 2
// * (0 + 10) = 20 and 2 * (5 + 10) = 30. In the opposite order the first would lie at 10.
TEST(Use, TransformComesBeforeTheXAndYTranslation) {
    auto d = ConvertSvg(Doc(R"x(<defs><rect id="r" width="5" height="5"/></defs>)x"
                            R"x(<use xlink:href="#r" x="10" transform="scale(2)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 1u);
    const auto rect = shapes[0]->As<RectangleObject>();
    ExpectPlaced(*d, *shapes[0], rect.corner1, 20, 0);
    ExpectPlaced(*d, *shapes[0], rect.corner2, 30, -10);
}

// The rects before and after the use are checked too, because an instance has a placement of its
// own and the group's must be in force again once it ends.
TEST(Use, InsideATranslatedGroupKeepsTheGroupsPlacement) {
    auto d = ConvertSvg(Doc(R"x(<defs><rect id="r" width="5" height="5"/></defs>)x"
                            R"x(<g transform="translate(100,0)"><rect width="1" height="1"/>)x"
                            R"x(<use xlink:href="#r" x="10"/><rect y="50" width="1" height="1"/>)x"
                            R"x(</g>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 3u);
    ExpectPlaced(*d, *shapes[0], shapes[0]->As<RectangleObject>().corner1, 100, 0, "before");
    ExpectPlaced(*d, *shapes[1], shapes[1]->As<RectangleObject>().corner1, 110, 0, "instance");
    // x is back at 100, not 110: the use's offset does not leak into the next sibling.
    ExpectPlaced(*d, *shapes[2], shapes[2]->As<RectangleObject>().corner1, 100, -50, "after");
}

// An instance inherits from its use, not from the ancestors of the original, so the path turns red
// although its group in defs is green. An explicit fill wins even when it is black, the initial
// value in SVG, so "was set" cannot be decided by comparing with the default.
TEST(Use, StyleComesFromTheUseUnlessTheContentSetsIt) {
    auto d = ConvertSvg(Doc(
        R"x(<defs><g fill="green"><path id="p" d="M0 0 L5 0 L5 5"/>)x"
        R"x(<rect id="own" width="1" height="1" fill="blue"/>)x"
        R"x(<rect id="black" width="1" height="1" fill="black"/></g></defs>)x"
        R"x(<use xlink:href="#p" fill="#FF0000"/><use xlink:href="#own" fill="#FF0000"/>)x"
        R"x(<use xlink:href="#black" fill="#FF0000"/>)x"
        // The content's own place keeps its style: drawn where it stands, in green.
        R"x(<g fill="green"><circle id="c" r="3"/></g><use xlink:href="#c" fill="#FF0000"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 5u);
    // Colours hold red in the lowest byte, so #FF0000 reads 0x0000FF here and blue reads 0xFF0000.
    // The unary plus in V yields a temporary value, so the EXPECT macros do not bind a reference
    // to the record's field.
    EXPECT_EQ(V(shapes[0]->As<PathObject>().brush.colour), 0x0000FFu);       // the use's red
    EXPECT_EQ(V(shapes[1]->As<RectangleObject>().brush.colour), 0xFF0000u);  // its own blue
    EXPECT_EQ(V(shapes[2]->As<RectangleObject>().brush.colour), 0x000000u);  // its own black
    EXPECT_EQ(V(shapes[3]->As<CircleObject>().brush.colour), 0x008000u);     // in place
    // The same circle as shapes[3], now red: making the instance must neither take over the green
    // of the original's group nor change the original.
    EXPECT_EQ(V(shapes[4]->As<CircleObject>().brush.colour), 0x0000FFu);     // instance
}

TEST(Use, WhatAnAncestorOfTheContentSetIsNotTheContentsOwn) {
    // The content's ancestors outside the instance set the fill; the
    // content itself set nothing (g2, the first rect) or something else
    // (the stroke of the second): the use's fill reaches both.
    auto d = ConvertSvg(Doc(R"x(<defs><g fill="blue"><g id="g2"><rect width="1" height="1"/>)x"
                            R"x(</g><rect id="r" width="1" height="1" stroke="black"/></g></defs>)x"
                            R"x(<use xlink:href="#g2" fill="#FF0000"/><use xlink:href="#r" )x"
                            R"x(fill="#FF0000"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(V(shapes[0]->As<RectangleObject>().brush.colour), 0x0000FFu);
    EXPECT_EQ(V(shapes[1]->As<RectangleObject>().brush.colour), 0x0000FFu);
    // Taking the fill from the use must not cost the rect the stroke it sets itself.
    EXPECT_EQ(V(shapes[1]->As<RectangleObject>().pen.style), kPenSolid);
}

TEST(Use, SymbolViewBoxIsFittedIntoTheUsesWidthAndHeight) {
    // viewBox 10 by 10 into 40 by 20, xMidYMid meet: scale 2, centred across.
    auto d =
        ConvertSvg(Doc(R"x(<symbol id="s" viewBox="0 0 10 10"><circle cx="5" cy="5" r="5"/>)x"
                       R"x(</symbol><use xlink:href="#s" x="10" y="10" width="40" height="20"/>)x"
                       R"x(<use xlink:href="#s" width="40" height="20" )x"
                       R"x(transform="translate(0,50)"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 2u);  // nothing where the symbol stands
    const auto circle = shapes[0]->As<CircleObject>();
    // The scale is min(40/10, 20/10) = 2. The fitted content is 20 wide in a width of 40, so it
    // starts 10 in, and the centre (5,5) lies another 10 on; the use's own x and y add 10 each.
    ExpectPlaced(*d, *shapes[0], circle.centre, 10 + 10 + 10, -(10 + 10));
    // The placement has no rotation, so x does not depend on the y passed in, and 0 will do.
    const auto edge = Placed(*d, *shapes[0], V(circle.centre.x) + V(circle.radius), 0);
    EXPECT_NEAR(edge.x - (10 + 10 + 10), 10, 1e-9);  // radius 5 scaled by 2
    // With no x or y on this use, x is 10 + 10 = 20, and y is 50 from the transform plus 10.
    ExpectPlaced(*d, *shapes[1], shapes[1]->As<CircleObject>().centre, 20, -60);
}

TEST(Use, GlyphSymbolsAboveTheirBaselineAreDrawnWhole) {
    // As cairo writes text: every glyph a symbol marked overflow="visible",
    // its outline above y 0, placed at the baseline by a use without a size.
    // The viewport does not cut the glyph: no clip outline comes before it.
    auto d = ConvertSvg(Doc(R"x(<defs><symbol overflow="visible" id="glyph0-1">)x"
                            R"x(<path d="M 1 -7 L 5 -7 L 5 0 L 1 0 Z"/></symbol></defs>)x"
                            R"x(<use xlink:href="#glyph0-1" x="10" y="50"/>)x"));
    ASSERT_EQ(d->status, kOk);
    // The loop must go by reference, as the first object is recognised by its address. That one
    // may carry the clip flag; no later one may.
    for (const test::HeldObject& o : d->objects) {
        EXPECT_TRUE((V(o.header().flags) & kFlagClip) == 0 || &o == &d->objects[0]);
    }
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 1u);
    // The path's first point (1,-7) lies above the baseline at y 50, so it lands at (11,43).
    ExpectPlaced(*d, *shapes[0], shapes[0]->points[0], 11, -43);
}

TEST(Use, SymbolWithoutSizeTakesTheWholeViewport) {
    auto d = ConvertSvg(
        test::Doc(R"x(<symbol id="s" viewBox="0 0 10 10" preserveAspectRatio="none">)x"
                  R"x(<rect width="10" height="10"/></symbol><use xlink:href="#s"/>)x",
                  R"x(xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 200 100")x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 1u);
    // Without a width or height the symbol fills the root's 200 by 100 viewBox. With "none" the 10
    // by 10 content is stretched by 20 across and by 10 down.
    ExpectPlaced(*d, *shapes[0], shapes[0]->As<RectangleObject>().corner2, 200, -100);
}

TEST(Use, ReferencedSvgIsAViewport) {
    auto d = ConvertSvg(Doc(R"x(<defs><svg id="v" x="5" width="10" height="10" viewBox="0 0 1 1">)x"
                            R"x(<rect width="1" height="1"/></svg></defs>)x"
                            R"x(<use xlink:href="#v" width="20" height="20"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 1u);
    // The use's 20 by 20 replaces the svg's own 10 by 10, while the svg's x of 5 still counts: 5 +
    // 20 = 25. With its own size the corner would be at 15.
    ExpectPlaced(*d, *shapes[0], shapes[0]->As<RectangleObject>().corner2, 25, -20);
}

// Covers a use of itself, a missing and an empty reference, and cycles through siblings, ancestors
// and defs. These are dropped quietly: the load still succeeds.
TEST(Use, ReferencesThatDrawNothing) {
    const char* cases[] = {
        R"x(<use id="u" xlink:href="#u"/>)x",
        R"x(<use xlink:href="#nothing"/>)x",
        R"x(<use xlink:href=""/>)x",
        R"x(<g id="a"><use xlink:href="#b"/></g><g id="b"><use xlink:href="#a"/></g>)x",
        R"x(<g id="top"><g><use xlink:href="#top"/></g></g>)x",
        R"x(<defs><g id="x"><use xlink:href="#y"/></g><use id="y" xlink:href="#x"/></defs>)x"
        R"x(<use xlink:href="#x"/>)x",
    };
    for (const char* body : cases) {
        auto d = ConvertSvg(Doc(body));
        EXPECT_EQ(d->status, kOk) << body;
        EXPECT_TRUE(DrawnShapes(*d).empty()) << body;
    }
}

TEST(Use, AncestorReferenceDrawsTheRestOnce) {
    auto d = ConvertSvg(Doc(R"x(<g id="g"><rect width="1" height="1"/><use xlink:href="#g"/></g>)x"
                            R"x(<rect x="5" width="1" height="1"/>)x"));
    ASSERT_EQ(d->status, kOk);
    // The rect in the group and the one after it. Following the reference even once would add a
    // third.
    EXPECT_EQ(DrawnShapes(*d).size(), 2u);
}

TEST(Use, NestedUsesBeyondTheBoundFailWithoutMakingMore) {
    // Ten uses of the level below in each of nine levels: a billion rects.
    std::string body = R"x(<defs><rect id="l0" width="1" height="1"/>)x";
    for (int level = 1; level <= 9; ++level) {
        body += "<g id=\"l" + std::to_string(level) + "\">";
        for (int i = 0; i < 10; ++i) {
            body += "<use xlink:href=\"#l" + std::to_string(level - 1) + "\"/>";
        }
        body += "</g>";
    }
    body += R"x(</defs><use xlink:href="#l9"/>)x";
    auto d = ConvertSvg(Doc(body));
    EXPECT_EQ(d->status, kNoMemory);
    EXPECT_LE(static_cast<std::int64_t>(d->objects.size()),
              limits::kMaxConvertedObjects + limits::kObjectsPerRecord * 200);
    EXPECT_GT(d->objects.size(), 1000u);
}

// `levels` groups l1 ... lN in defs, each of ten uses of the level below
// (l0, which `content` defines), and one use of the top level. `moved`
// places every instance at a place of its own (the i-th use of level k at
// i * 10^(k-1)).
std::string NestedUses(std::string_view content, int levels, bool moved) {
    std::string body = "<defs>" + std::string(content);
    int scale = 1;
    for (int level = 1; level <= levels; ++level, scale *= 10) {
        body += "<g id=\"l" + std::to_string(level) + "\">";
        for (int i = 0; i < 10; ++i) {
            body += "<use xlink:href=\"#l" + std::to_string(level - 1) + "\"";
            if (moved) {
                body += " x=\"" + std::to_string(i * scale) + "\"";
            }
            body += "/>";
        }
        body += "</g>";
    }
    return body + "</defs><use xlink:href=\"#l" + std::to_string(levels) + "\"/>";
}

std::string Repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

TEST(Use, EverythingInstancesMakeCountsAgainstOneBudget) {
    const std::string clip100 =
        "<clipPath id=\"c\">" + Repeated(R"x(<rect width="1" height="1"/>)x", 100) + "</clipPath>";
    const std::string longPath = "<path id=\"l0\" d=\"M0 0" + Repeated(" 1 1", 100'000) + "\"/>";
    const std::string longText = "<text id=\"t\">" + std::string(100'000, 'a') + "</text>";
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        // Every clipped instance adds the clip's hundred outlines.
        {"clip outlines",
         NestedUses(clip100 + R"x(<rect id="l0" width="5" height="5" clip-path="url(#c)"/>)x", 5,
                    true)},
        // Each instance of the text makes a thousand glyph objects.
        {"glyph objects",
         NestedUses(R"x(<text id="l0" dx="1 1">)x" + std::string(1000, 'a') + "</text>", 4, false)},
        // A text of 100,000 characters drawn again by each of 2,000 trefs.
        {"trefs", longText + "<text>" + Repeated(R"x(<tref xlink:href="#t"/>)x", 2000) + "</text>"},
        // A billion points.
        {"points", NestedUses(longPath, 4, false)},
    };
    for (const auto& c : cases) {
        // Converted only: the objects made before the bound are not read back.
        test::HostHandle host;
        ParseContext context;
        ASSERT_EQ(ParseBuffer(context, Doc(c.body)), kOk) << c.name;
        EXPECT_EQ(ConvertTable(host.handle, context), kNoMemory) << c.name;
    }
}

TEST(Use, InstancesClippedAlikeShareOneRegion) {
    // A hundred thousand instances at one place, each clipped by the same
    // hundred rects: the outlines are added once.
    const std::string clip100 =
        "<clipPath id=\"c\">" + Repeated(R"x(<rect width="1" height="1"/>)x", 100) + "</clipPath>";
    auto d = ConvertSvg(Doc(NestedUses(
        clip100 + R"x(<rect id="l0" width="5" height="5" clip-path="url(#c)"/>)x", 5, false)));
    ASSERT_EQ(d->status, kOk);
    std::size_t outlines = 0;
    for (const auto& o : d->objects) {
        outlines += (V(o.header().flags) & kFlagClip) != 0 && o.points.size() > 1 ? 1 : 0;
    }
    // The outlines of the rect where it stands, of the first instance, and
    // the viewport frame.
    EXPECT_EQ(outlines, 100u + 100u + 1u);
    EXPECT_EQ(DrawnShapes(*d).size(), 100'000u);
}

TEST(Use, LongChainsOfUsesStopAtTheNestingBound) {
    std::string body = R"x(<defs><rect id="u0" width="1" height="1"/>)x";
    constexpr int kChain = 5000;
    for (int i = 1; i <= kChain; ++i) {
        body += "<use id=\"u" + std::to_string(i) + "\" xlink:href=\"#u" + std::to_string(i - 1) +
                "\"/>";
    }
    body += "</defs><use xlink:href=\"#u" + std::to_string(kChain) + "\"/>";
    // Reaches the rect through 11 nested uses, this one and u10 down to u1, so the nesting bound
    // must allow at least that many.
    body += R"x(<use xlink:href="#u10" x="3"/>)x";
    auto d = ConvertSvg(Doc(body));
    // A chain that is too deep is dropped without an error, unlike the excess of objects in the
    // test above.
    ASSERT_EQ(d->status, kOk);
    // Only the short chain reaches its rect.
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 1u);
    ExpectPlaced(*d, *shapes[0], shapes[0]->As<RectangleObject>().corner1, 3, 0);
}

TEST(Use, HiddenUsesAndTemplatesDrawNothingWhereTheyStand) {
    auto d = ConvertSvg(Doc(R"x(<rect id="r" width="1" height="1"/>)x"
                            R"x(<defs><use xlink:href="#r" x="5"/></defs>)x"
                            R"x(<symbol><rect width="2" height="2"/></symbol>)x"
                            R"x(<marker><rect width="3" height="3"/></marker>)x"
                            R"x(<use xlink:href="#r" x="7" display="none"/>)x"));
    ASSERT_EQ(d->status, kOk);
    // Just the first rect counts: the use in defs, the symbol, the marker and the use with
    // display="none" add nothing.
    EXPECT_EQ(DrawnShapes(*d).size(), 1u);
}

TEST(NestedSvg, IsDrawnInItsViewportWithoutResettingTheDrawings) {
    auto d =
        ConvertSvg(test::Doc(R"x(<svg x="10" y="10" width="20" height="20" viewBox="0 0 2 2">)x"
                             R"x(<rect width="1" height="1"/></svg>)x",
                             R"x(viewBox="0 0 100 100")x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 1u);
    const auto rect = shapes[0]->As<RectangleObject>();
    ExpectPlaced(*d, *shapes[0], rect.corner1, 10, -10);
    // The 2 by 2 viewBox in a 20 by 20 viewport gives scale 10, so the unit rect spans 10 to 20 on
    // both axes.
    ExpectPlaced(*d, *shapes[0], rect.corner2, 20, -20);
    VkPoint lower{}, upper{};
    d->Extents(lower, upper);
    // The extents must still come from the root's viewBox of 100 by 100, not from the nested one.
    EXPECT_DOUBLE_EQ(V(upper.x) - V(lower.x), 100.0);
    EXPECT_DOUBLE_EQ(V(upper.y) - V(lower.y), 100.0);
}

TEST(Groups, AChildWithContentOfItsOwnDoesNotEndTheGroupEarly) {
    // The defs and the switch hold records of their own; the group still
    // places the use and the last rect.
    auto d = ConvertSvg(Doc(R"x(<g transform="translate(50,0)"><defs><rect id="r" width="1" )x"
                            R"x(height="1"/></defs><switch><rect y="5" width="1" height="1"/>)x"
                            R"x(</switch><use xlink:href="#r" y="10"/>)x"
                            R"x(<rect y="20" width="1" height="1"/></g>)x"
                            R"x(<rect y="30" width="1" height="1"/>)x"));
    ASSERT_EQ(d->status, kOk);
    const auto shapes = DrawnShapes(*d);
    ASSERT_EQ(shapes.size(), 4u);
    // The first three shapes (the switch's rect, the instance and the group's last rect) carry the
    // translation by 50. The fourth stands after the group and must not.
    const double x[] = {50, 50, 50, 0};
    const double y[] = {5, 10, 20, 30};
    for (std::size_t i = 0; i < 4; ++i) {
        // The temporary string lives until the end of the full expression, so its c_str() stays
        // valid throughout the call.
        ExpectPlaced(*d, *shapes[i], shapes[i]->As<RectangleObject>().corner1, x[i], -y[i],
                     std::to_string(i).c_str());
    }
}

}  // namespace
}  // namespace svgf
