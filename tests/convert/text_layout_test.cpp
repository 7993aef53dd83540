// Text elements through the conversion: the text objects (type 14) that the
// layout makes for text, tspan and tref chunks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/convert_fixture.h"
#include "convert/text_layout.h"

namespace svgf {
namespace {

using test::ConvertSvg;
using test::Doc;

// Converts short SVG bodies and checks the text objects that the layout produces: how characters
// are split into objects, where these stand, how they are turned and which font they carry. Labels
// runs the conversion, expects success and copies the text records into plain Label values, which
// outlive the drawing; Texts reduces those to their strings. Tests that need brush colours, object
// types or a failing status call ConvertSvg themselves. Expected y values are negative because the
// records count y upwards while SVG counts it downwards. Escapements are tenths of a degree,
// counter-clockwise, so an SVG rotate is subtracted.
#define V(field) (+(field))

struct Label {
    std::string text;
    double x = 0;
    double y = 0;
    // The low bits carry the anchor: 4 for start, 6 for middle and 5 for end. 0x20 can be added to
    // them.
    std::int32_t flags = 0;
    // Not reduced to a single turn: an unturned text usually reads 3600, and sums such as 6300
    // occur, so the tests compare the raw number and not the angle it stands for.
    std::int32_t escapement = 0;
    double size = 0;
    std::string face;
    std::int32_t weight = 0;
    int italic = 0;
    int underline = 0;
    // Flags of the object's common header, apart from the text flags above; the hidden bit is read
    // from here.
    std::int32_t headerFlags = 0;
};

// The root attributes can be replaced by tests that need the xlink namespace for references or
// another viewport for percentages.
std::vector<Label> Labels(std::string_view body,
                          std::string_view root = R"(width="100" height="100")") {
    auto d = ConvertSvg(Doc(body, root));
    // A failure is reported with the body but does not stop the helper, so callers check the size
    // or the texts before they index into the result.
    EXPECT_EQ(d->status, kOk) << body;
    std::vector<Label> out;
    for (const auto& o : d->objects) {
        if (o.type() != kObjText) {
            continue;
        }
        const auto r = o.As<TextObject>();
        Label l;
        l.text = r.text;
        // Unary plus yields a temporary value, so nothing downstream can bind a reference to the
        // field inside the record.
        l.x = V(r.anchor.x);
        l.y = V(r.anchor.y);
        l.flags = r.textFlags;
        l.escapement = r.font.lfEscapement;
        l.size = V(r.fontSize);
        l.face = r.font.lfFaceName;
        l.weight = r.font.lfWeight;
        l.italic = r.font.lfItalic;
        l.underline = r.font.lfUnderline;
        l.headerFlags = V(r.header.flags);
        // Checked in passing for each text object, so the tests that go through Labels cover it
        // without naming it.
        EXPECT_EQ(r.fontSize2, 60);
        out.push_back(l);
    }
    return out;
}

// Comparing the whole list of strings fixes the number of objects and their order along with their
// characters.
std::vector<std::string> Texts(const std::vector<Label>& labels) {
    std::vector<std::string> out;
    for (const Label& l : labels) {
        out.push_back(l.text);
    }
    return out;
}

TEST(TextLayout, OneChunkAtItsPosition) {
    const auto l = Labels(R"(<text x="10" y="20">Hello</text>)");
    // Fatal, because the lines below index the vector and would read past its end if nothing was
    // drawn.
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].text, "Hello");
    EXPECT_EQ(l[0].x, 10);
    EXPECT_EQ(l[0].y, -20);
    EXPECT_EQ(l[0].flags, 4);
    EXPECT_EQ(l[0].escapement, 3600);
    // The text sets no font at all, so this size and the face below are the defaults that relative
    // sizes in other tests build on.
    EXPECT_EQ(l[0].size, 12);
    EXPECT_EQ(l[0].face, "Arial");
}

TEST(TextLayout, AnchorsAndTheOutlineFlag) {
    const auto l = Labels(R"(<text text-anchor="middle">a</text><text text-anchor="end">b</text>)"
                          R"(<text text-anchor="start" fill="red">c</text>)"
                          R"(<text fill="blue" stroke="blue">d</text>)");
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].flags, 6);
    EXPECT_EQ(l[1].flags, 5);
    // The bit shows up for a text with a fill attribute and no stroke. The first two texts, filled
    // only by default, lack it, and so does the last one, whose stroke is given too.
    EXPECT_EQ(l[2].flags, 4 | 0x20);
    EXPECT_EQ(l[3].flags, 4);
}

TEST(TextLayout, EscapementFromRotate) {
    const auto l = Labels(R"(<text rotate="90">a</text><text rotate="">b</text>)"
                          R"(<text writing-mode="tb">c</text>)"
                          R"(<text writing-mode="tb"><tspan rotate="10">d</tspan></text>)"
                          R"(<text writing-mode="tb"><tspan>e</tspan></text>)");
    ASSERT_EQ(l.size(), 5u);
    // 3600 - 900: a clockwise quarter turn is taken from a full one.
    EXPECT_EQ(l[0].escapement, 2700);
    // An attribute that is present but empty gives 0, not the 3600 of a text without the
    // attribute.
    EXPECT_EQ(l[1].escapement, 0);
    EXPECT_EQ(l[2].escapement, 3600);
    // In a tspan the vertical writing mode adds 2700, and its own rotate is taken off: 3600 + 2700
    // - 100 = 6200. Without a rotate the sum stays at 6300, as the next line has it.
    EXPECT_EQ(l[3].escapement, 6200);
    EXPECT_EQ(l[4].escapement, 6300);
    // A tref's turn is its rotate alone, 0 without one.
    const auto t = Labels(R"(<defs><text id="t">Hi</text></defs>)"
                          R"(<text writing-mode="tb"><tref xlink:href="#t" rotate="10"/></text>)"
                          R"(<text writing-mode="tb"><tref xlink:href="#t" rotate=""/></text>)",
                          R"(width="100" height="100" xmlns:xlink="http://www.w3.org/1999/xlink")");
    ASSERT_EQ(t.size(), 2u);
    // 3600 - 100. The vertical writing mode of the text around it adds nothing here, unlike for a
    // tspan.
    EXPECT_EQ(t[0].escapement, 3500);
    EXPECT_EQ(t[1].escapement, 0);
}

TEST(TextLayout, TSpansContinueOnTheLine) {
    const auto l = Labels(R"(<text x="10" y="20">ab<tspan fill="red">cd</tspan>ef</text>)");
    // The parentheses around the vector are needed: the preprocessor does not treat braces as
    // grouping and would split the macro's arguments at the commas inside.
    ASSERT_EQ(Texts(l), (std::vector<std::string>{"ab", "cd", "ef"}));
    EXPECT_EQ(l[0].x, 10);
    // Advances depend on the font's metrics, so only a lower bound is set: two letters at size 12
    // must move the pen by more than 5.
    EXPECT_GT(l[1].x, l[0].x + 5);
    EXPECT_GT(l[2].x, l[1].x + 5);
    for (const Label& label : l) {
        EXPECT_EQ(label.y, -20);
    }
    EXPECT_EQ(l[1].flags, 4 | 0x20);
}

TEST(TextLayout, TSpanWithItsOwnPositionAndShifts) {
    const auto l = Labels(R"(<text x="10" y="20" dx="5" dy="1">A)"
                          R"(<tspan x="40" y="50">B</tspan><tspan dy="7">C</tspan></text>)");
    ASSERT_EQ(Texts(l), (std::vector<std::string>{"A", "B", "C"}));
    // The text's own shifts count once for its first chunk.
    EXPECT_EQ(l[0].x, 15);
    EXPECT_EQ(l[0].y, -21);
    // An absolute position replaces the pen, and the dx and dy of the text are not added to it
    // again.
    EXPECT_EQ(l[1].x, 40);
    EXPECT_EQ(l[1].y, -50);
    EXPECT_GT(l[2].x, 40);
    // The shift starts from the line that B moved to and not from that of the text: 50 + 7.
    EXPECT_EQ(l[2].y, -57);
}

TEST(TextLayout, SpacesAreSteppedOverNotDrawn) {
    // Spaces alone make no object, and objects neither start nor end with
    // one (a saved text element could not keep it); the pen steps over them
    // by the width of a space.
    const auto l = Labels(R"(<text xml:space="preserve"> <tspan>A</tspan> </text>)"
                          R"(<text><tspan xml:space="preserve"> </tspan></text>)");
    EXPECT_EQ(Texts(l), (std::vector<std::string>{"A"}));
    const auto joined = Labels("<text>One<tspan>two</tspan></text>");
    const auto spaced = Labels("<text>One <tspan>two</tspan></text>");
    const auto inside = Labels("<text>One<tspan xml:space='preserve'> </tspan>two</text>");
    ASSERT_EQ(Texts(joined), (std::vector<std::string>{"One", "two"}));
    ASSERT_EQ(Texts(spaced), (std::vector<std::string>{"One", "two"}));
    ASSERT_EQ(Texts(inside), (std::vector<std::string>{"One", "two"}));
    // The second word moves only because of the space before it, so the difference of the two
    // positions is the width of one space at size 12. The limits below leave room for differing
    // font metrics.
    const double space = spaced[1].x - joined[1].x;
    EXPECT_GT(space, 2.5);
    EXPECT_LT(space, 4.5);
    // A space alone in a tspan must push the next word exactly as far as one written inside the
    // text.
    EXPECT_NEAR(inside[1].x - joined[1].x, space, 1e-9);
    // An end-anchored text keeps its characters where the space would have
    // put them.
    const auto end = Labels("<text x='50' text-anchor='end'><tspan>A</tspan> </text>");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].x, 50);
}

TEST(TextLayout, PerCharacterPlacement) {
    const auto l = Labels(R"(<text x="10" y="20" dx="1 2 3" rotate="10 20">abc</text>)");
    ASSERT_EQ(Texts(l), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(l[0].x, 11);
    // The pen has passed the width of "a" and then takes the second dx, so the distance must
    // exceed that shift of 2.
    EXPECT_GT(l[1].x, l[0].x + 2);
    EXPECT_EQ(l[0].escapement, 3500);
    EXPECT_EQ(l[1].escapement, 3400);
    // The rotate list has two values for three characters. The last value is not carried on here,
    // so "c" stands unturned.
    EXPECT_EQ(l[2].escapement, 3600);
    // A character of several bytes stays whole.
    const auto u = Labels("<text dx='1 1'>\xC3\xA9t\xC3\xA9</text>");
    // \xC3\xA9 is one letter in two bytes. Splitting by bytes would give five objects with broken
    // text instead of three.
    EXPECT_EQ(Texts(u), (std::vector<std::string>{"\xC3\xA9", "t", "\xC3\xA9"}));
    // A tspan's x list places each character.
    const auto s = Labels(R"(<text><tspan x="10 30 50" y="5">xyz</tspan></text>)");
    ASSERT_EQ(s.size(), 3u);
    // The listed values are taken as they are, whatever the width of the letter before.
    EXPECT_EQ(s[1].x, 30);
    EXPECT_EQ(s[2].x, 50);
    // The single y holds for the characters after the first as well.
    EXPECT_EQ(s[2].y, -5);
}

TEST(TextLayout, WhiteSpace) {
    const auto l = Labels("<text>  a \t\n b  </text><text xml:space='preserve'>a\tb\nc</text>");
    // Runs of white space collapse into one space; a text starts and ends
    // without one, and chunks meet with one space between them.
    EXPECT_EQ(Texts(l), (std::vector<std::string>{"a b", "a b c"}));
    const auto spans = Labels("<text>\r\n\tOne <tspan> two </tspan> three\r\n</text>");
    // The spaces at the borders between the chunks are stripped from the strings; they survive
    // only as distance between the objects.
    EXPECT_EQ(Texts(spans), (std::vector<std::string>{"One", "two", "three"}));
    std::string controls = "a\r\n\tb";
    // Works in place and keeps the length: three control characters become three spaces.
    // Collapsing runs is a separate step that a preserving text does not take.
    ControlsToSpaces(controls);
    EXPECT_EQ(controls, "a   b");
}

TEST(TextLayout, EntityReferencesAndCDataJoinTheText) {
    // A reference's character and a CDATA section's characters join the text
    // around them (a CDATA section once drew nothing and split the text).
    const auto l = Labels(
        "<text x='1' y='2'>A&amp;B&#8722;1</text>"
        "<text x='1' y='9'>C<![CDATA[<D>]]>E</text>");
    // The reference 8722 is U+2212, which is E2 88 92 in UTF-8. The literal is broken before the 1
    // because a hex escape takes in every hex digit that follows and would swallow it.
    ASSERT_EQ(Texts(l), (std::vector<std::string>{"A&B\xE2\x88\x92"
                                                  "1",
                                                  "C<D>E"}));
    EXPECT_EQ(l[1].x, 1);
}

TEST(TextLayout, TextKeepsItsCharacters) {
    struct Case {
        // Names the case in a failure message.
        const char* name;
        const char* body;
        // One entry for each text object expected, so an unwanted split fails as surely as a lost
        // character.
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        // Text that spells the markers of a flattened text draws them (it
        // once dropped what came after them).
        {"markers spelled out",
         "<text>a&lt;/STRING&gt;&lt;TSPAN&gt;b</text>",
         {"a</STRING><TSPAN>b"}},
        {"a marker in a tspan",
         "<text>a<tspan>&lt;/TSPAN&gt;b</tspan>c</text>",
         {"a", "</TSPAN>b", "c"}},
        {"CDATA in a tspan", "<text><tspan><![CDATA[x & y]]></tspan></text>", {"x & y"}},
        {"CDATA only", "<text><![CDATA[  two  words ]]></text>", {"two words"}},
        {"CDATA in a preserving text",
         "<text xml:space='preserve'><![CDATA[a  b]]></text>",
         {"a  b"}},
    };
    for (const Case& c : cases) {
        // "CDATA only" also shows that white space from a section collapses like other text, two
        // spaces becoming one, unless xml:space preserves it.
        EXPECT_EQ(Texts(Labels(c.body)), c.texts) << c.name;
    }
}

TEST(TextLayout, CharactersAfterANestedTSpanTakeTheOuterStyle) {
    // "d" follows the inner tspan inside the outer one: the outer one's
    // style draws it (it once took the inner one's).
    auto d =
        ConvertSvg(Doc("<text>a<tspan fill='red'>b<tspan fill='blue'>c</tspan>d</tspan>e</text>"));
    ASSERT_EQ(d->status, kOk);
    // Pairs the characters with their brush colour, which Label does not hold.
    std::vector<std::pair<std::string, std::uint32_t>> drawn;
    for (const auto& o : d->objects) {
        if (o.type() == kObjText) {
            const auto r = o.As<TextObject>();
            // emplace_back takes its arguments by reference, so both fields are passed as
            // temporaries made by V.
            drawn.emplace_back(std::string(V(r.text)), V(r.brush.colour));
        }
    }
    using P = std::pair<std::string, std::uint32_t>;
    // Colours have red in the low byte: 0x0000FF is the outer tspan's red and 0xFF0000 the inner
    // one's blue. After both are closed, "e" is back at the black of the text.
    EXPECT_EQ(drawn, (std::vector<P>{P{"a", 0x000000}, P{"b", 0x0000FF}, P{"c", 0xFF0000},
                                     P{"d", 0x0000FF}, P{"e", 0x000000}}));
}

TEST(TextLayout, TRefDrawsTheReferencedCharacters) {
    const auto l = Labels(R"(<defs><text id="t1">Hi <tspan>there</tspan></text></defs>)"
                          R"(<text x="5" y="6"><tref xlink:href="#t1"/></text>)"
                          R"(<text><tref xlink:href="#nothing"/><tref/></text>)",
                          R"(width="100" height="100" xmlns:xlink="http://www.w3.org/1999/xlink")");
    // The referenced text and its nested tspan come out joined in a single object. A reference to
    // an unknown id and a tref without one add nothing, and Labels still expects the load to
    // succeed.
    ASSERT_EQ(Texts(l), (std::vector<std::string>{"Hi there"}));
    EXPECT_EQ(l[0].x, 5);
    EXPECT_EQ(l[0].y, -6);
}

TEST(TextLayout, TextInDefsAndHiddenText) {
    const auto l = Labels(R"(<defs><text>no</text></defs><text display="none">hidden</text>)");
    ASSERT_EQ(Texts(l), (std::vector<std::string>{"hidden"}));
    // A text with display="none" is still written as an object and only flagged, whereas one
    // inside defs makes no object. The mask keeps other header flags out of the comparison.
    EXPECT_EQ(l[0].headerFlags & kFlagHidden, kFlagHidden);
}

TEST(TextLayout, FontProperties) {
    const auto l = Labels(
        R"(<text font-family="sans-serif" font-weight="bold">a</text>)"
        R"(<text font-family="Times New Roman" font-style="italic" font-weight="700">b</text>)"
        R"(<text font-family="SANS-SERIF" text-decoration="underline">c</text>)");
    ASSERT_EQ(l.size(), 3u);
    // The generic name loses its hyphen, but only in this exact lower-case spelling; the
    // upper-case one further down passes through unchanged.
    EXPECT_EQ(l[0].face, "sansserif");
    EXPECT_EQ(l[0].weight, 700);
    EXPECT_EQ(l[1].face, "Times New Roman");
    EXPECT_EQ(l[1].italic, 1);
    EXPECT_EQ(l[1].weight, 700);
    EXPECT_EQ(l[2].face, "SANS-SERIF");
    EXPECT_EQ(l[2].underline, 1);
}

TEST(TextLayout, FontSizesAndPositionsInEveryUnit) {
    struct Case {
        const char* size;
        double expected;
    };
    // Absolute units go by 96 to the inch: 12pt is 12 / 72 * 96 = 16 and 6pc is 6 * 16 = 96. The
    // relative ones start from the default size of 12: 2em is 24, 50% is 6, and 3ex is 18 because
    // an ex counts as half an em.
    const Case cases[] = {{"12pt", 16}, {"1in", 96}, {"6pc", 96}, {"2.54cm", 96}, {"25.4mm", 96},
                          {"10px", 10}, {"10", 10},  {"2em", 24}, {"50%", 6},     {"3ex", 18}};
    for (const Case& c : cases) {
        const auto l = Labels(std::string("<text font-size='") + c.size + "'>a</text>");
        ASSERT_EQ(l.size(), 1u) << c.size;
        EXPECT_DOUBLE_EQ(l[0].size, c.expected) << c.size;
    }
    // Several chunks in pt and mm convert once: nothing grows.
    const auto l = Labels(R"(<text x="1in" y="25.4mm" font-size="12pt">a<tspan x="0.5in">b)"
                          R"(</tspan>c<tspan font-size="3mm">d</tspan>e</text>)");
    ASSERT_EQ(Texts(l), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(l[0].x, 96);
    // Compared with a tolerance, since 25.4mm need not come out at exactly 96 in floating point.
    EXPECT_NEAR(l[0].y, -96, 1e-9);
    EXPECT_EQ(l[1].x, 48);
    // "d" is left out because it has a size of its own, checked after the loop. "c" and "e" follow
    // a tspan and show that the outer size returns without being converted a second time.
    for (const char* which : {"a", "b", "c", "e"}) {
        for (const Label& label : l) {
            if (label.text == which) {
                EXPECT_DOUBLE_EQ(label.size, 16) << which;
                EXPECT_NEAR(label.y, -96, 1e-9) << which;
            }
        }
    }
    EXPECT_NEAR(l[3].size, 3 * 96 / 25.4, 1e-9);
    // Relative sizes are shares of the inherited one, in its unit.
    const auto r = Labels(R"(<g font-size="12pt"><text font-size="1.5em">a<tspan )"
                          R"(font-size="50%">b</tspan></text></g>)");
    ASSERT_EQ(r.size(), 2u);
    // 1.5 * 12pt is 18pt, or 24; half of that is 9pt, or 12.
    EXPECT_DOUBLE_EQ(r[0].size, 24);
    EXPECT_DOUBLE_EQ(r[1].size, 12);
    // Percentages of the viewport along their axis.
    const auto p = Labels(R"(<text x="50%" y="25%">a</text>)", R"(width="400" height="300")");
    ASSERT_EQ(p.size(), 1u);
    // Half of the width of 400; y takes a quarter of the height of 300, which is 75.
    EXPECT_EQ(p[0].x, 200);
    EXPECT_EQ(p[0].y, -75);
}

TEST(TextLayout, TextDrawnAgainKeepsItsPosition) {
    // The record stays as parsed: each instance converts its lengths anew.
    const auto l =
        Labels(R"(<text id="t" x="10mm" y="5mm" dx="1mm">A<tspan dx="2mm">B</tspan></text>)"
               R"(<use xlink:href="#t"/><use xlink:href="#t"/>)",
               R"(width="100" height="100" xmlns:xlink="http://www.w3.org/1999/xlink")");
    // The text is drawn once where it stands and once for each of the two uses, so three pairs are
    // expected.
    ASSERT_EQ(Texts(l), (std::vector<std::string>{"A", "B", "A", "B", "A", "B"}));
    for (std::size_t i = 0; i < l.size(); ++i) {
        // i % 2 sends each A back to the first A and each B to the first B. A length converted
        // twice would show up as a drift in the later pairs.
        EXPECT_NEAR(l[i].x, l[i % 2].x, 1e-9) << i;
        EXPECT_NEAR(l[i].y, -5 * 96 / 25.4, 1e-9) << i;
    }
    // 10mm of x and 1mm of dx together, about 41.57.
    EXPECT_NEAR(l[0].x, 11 * 96 / 25.4, 1e-9);
}

TEST(TextLayout, TextTransform) {
    const auto l = Labels(R"x(<text x="10" y="20" transform="translate(5 6)">a</text>)x"
                          R"x(<text x="10" y="20" transform="rotate(-90 10 20)">b</text>)x"
                          R"x(<text transform="rotate(30)" rotate="45">c</text>)x"
                          R"x(<text x="1" transform="scale(2)">d</text>)x");
    ASSERT_EQ(l.size(), 4u);
    // The translation is added before y is negated: 10 + 5 = 15 and -(20 + 6) = -26.
    EXPECT_EQ(l[0].x, 15);
    EXPECT_EQ(l[0].y, -26);
    // Turned a quarter counter-clockwise on screen about its own anchor.
    EXPECT_NEAR(l[1].x, 10, 1e-9);
    EXPECT_NEAR(l[1].y, -20, 1e-9);
    // The transform's -90 raises the plain 3600 by 900.
    EXPECT_EQ(l[1].escapement, 4500);
    // A turn of the transform adds to the rotate attribute's.
    EXPECT_EQ(l[2].escapement, 3150 - 300);
    EXPECT_EQ(l[3].x, 2);
    // A scale reaches the font size as well as the position, doubling the default 12.
    EXPECT_EQ(l[3].size, 24);
}

TEST(TextLayout, FontElementsDrawNothing) {
    const char* text = R"(<text x="3" y="4" font-family="F">A</text><rect width="2" height="2"/>)";
    const std::string fonts =
        std::string(R"(<font horiz-adv-x="500"><font-face font-family="F" units-per-em="1000"/>)"
                    R"(<glyph unicode="A" d="M0 0h10v10z"/><hkern u1="A" u2="A" k="1"/></font>)") +
        text;
    const auto with = ConvertSvg(Doc(fonts));
    const auto without = ConvertSvg(Doc(text));
    ASSERT_EQ(with->status, kOk);
    // Equal type lists show that the glyph with its path and the kerning pair left no object
    // behind, and that the shapes after the font are still drawn.
    EXPECT_EQ(with->Types(), without->Types());
    EXPECT_EQ(Labels(fonts)[0].x, Labels(text)[0].x);
}

TEST(TextLayout, EmptyAndMarkerlessTextsDrawNothing) {
    // Labels also expects kOk, so a text without characters has to pass quietly and not as an
    // error.
    EXPECT_TRUE(Labels("<text/><text></text><text><tspan/></text>").empty());
}

TEST(TextLayout, TheFirstFailingChunkEndsTheLayout) {
    // A chunk longer than a text object may hold fails; a chunk after it
    // must not hide that, and nothing after it is drawn.
    const std::string longRun(1024 * 1024 + 1, 'A');
    // The long run stands before a tspan, inside one with text after it, and alone, so the failure
    // is met both with and without a later chunk that could succeed.
    const struct {
        std::string body;
    } cases[] = {
        {"<text>" + longRun + "<tspan>b</tspan></text>"},
        {"<text><tspan>" + longRun + "</tspan>b</text>"},
        {"<text>" + longRun + "</text>"},
    };
    for (const auto& c : cases) {
        const auto d = ConvertSvg(Doc(c.body));
        // The conversion as a whole has to return the status of the failing chunk.
        EXPECT_EQ(d->status, kMissing);
        for (const auto& o : d->objects) {
            // In each case the long run is the first chunk, so no text object may exist at all,
            // not even a shortened one.
            EXPECT_NE(o.type(), kObjText);
        }
    }
}

}  // namespace
}  // namespace svgf
