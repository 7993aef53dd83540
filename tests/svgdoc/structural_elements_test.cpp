// svg, g, symbol, use and image, and the base64 decoder.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "doc_fixture.h"
#include "svgdoc/base64.h"
#include "svgdoc/element_bodies.h"
#include "svgdoc/reference_resolver.h"

namespace svgf {
namespace {

using test::Describe;
using test::Load;
using test::Svg;

// The bare element goes straight to Load, without the Svg helper used elsewhere, so each value
// below is what an attribute-free root ends up with.
TEST(SvgElement, Defaults) {
    const auto loaded = Load("<svg/>");
    ASSERT_EQ(loaded.status, kOk);
    // Elements are addressed by document order: the root is 0, its first child 1, and a child
    // nested in that one 2.
    const SvgBody& svg = loaded.context->BodyOf<SvgBody>(0);
    EXPECT_EQ(svg.x.value, 0);
    EXPECT_EQ(svg.x.unit, LengthUnit::kNone);
    EXPECT_FALSE(svg.x.isPercent);
    EXPECT_EQ(svg.y.value, 0);
    // An absent width is 100 percent, so the number and the flag are checked together; 100 with
    // isPercent false would be a plain length of 100.
    EXPECT_EQ(svg.width.value, 100);
    EXPECT_TRUE(svg.width.isPercent);
    EXPECT_EQ(svg.height.value, 100);
    EXPECT_TRUE(svg.height.isPercent);
    EXPECT_EQ(svg.viewBox.minX, 0);
    EXPECT_EQ(svg.viewBox.width, 0);
    EXPECT_EQ(svg.viewBox.height, 0);
    EXPECT_EQ(svg.zoomAndPan, 1);  // "magnify"
    EXPECT_EQ(svg.preserveAspectRatio.align, 5);
    EXPECT_EQ(svg.preserveAspectRatio.meetOrSlice, 0);
    EXPECT_EQ(svg.style->fill.color.text, "black");
    EXPECT_EQ(loaded.context->svgVersion, 1.1);
}

TEST(SvgElement, Attributes) {
    const auto loaded =
        Load(Svg("",
                 "version='1.0' x='1' y='2mm' width='30cm' height='40' viewBox='0 0 10 20' "
                 "preserveAspectRatio='xMinYMin slice' zoomAndPan='zoom' "
                 "contentScriptType='text/ecmascript' "
                 "contentStyleType='text/css' xml:space='preserve' xlink:title=' T ' "
                 "xlink:actuate='onLoad' xlink:role='urn:r' onunload='a' onzoom='b' fill='red'"));
    ASSERT_EQ(loaded.status, kOk);
    // A version on the root replaces the 1.1 that the context reports when none is given.
    const ParseContext& c = *loaded.context;
    EXPECT_EQ(c.svgVersion, 1.0);
    EXPECT_EQ(c.rootSpaceMode, 1);
    // BodyOf is called through a non-const reference here. The cast only undoes the const added by
    // c; the context itself is not const, as other tests bind it to a plain reference.
    const SvgBody& svg = const_cast<ParseContext&>(c).BodyOf<SvgBody>(0);
    EXPECT_EQ(svg.y.unit, LengthUnit::kMm);
    EXPECT_EQ(svg.width.unit, LengthUnit::kCm);
    EXPECT_EQ(svg.viewBox.height, 20);
    // The align numbers seen in these tests run from 0 for none, through 1 for xMinYMin and 5 when
    // the attribute is absent, to 9 for xMaxYMax.
    EXPECT_EQ(svg.preserveAspectRatio.align, 1);
    EXPECT_EQ(svg.preserveAspectRatio.meetOrSlice, 1);
    EXPECT_EQ(svg.zoomAndPan, 2);
    EXPECT_EQ(svg.xmlSpace, 1);
    // The blanks around the title are trimmed, so ' T ' is stored as one character.
    EXPECT_EQ(svg.link.title, "T");
    EXPECT_EQ(svg.link.actuate, 1);
    EXPECT_EQ(svg.link.role, "urn:r");
    EXPECT_EQ(svg.link.xlinkNamespace, "http://www.w3.org/1999/xlink");
    EXPECT_EQ(svg.style->fill.color.text, "red");
}

TEST(SvgElement, Statuses) {
    struct Case {
        std::string xml;
        Status status;
    };
    // Each row isolates one rule. A known name with a bad value is kMalformedValue, while a name
    // the element does not take is kUnknownAttribute. Attributes are read left to right against
    // the version in force at that moment, which is why the two rows pairing version='1.0' with
    // xml:base differ only in order and yet give different results.
    const Case cases[] = {
        {"<svg xmlns='a' xmlns='b'/>", kDuplicateAttribute},
        {"<svg xmlns:foo='a' xmlns:bar='b'/>", kOk},
        {"<svg xlink:href='#a'/>", kUnknownAttribute},
        {"<svg transform='scale(2)'/>", kUnknownAttribute},
        {"<svg version='1.2' zoomAndPan='zoom'/>", kOk},
        {"<svg zoomAndPan='pan'/>", kMalformedValue},
        {"<svg contentScriptType='text/javascript'/>", kMalformedValue},
        {"<svg version='one'/>", kMalformedValue},
        {"<svg i:a='1' i:a2='2' d1p1:b='1' titleX='t' title='u'/>", kOk},
        {"<svg foo='1'/>", kUnknownAttribute},
        {"<svg onabort='a' onerror='b' onresize='c' onscroll='d' onload='e'/>", kOk},
        {"<svg requiredFeatures='org.w3c.svg.all' systemLanguage='en'/>", kOk},
        {"<svg xlink:type='simple' xlink:arcrole='a'/>", kOk},
        {"<svg version='1.0' xlink:type='arc'/>", kOk},
        {"<svg version='1.0' xml:base='a'/>", kUnknownAttribute},
        {"<svg xml:base='a' version='1.0'/>", kOk},  // read while the version was 1.1
        {"<svg stop-color='red' writing-mode='tb' flood-opacity='0.5' marker-end='url(#m)'/>", kOk},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.xml).status, c.status) << c.xml;
    }
}

TEST(SvgElement, NestedSvgKeepsTheDocumentVersion) {
    // Only the root's version governs the document.
    const auto loaded = Load(Svg("<svg version='1.0'/><div/>"));
    ASSERT_EQ(loaded.status, kOk);
    EXPECT_EQ(loaded.context->svgVersion, 1.1);
    // The div is not an SVG element, yet the load succeeds and it stays in the tree as a sibling
    // of the nested svg.
    EXPECT_EQ(Describe(*loaded.context), "svg(svg div)");
}

TEST(GroupElement, Body) {
    const auto loaded = Load(
        Svg("<g id='g' transform='translate(1 2)' systemLanguage='en, fr' xml:lang='en-GB' "
            "externalResourcesRequired='TRUE' stroke='blue'><rect width='1' height='1'/></g>"));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    const GroupBody& g = c.BodyOf<GroupBody>(1);
    // The comma list is stored with a single space between its entries, so 'en, fr' becomes "en
    // fr".
    EXPECT_EQ(g.conditions.systemLanguage, "en fr");
    EXPECT_EQ(g.xmlLang, 1);
    // The upper-case 'TRUE' is accepted and stored as 1.
    EXPECT_EQ(g.externalResourcesRequired, 1);
    EXPECT_FALSE(g.transform.empty());
    EXPECT_EQ(g.style->stroke.color.text, "blue");
    // The child starts from the group's finished style.
    EXPECT_EQ(c.BodyOf<RectBody>(2).style->stroke.color.text, "blue");
}

TEST(GroupElement, BaseAndRoleAreUrisKeptWhole) {
    // A base URI or link role is a URI: kept as written (trimmed), with no
    // closing parenthesis required.
    const auto loaded =
        Load(Svg("<g xml:base=' http://a.example/b/ '/><use xlink:role='urn:x:y' "
                 "xlink:arcrole='http://a.example/(r)'/>"));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    EXPECT_EQ(c.BodyOf<GroupBody>(1).xmlBase, "http://a.example/b/");
    EXPECT_EQ(c.BodyOf<UseBody>(2).link.role, "urn:x:y");
    EXPECT_EQ(c.BodyOf<UseBody>(2).link.arcrole, "http://a.example/(r)");
    // Trimming leaves nothing of a lone blank, and an empty base is refused rather than stored.
    EXPECT_EQ(Load(Svg("<g xml:base=' '/>")).status, kMalformedValue);
}

TEST(SymbolAndUse, Bodies) {
    const auto loaded =
        Load(Svg("<symbol id='s' viewBox='0 0 5 5' preserveAspectRatio='none'/>"
                 "<use xlink:href='#s' x='3' width='2pt' transform='rotate(5)' "
                 "xlink:show='other' xmlns:xlink='urn:x'/><use xlink:href='file.svg#s'/>"));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    const SymbolBody& symbol = c.BodyOf<SymbolBody>(1);
    EXPECT_EQ(symbol.viewBox.width, 5);
    EXPECT_EQ(symbol.preserveAspectRatio.align, 0);
    const UseBody& use = c.BodyOf<UseBody>(2);
    // A reference into the same document loses its leading '#', leaving the bare id. One that
    // names a file, as in the second use, is kept whole.
    EXPECT_EQ(use.href, "s");
    EXPECT_EQ(use.x.value, 3);
    // An absent y on use reports kPx, whereas an absent x on svg reports kNone, so the two
    // defaults are not interchangeable.
    EXPECT_EQ(use.y.unit, LengthUnit::kPx);
    EXPECT_EQ(use.width.unit, LengthUnit::kPt);
    EXPECT_EQ(use.link.show, 1);
    EXPECT_EQ(use.link.xlinkNamespace, "urn:x");
    EXPECT_EQ(c.BodyOf<UseBody>(3).href, "file.svg#s");

    // A symbol refuses both transform and x, although use accepts them.
    EXPECT_EQ(Load(Svg("<symbol transform='scale(2)'/>")).status, kUnknownAttribute);
    EXPECT_EQ(Load(Svg("<symbol x='1'/>")).status, kUnknownAttribute);
    // The duplicate is found even though the two names differ in case and carry different values.
    EXPECT_EQ(Load(Svg("<use xlink:href='#a' xlink:HREF='#b'/>")).status, kDuplicateAttribute);
    // A use may redeclare the xlink prefix, as above, but not introduce another one; the root
    // accepts other prefixes.
    EXPECT_EQ(Load(Svg("<use xmlns:other='urn:o'/>")).status, kUnknownAttribute);
}

// ---------------------------------------------------------------------------
// image

std::vector<std::uint8_t> Bytes(std::string_view text) {
    // The braces select the iterator-range constructor, because the iterators cannot convert to
    // bytes. The result has one byte per character and no terminator.
    return {text.begin(), text.end()};
}

TEST(ImageElement, References) {
    struct Case {
        const char* href;
        const char* kept;  // href field
        std::vector<std::uint8_t> data;
    };
    // A reference ends up either as decoded bytes with an empty href, or as an href with no bytes.
    // Without a base64 marker followed by a payload, only the text before the first ';' or ',' is
    // kept, so "data:image/png,rawbytes" leaves "data:image/png". The marker need not come second:
    // a charset piece may precede it. Unlike on use, "#pic" keeps its '#'.
    const Case cases[] = {
        {"data:image/png;base64,TWFu", "", Bytes("Man")},
        {"data:image/png;base64,TWE=", "", Bytes("Ma")},
        {"data:image/png;base64,TQ==", "", Bytes("M")},
        {"data:image/png;base64,TWFu\n  TWFu\tTWFu", "", Bytes("ManManMan")},
        {"data:;charset=x;base64,YWJj", "", Bytes("abc")},
        {"picture.png", "picture.png", {}},
        {"#pic", "#pic", {}},
        {"data:image/png,rawbytes", "data:image/png", {}},
        {"data:image/png;base64", "data:image/png", {}},
        {"data:image/png;base64,", "data:image/png", {}},
        // The first piece is never the marker.
        {"base64,TWFu", "base64", {}},
    };
    for (const Case& c : cases) {
        const auto loaded =
            Load(Svg(std::string("<image width='1' height='2' xlink:href='") + c.href + "'/>"));
        // This must stop the test on failure, since the body read next depends on a successful
        // load.
        ASSERT_EQ(loaded.status, kOk) << c.href;
        const ImageBody& image = loaded.context->BodyOf<ImageBody>(1);
        EXPECT_EQ(image.href, c.kept) << c.href;
        EXPECT_EQ(image.data, c.data) << c.href;
        EXPECT_EQ(image.dataLength(), static_cast<std::int32_t>(c.data.size()));
    }
}

TEST(ImageElement, Attributes) {
    const auto loaded =
        Load(Svg("<image x='1' y='2' width='3' height='4' "
                 "preserveAspectRatio='xMaxYMax' transform='scale(2)' "
                 "opacity='0.5' overflow='hidden' clip='auto' color='red'/>"));
    ASSERT_EQ(loaded.status, kOk);
    const ImageBody& image = loaded.context->BodyOf<ImageBody>(1);
    EXPECT_EQ(image.x.value, 1);
    EXPECT_EQ(image.height.value, 4);
    EXPECT_EQ(image.preserveAspectRatio.align, 9);
    // An image takes opacity, overflow, clip and color, but not fill.
    EXPECT_EQ(Load(Svg("<image fill='red'/>")).status, kUnknownAttribute);
}

// ---------------------------------------------------------------------------
// Base64

TEST(Base64, DecodesAsTheStandardSays) {
    // Four characters carry three bytes. In "Zm9vYg" the first four give "foo"; the last two carry
    // 12 bits, of which eight make 'b' and the other four are dropped. Blanks and line breaks are
    // skipped wherever they fall, even between two padding signs.
    struct Case {
        const char* text;
        const char* bytes;
    };
    // RFC 4648 test vectors, then the tolerated forms.
    const Case cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},
        {"Zm9v YmFy", "foobar"},
        {" \r\n\tZm9v\n\nYmFy\n", "foobar"},
        {"Zm9vYg", "foob"},        // a short last group yields its whole bytes
        {"Zm9vYg==Zm9v", "foob"},  // padding ends the decoding
        {"Zm8=Zm9v", "fo"},
        {"Zm9\nvYm\r\nFy", "foobar"},  // wrapped inside a group
        {"Z m 9 v\tY mFy", "foobar"},
        {"Zg = =", "f"},
    };
    for (const Case& c : cases) {
        // A fresh vector for each row keeps one result from leaking into the next.
        std::vector<std::uint8_t> out;
        ASSERT_EQ(DecodeBase64(c.text, out), kOk) << c.text;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes) << c.text;
    }
}

TEST(Base64, OutsideTheAlphabetIsMalformed) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the embedded zero byte: that text is nine characters long, whereas a
    // plain C string would end after "Zm9v" and decode cleanly. Padding is refused before a group
    // has two characters, and a vertical tab does not count as a skippable blank.
    const std::string_view cases[] = {
        "!!!!"sv,     "\xC3\xA9\x80\xFF"sv, "=AAA"sv,       "Z=AA"sv,
        "Zm9v-mFy"sv, "Zm9vYmF\x0B"sv,      "Zm9v\0YmFy"sv,
    };
    for (const std::string_view text : cases) {
        // The vector starts with two bytes so that the emptiness check proves a failed decode
        // clears earlier contents and leaves no partial output, even when "Zm9v" was valid before
        // the bad character.
        std::vector<std::uint8_t> out{1, 2};
        EXPECT_EQ(DecodeBase64(text, out), kBadPicture) << text;
        EXPECT_TRUE(out.empty()) << text;
    }
}

}  // namespace
}  // namespace svgf
