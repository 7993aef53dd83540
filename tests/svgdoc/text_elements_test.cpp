// text, tspan, tref, textPath, altGlyph, altGlyphDef, altGlyphItem, glyphRef
// and the coordinate and angle lists.
#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"
#include "svgdoc/text_bodies.h"
#include "svgdoc/text_lists.h"

namespace svgf {
namespace {

using test::Describe;
using test::Load;
using test::Svg;

// One list object serves the whole test, so the sizes also show that a parse replaces what the
// list held: after two good inputs of three items the size is 3, not 6.
TEST(TextLists, CoordinateLists) {
    CoordinateList list;
    EXPECT_EQ(ParseCoordinateList("10, 20 30", list), kOk);
    // ASSERT ends the test on a wrong size, since indexing a shorter list below would read past
    // its end.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].value, 20);
    // Two commas in a row give no empty item between them, and a tab separates as a space does, so
    // this reads as 1in, 2mm and 3%.
    EXPECT_EQ(ParseCoordinateList("1in,,2mm\t3%", list), kOk);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].unit, LengthUnit::kIn);
    EXPECT_EQ(list[1].unit, LengthUnit::kMm);
    EXPECT_TRUE(list[2].isPercent);
    // Separators alone are not an error: the result is an empty list, and the three items of the
    // call before are gone.
    EXPECT_EQ(ParseCoordinateList(" ,\n ", list), kOk);
    EXPECT_TRUE(list.empty());
    // The failing item ends the list and is counted.
    EXPECT_EQ(ParseCoordinateList("1 2furlong 3", list), kUnknownAttribute);
    // The two entries are the 1 and the failed 2furlong; the 3 after it is never reached.
    EXPECT_EQ(list.size(), 2u);
}

TEST(TextLists, AngleLists) {
    AngleList list;
    EXPECT_EQ(ParseAngleList("10,-20.5 30", list), kOk);
    EXPECT_EQ(list, (AngleList{10, -20.5, 30}));
    EXPECT_EQ(ParseAngleList("10 abc 5", list), kMalformedValue);
    // Unlike a coordinate list, an angle list does not count the item that fails: "abc" adds
    // nothing, the 5 behind it is not read, and the 10 read before the failure stays.
    EXPECT_EQ(list, (AngleList{10}));
    EXPECT_EQ(ParseAngleList("", list), kOk);
    EXPECT_TRUE(list.empty());
}

// Records are numbered in document order after the root, so the three texts are records 1, 2 and 3
// and the tspan inside the last one is 4.
TEST(TextElements, InitialListsAndContent) {
    const auto loaded =
        Load(Svg("<text/><text x='10 20' y='5'>Hi</text><text>A<tspan>B</tspan></text>"));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    EXPECT_EQ(Describe(c), "svg(text text text(tspan))");
    const TextBody& empty = c.BodyOf<TextBody>(1);
    EXPECT_TRUE(empty.runs.empty());
    // A text without attributes still has one dx entry, one dy entry and a rotate list of a single
    // 0.
    EXPECT_EQ(empty.dxCount(), 1);
    EXPECT_EQ(empty.dyCount(), 1);
    EXPECT_EQ(empty.rotate, (AngleList{0}));
    EXPECT_EQ(empty.x.unit, LengthUnit::kNone);
    const TextBody& hi = c.BodyOf<TextBody>(2);
    EXPECT_EQ(hi.runs, (TextRuns{{TextRunKind::kText, 2, "Hi"}}));
    EXPECT_EQ(hi.y.value, 5);
    const TextBody& spanned = c.BodyOf<TextBody>(3);
    // The character data is kept as runs, each naming the record that rules
    // it (it was one string with markers, which the layout parsed again).
    EXPECT_EQ(spanned.runs, (TextRuns{{TextRunKind::kText, 3, "A"},
                                      {TextRunKind::kTSpan, 4, "B"},
                                      {TextRunKind::kText, 3, ""}}));
    const TSpanBody& span = c.BodyOf<TSpanBody>(4);
    // The x and y lists of a tspan start empty, while its dx starts with one entry.
    EXPECT_EQ(span.xCount(), 0);
    EXPECT_EQ(span.yCount(), 0);
    EXPECT_EQ(span.dxCount(), 1);
    // A tspan keeps no characters of its own: they are runs of its text.
}

TEST(TextElements, SpanListsAndHref) {
    const auto loaded =
        Load(Svg("<text id='t1'>Hi</text><text><tspan x='10, 20 30' y='' rotate='5 6'>abc</tspan>"
                 "<tref xlink:href='#t1'/><tref xlink:href='t1' dx='2'/></text>"));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    // Counting from the first text as 1, the second text is 2, its tspan 3 and the two trefs 4 and
    // 5.
    const TSpanBody& span = c.BodyOf<TSpanBody>(3);
    EXPECT_EQ(span.xCount(), 3);
    // An empty y='' loads without error and leaves no entries, the same count as a tspan with no y
    // at all.
    EXPECT_EQ(span.yCount(), 0);
    EXPECT_EQ(span.rotate, (AngleList{5, 6}));
    // The leading # is dropped from the stored reference, and a value written without it is
    // accepted too, so both trefs end up with "t1".
    EXPECT_EQ(c.BodyOf<TRefBody>(4).href, "t1");
    EXPECT_EQ(c.BodyOf<TRefBody>(5).href, "t1");
    EXPECT_EQ(c.BodyOf<TRefBody>(5).dx[0].value, 2);
}

TEST(TextElements, AttributeRules) {
    struct Case {
        const char* body;
        // Attributes written on the svg element around the body. With version='1.0' there, dx and
        // rotate are unknown on a text but still load on a tspan.
        const char* root;
        Status status;
    };
    // The same attribute can load on one element and be unknown on another: writing-mode loads on
    // text but not on tspan, and x loads on altGlyph but not on textPath. Repeating x fails as a
    // duplicate, while a repeated enable-background loads.
    const Case cases[] = {
        {"<text dx='1'/>", "version='1.0'", kUnknownAttribute},
        {"<text rotate='1'/>", "version='1.0'", kUnknownAttribute},
        {"<text><tspan dx='1' rotate='2'/></text>", "version='1.0'", kOk},
        {"<text dx='1 2' dy='3' rotate='4'/>", "", kOk},
        {"<text enable-background='new' enable-background='new'/>", "", kOk},
        {"<text x='1' x='2'/>", "", kDuplicateAttribute},
        {"<text><tspan rotate='10 abc'/></text>", "", kMalformedValue},
        {"<text lengthAdjust='spacingAndGlyphs' textLength='5' writing-mode='tb'/>", "", kOk},
        {"<text lengthAdjust='squash'/>", "", kMalformedValue},
        {"<text><tspan transform='scale(2)'/></text>", "", kUnknownAttribute},
        {"<text><tspan writing-mode='tb'/></text>", "", kUnknownAttribute},
        {"<text><tspan xlink:href='#a'/></text>", "", kUnknownAttribute},
        {"<text><tref xlink:href='#a' xlink:type='simple'/></text>", "", kOk},
        {"<text font-weight='bold' text-anchor='end' fill='red' style='font-size:3pt'/>", "", kOk},
        {"<text><textPath xlink:href='#p' startOffset='5' method='stretch' "
         "spacing='exact'>x</textPath></text>",
         "", kOk},
        {"<text><textPath method='bend'/></text>", "", kMalformedValue},
        {"<text><textPath x='1'/></text>", "", kUnknownAttribute},
        {"<text><altGlyph glyphRef=' g1 ' format='svg' x='1 2' rotate='3'/></text>", "", kOk},
        {"<text><altGlyph textLength='1'/></text>", "", kUnknownAttribute},
        {"<altGlyphDef id='a'><altGlyphItem><glyphRef xlink:href='#g' x='1' dx='2' "
         "font-family='F' font-size='3'/></altGlyphItem></altGlyphDef>",
         "", kOk},
        {"<altGlyphDef xml:lang='en'/>", "", kUnknownAttribute},
        {"<altGlyphDef><altGlyphItem class='c'/></altGlyphDef>", "", kUnknownAttribute},
        {"<glyphRef dx='1e'/>", "", kMalformedValue},
        {"<glyphRef fill='red'/>", "", kUnknownAttribute},
        // The baseline and angle rules of the style properties hold on text.
        {"<text dominant-baseline='central'/>", "version='1.0'", kMalformedValue},
        {"<text dominant-baseline='hanging'/>", "version='1.0'", kOk},
        {"<text dominant-baseline='autosense-script'/>", "", kMalformedValue},
        {"<text><tspan dominant-baseline='central' glyph-orientation-vertical='90deg' "
         "glyph-orientation-horizontal='1.5rad'/></text>",
         "", kOk},
        {"<text glyph-orientation-horizontal='90turns'/>", "", kMalformedValue},
    };
    for (const Case& c : cases) {
        // EXPECT lets the remaining cases run after a mismatch, and the printed body tells which
        // case it was.
        EXPECT_EQ(Load(Svg(c.body, c.root)).status, c.status) << c.body;
    }
}

TEST(TextElements, TextPathAndAltGlyphKeepWhatTheyRead) {
    const auto loaded =
        Load(Svg("<text><textPath xlink:href='#p' method='stretch'>on a path</textPath>"
                 "<altGlyph glyphRef=' g1 ' format='svg'>x</altGlyph></text>"));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    const TextPathBody& path = c.BodyOf<TextPathBody>(2);
    EXPECT_EQ(path.href, "p");
    EXPECT_EQ(path.method, 1);
    // The run names record 2, the textPath itself, and not the text around it.
    EXPECT_EQ(path.runs, (TextRuns{{TextRunKind::kText, 2, "on a path"}}));
    const AltGlyphBody& glyph = c.BodyOf<AltGlyphBody>(3);
    // The spaces around the name in ' g1 ' are trimmed before it is stored.
    EXPECT_EQ(glyph.glyphRef, "g1");
    // No x was written on this altGlyph, yet it has one entry, where a tspan without x has none.
    EXPECT_EQ(glyph.xCount(), 1);
    // Their characters do not reach the text's own content.
    EXPECT_EQ(JoinedCharacters(c.BodyOf<TextBody>(1).runs).find("path"), std::string::npos);
}

TEST(TextElements, TextPathSideAndPathInTheFullProfileOnly) {
    const std::string body =
        Svg("<text><textPath side='right' path='M0,0 L100,0'>on it</textPath></text>");
    // The classic load never heard of them.
    EXPECT_EQ(Load(body).status, kUnknownAttribute);
    // The same document that fails above loads here, so the profile alone decides whether side and
    // path are known.
    const auto loaded = Load(body, Profile::kFull);
    ASSERT_EQ(loaded.status, kOk);
    const TextPathBody& path = loaded.context->BodyOf<TextPathBody>(2);
    EXPECT_EQ(path.side, 1);
    // M0,0 and L100,0 count as one segment each.
    EXPECT_EQ(path.path.segmentCount(), 2);
    const auto bad =
        Load(Svg("<text><textPath side='up' path='M0,0 L'>x</textPath></text>"), Profile::kFull);
    // The value 'up' does not set side to the 1 that 'right' gives; it stays 0. The load's status
    // is left unchecked, but record 2 has to exist for this line to read it.
    EXPECT_EQ(bad.context->BodyOf<TextPathBody>(2).side, 0);
}

}  // namespace
}  // namespace svgf
