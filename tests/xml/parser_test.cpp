/*
 * Runs XmlParser over short documents and compares either the tree it builds or the code, line and
 * column it fails with. Most tests go through parse(), which hands the parser a tightly sized copy
 * of the text, or through parseError(), which turns the expected exception into a value to
 * compare. Tables drive the fault positions, and one document covering the grammar is cut short
 * and damaged byte by byte. Further tests push nesting to its bound and past it, and the last ones
 * watch a parse through an observer that may take finished children out of the tree.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "xml/xml_parser.h"

using namespace AdvXMLParser;

namespace {

std::unique_ptr<XmlDocument> parse(std::string_view text) {
    // An exact-size heap copy with no terminating zero, so that any read past
    // the end shows up under AddressSanitizer.
    auto buffer = std::make_unique<char[]>(text.size() == 0 ? 1 : text.size());
    // An empty text still gets one byte of storage, but the length handed on is 0, so the parser
    // may not read that byte.
    std::memcpy(buffer.get(), text.data(), text.size());
    XmlParser parser;
    // The buffer is freed on return while the tests go on reading the tree, so the nodes must own
    // their strings; one that pointed into the input would be caught by AddressSanitizer as well.
    return parser.parse(buffer.get(), text.size());
}

// The exception of a parse that must fail; a parse that succeeds fails the test.
ParsingException parseError(std::string_view text) {
    try {
        parse(text);
    } catch (const ParsingException& e) {
        return e;
    }
    // A function that returns a value cannot use the fatal assertions, so the failure is recorded
    // and a zero exception returned. The caller's comparisons then run on and fail as well.
    ADD_FAILURE() << "parsed: " << text;
    return ParsingException(0, 0, 0);
}

// The cast holds only for a text node, hence the kind check before it. Callers pass the index
// among all children, not among the texts.
const XmlText& textAt(const XmlParentNode& node, std::size_t i) {
    EXPECT_LT(i, node.children.size());
    EXPECT_TRUE(node.children[i]->isKind(kTextNode));
    return static_cast<const XmlText&>(*node.children[i]);
}

// A buffer, the code it fails with and where: the line (from 1) and the
// column, which counts the characters read on line 1 from 1 and on later
// lines from 0 (a line end sets it to 0).
struct ErrorCase {
    // A view rather than a C string, so that a row can carry a zero byte by giving its length, as
    // the row of 12 bytes does.
    std::string_view input;
    std::int32_t code;
    std::int32_t line;
    std::int32_t column;
};

// GoogleTest finds this by the argument's namespace and uses it to print a failing row, so it has
// to stay in the namespace of ErrorCase.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << '"' << c.input << "\" -> " << c.code << " at " << c.line << ':' << c.column;
}

// Empty on purpose: it only ties the parameterized test to the table instantiated below under the
// same name.
class ParseErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParseErrors, ReportsCodeLineAndColumn) {
    const ParsingException e = parseError(GetParam().input);
    EXPECT_EQ(e.code, GetParam().code);
    EXPECT_EQ(e.line, GetParam().line);
    EXPECT_EQ(e.column, GetParam().column);
}

const ErrorCase kErrorCases[] = {
    {"", kErrNoRootElement, 1, 1},
    {" \t\r\n ", kErrNoRootElement, 2, 1},
    {"<!-- only a comment -->", kErrNoRootElement, 1, 24},
    {"<svg>", kErrUnexpectedEnd, 1, 6},
    {"<svg><!-- unfinished", kErrUnexpectedEnd, 1, 21},
    {"<svg><![CDATA[unfinished", kErrUnexpectedEnd, 1, 25},
    {"<svg><?pi unfinished", kErrUnexpectedEnd, 1, 21},
    {"<svg a=\"unfinished", kErrUnexpectedEnd, 1, 19},
    {std::string_view("<svg>\0</svg>", 12), kErrUnexpectedEnd, 1, 7},
    {"<svg a/>", kErrMissingEq, 1, 7},
    {"<svg a=1/>", kErrMissingAttributeValue, 1, 8},
    {"<svg a=\"x<y\"/>", kErrLessThanInAttribute, 1, 11},
    {"<svg>&;</svg>", kErrMalformedReference, 1, 7},
    {"<svg>&amp</svg>", kErrMalformedReference, 1, 10},
    {"<svg>&#x41</svg>", kErrMalformedReference, 1, 11},
    {"<svg>&#x;</svg>", kErrMissingHexDigits, 1, 9},
    {"<svg>&#;</svg>", kErrMissingDecimalDigits, 1, 8},
    {"<svg>&#65;&#x42;&#X43;</svg>", kErrMissingDecimalDigits, 1, 19},
    {"< svg/>", kErrMissingName, 1, 2},
    {"<svg><!x/></svg>", kErrMissingName, 1, 7},
    {"<svg></ svg>", kErrMissingName, 1, 8},
    {"<svg/ >", kErrSlashWithoutGreater, 1, 6},
    {"<svg a=\"1\"b=\"2\"/>", kErrTagNotClosed, 1, 11},
    {"<svg></svg x>", kErrTagNotClosed, 1, 12},
    {"<svg></g>", kErrEndTagMismatch, 1, 9},
    {"<svg></SVG>", kErrEndTagMismatch, 1, 11},
    {"<svg>a]]>b</svg>", kErrCDataEndInText, 1, 10},
    {"<?xml?><svg/>", kErrBadVersion, 1, 6},
    {"<?xml-stylesheet href='a.css'?><svg/>", kErrBadVersion, 1, 6},
    {"<?xml version=''?><svg/>", kErrBadVersion, 1, 16},
    {"<?xml version='1.0\"?><svg/>", kErrBadVersion, 1, 19},
    {"<?xml version\"1.0\"?><svg/>", kErrMissingEq, 1, 14},
    {"<?xml version='1.0' encoding 'UTF-8'?><svg/>", kErrMissingEq, 1, 30},
    {"<?xml version='1.0'<svg/>", kErrDeclarationNotClosed, 1, 20},
    {"<?xml version='1.0' encoding=UTF-8?><svg/>", kErrEncodingNotQuoted, 1, 31},
    {"<?xml version='1.0' encoding='8bit'?><svg/>", kErrBadEncoding, 1, 32},
    {"<?xml version='1.0' encoding='UTF-8\"?><svg/>", kErrBadEncoding, 1, 36},
    {"<?xml version='1.0' standalone=yes?><svg/>", kErrStandaloneNotQuoted, 1, 33},
    {"<?xml version='1.0' standalone='maybe'?><svg/>", kErrBadStandalone, 1, 33},
    {"<?xml version='1.0' standalone='no\"?><svg/>", kErrBadStandalone, 1, 35},
    {"<svg><!-- a -- b --></svg>", kErrDoubleHyphenInComment, 1, 15},
    {"<svg><? x?></svg>", kErrPiWithoutTarget, 1, 8},
    {" <?xml version='1.0'?><svg/>", kErrReservedPiTarget, 1, 7},
    {"<svg><?XmL x?></svg>", kErrReservedPiTarget, 1, 11},
    {"<!DOCTYPE svg [ <!-- c --> ]><svg/>", kErrBadDoctype, 1, 17},
    {"<!DOCTYPE svg [ <?pi x?> ]><svg/>", kErrBadDoctype, 1, 17},
    {"<!DOCTYPEsvg><svg/>", kErrBadDoctype, 1, 10},
    {"<!DOCTYPE svg x><svg/>", kErrBadDoctype, 1, 15},
    {"<!DOCTYPE svg [ %pe ]><svg/>", kErrBadPeReference, 1, 20},
    {"<!DOCTYPE svg [<!ENTITY e 'a%b'>]><svg/>", kErrBadPeReference, 1, 31},
    {"<!DOCTYPE svg [<!ENTITY e 'a&b'>]><svg/>", kErrMalformedReference, 1, 31},
    {"<!DOCTYPE svg PUBLIC \"a{b\" \"c\"><svg/>", kErrBadPubidChar, 1, 25},
    {"<!DOCTYPE svg [<!ELEMENT a FOO>]><svg/>", kErrBadElementDecl, 1, 28},
    {"<!DOCTYPE svg [<!ELEMENT a EMPTY]><svg/>", kErrBadElementDecl, 1, 33},
    {"<!DOCTYPE svg [<!ELEMENT a (#PCDATA x)>]><svg/>", kErrMixedSeparator, 1, 37},
    {"<!DOCTYPE svg [<!ELEMENT a (b|c,d)>]><svg/>", kErrMixedSeparator, 1, 33},
    {"<!DOCTYPE svg [<!ELEMENT a (b,c|d)>]><svg/>", kErrGroupSeparator, 1, 33},
    {"<!DOCTYPE svg [<!ELEMENT a (b,)>]><svg/>", kErrMissingParticle, 1, 31},
    {"<!DOCTYPE svg [<!ELEMENT a ()>]><svg/>", kErrMissingParticle, 1, 29},
    {"<!DOCTYPE svg [<!ELEMENT a (b", kErrUnexpectedEnd, 1, 30},
    {"<!DOCTYPE svg [<!ATTLIST>]><svg/>", kErrBadAttlistDecl, 1, 25},
    {"<!DOCTYPE svg [<!ATTLIST a b CDATA #IMPLIED]><svg/>", kErrBadAttlistDecl, 1, 44},
    {"<!DOCTYPE svg [<!ATTLIST a b FOO #IMPLIED>]><svg/>", kErrBadAttributeDef, 1, 30},
    {"<!DOCTYPE svg [<!ATTLIST a b CDATA>]><svg/>", kErrBadAttributeDef, 1, 35},
    {"<!DOCTYPE svg [<!ATTLIST a b CDATA #FOO>]><svg/>", kErrBadAttributeDef, 1, 36},
    {"<!DOCTYPE svg [<!ATTLIST a b NOTATION (x y)>]><svg/>", kErrBadNotationType, 1, 42},
    {"<!DOCTYPE svg [<!ATTLIST a b NOTATION x>]><svg/>", kErrBadNotationType, 1, 39},
    {"<!DOCTYPE svg [<!ATTLIST a b (x y) #IMPLIED>]><svg/>", kErrBadEnumeration, 1, 33},
    {"<!DOCTYPE svg [<!ATTLIST a b CDATA #FIXED'x'>]><svg/>", kErrFixedWithoutSpace, 1, 42},
    {"<!DOCTYPE svg [<!ATTLIST a b CDATA 'x<y'>]><svg/>", kErrLessThanInAttribute, 1, 39},
    {"<!DOCTYPE svg [<!ENTITY e>]><svg/>", kErrBadEntityDecl, 1, 26},
    {"<!DOCTYPE svg [<!ENTITY e 'v'x>]><svg/>", kErrBadEntityDecl, 1, 30},
    {"<!DOCTYPE svg [<!ENTITY e SYSTEM 'x' NDATA>]><svg/>", kErrBadNdata, 1, 43},
    {"<!DOCTYPE svg [<!NOTATION n>]><svg/>", kErrBadNotationDecl, 1, 28},
    {"<!DOCTYPE svg [<!NOTATION n PUBLIC 'p'>]><svg/>", kErrBadExternalId, 1, 39},
    {"<!DOCTYPE svg SYSTEM x><svg/>", kErrBadExternalId, 1, 22},
    {"<!DOCTYPE svg SYSTEM 'unfinished", kErrUnexpectedEnd, 1, 33},
    {"<!DOCTYPE svg [<!ENTITY e 'unfinished", kErrUnexpectedEnd, 1, 38},
    {"<!DOCTYPE svg PUBLIC 'unfinished", kErrUnexpectedEnd, 1, 33},
    {"<!DOCTYPE svg [<!ATTLIST a b CDATA 'unfinished", kErrUnexpectedEnd, 1, 47},
    {"<!DOCTYPE svg [<!ENTITY % pe>]><svg/>", kErrBadEntityDecl, 1, 29},
    {"<svg/>text", kErrContentAfterRoot, 1, 8},
    {"<svg/><svg/>", kErrContentAfterRoot, 1, 8},
    {"<svg/><!DOCTYPE svg>", kErrContentAfterRoot, 1, 8},
};

// Each row becomes a test of its own, numbered from 0 by its place in the table, so a row put in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, ParseErrors, ::testing::ValuesIn(kErrorCases));

TEST(ParsePositions, LineAndColumnWhereTheFaultIsFound) {
    struct Case {
        const char* input;
        std::int32_t code, line, column;
    };
    const Case cases[] = {
        // Column counts characters read on line 1 from 1 and after a line end from 0.
        {"<svg></g>", kErrEndTagMismatch, 1, 9},
        {"<svg>\n", kErrUnexpectedEnd, 2, 0},
        // CR LF is one line end, a lone CR one too.
        {"<svg\r\n\r\n a='1'\r\n/ >", kErrSlashWithoutGreater, 4, 1},
        {"<svg\r\r/ >", kErrSlashWithoutGreater, 3, 1},
        // A line end read and given back restores the line, whichever form it has.
        {"<svg/\r>", kErrSlashWithoutGreater, 1, 6},
        {"<svg/\r\n>", kErrSlashWithoutGreater, 1, 6},
        {"<svg/\n>", kErrSlashWithoutGreater, 1, 6},
        {"<svg>\r\n<g>\r\n</h>", kErrEndTagMismatch, 3, 3},
        {"<svg>&#65;&#x42;&#X43;</svg>", kErrMissingDecimalDigits, 1, 19},
        // Inside text, a CR LF pair is still one line end for the position.
        {"<svg>a\r\nb\r\n]]></svg>", kErrCDataEndInText, 3, 3},
    };
    for (const Case& c : cases) {
        const ParsingException e = parseError(c.input);
        EXPECT_EQ(e.code, c.code) << c.input;
        EXPECT_EQ(e.line, c.line) << c.input;
        EXPECT_EQ(e.column, c.column) << c.input;
    }
}

TEST(Parse, EmptyAndSelfClosedRoot) {
    auto selfClosed = parse("<svg/>");
    ASSERT_TRUE(selfClosed->hasRoot());
    EXPECT_EQ(selfClosed->root->name, "svg");
    EXPECT_TRUE(selfClosed->root->children.empty());
    ASSERT_EQ(selfClosed->children.size(), 1u);
    // The root is owned by the document's child list; the root member is a plain pointer to the
    // same node.
    EXPECT_EQ(selfClosed->children[0].get(), selfClosed->root);
    EXPECT_EQ(selfClosed->root->parent, selfClosed.get());
    // A document's parent is the shared placeholder element, not null, so a walk up the tree must
    // compare against it.
    EXPECT_EQ(selfClosed->parent, placeholderElement());

    auto empty = parse("<svg></svg >");
    // Unlike the self-closed form, a start and end tag with nothing between them leave one empty
    // text node.
    ASSERT_EQ(empty->root->children.size(), 1u);
    EXPECT_EQ(textAt(*empty->root, 0).nodeValue, "");
}

TEST(Parse, TextNodeBeforeEveryMarkupAndReference) {
    auto doc = parse("<svg>a<g>b</g><!--c--><![CDATA[d<]]><?pi  e f?>&#x41;&nbsp;]z</svg>");
    const auto& kids = doc->root->children;
    // text, g, text, comment, text, cdata, text, pi, text, charref, text, entref, text
    ASSERT_EQ(kids.size(), 13u);
    EXPECT_EQ(textAt(*doc->root, 0).nodeValue, "a");
    EXPECT_TRUE(kids[1]->isKind(kElementNode));
    const auto& g = static_cast<const XmlElement&>(*kids[1]);
    ASSERT_EQ(g.children.size(), 1u);
    EXPECT_EQ(textAt(g, 0).nodeValue, "b");
    EXPECT_EQ(textAt(*doc->root, 2).nodeValue, "");
    EXPECT_TRUE(kids[3]->isKind(kCommentNode));
    EXPECT_EQ(kids[3]->value(), "c");
    EXPECT_TRUE(kids[5]->isKind(kCDataSectionNode));
    EXPECT_EQ(kids[5]->value(), "d<");
    EXPECT_TRUE(kids[7]->isKind(kProcessingInstructionNode));
    EXPECT_EQ(kids[7]->name, "pi");
    // The two blanks after the target belong to neither the name nor the value.
    EXPECT_EQ(kids[7]->value(), "e f");
    EXPECT_TRUE(kids[9]->isKind(kReferenceNode));
    EXPECT_EQ(kids[9]->name, "");
    EXPECT_EQ(kids[9]->value(), "A");
    EXPECT_EQ(textAt(*doc->root, 10).nodeValue, "");
    EXPECT_EQ(kids[11]->name, "nbsp");  // kept by name, never resolved
    // An entity reference has no character of its own, so its value is one zero byte rather than
    // an empty string.
    EXPECT_EQ(kids[11]->value(), std::string(1, '\0'));
    // A single "]" is ordinary text; only the full "]]>" is refused there.
    EXPECT_EQ(textAt(*doc->root, 12).nodeValue, "]z");
    for (const auto& kid : kids) {
        EXPECT_EQ(kid->parent, doc->root);
    }
}

TEST(Parse, CharacterReferenceKeepsLowEightBitsOfAnyLength) {
    // Up to the last character, U+10FFFF, leading zeros and all.
    auto doc = parse("<svg>&#x10FFFF;&#1114111;&#0000065;&#x0000000000041;</svg>");
    const auto& kids = doc->root->children;
    // Four references and five empty texts around them, so the references stand at 1, 3, 5 and 7.
    ASSERT_EQ(kids.size(), 9u);
    // Each entry holds the child's index, the expected low byte and the whole code point: 0x10FFFF
    // keeps 0xFF as its character. Naming std::tuple in the first entry fixes the type of the
    // list, which the bare braces after it could not do.
    for (const auto& [kid, low, whole] :
         {std::tuple{1, 0xFF, 0x10FFFF}, {3, 0xFF, 0x10FFFF}, {5, 0x41, 0x41}, {7, 0x41, 0x41}}) {
        const auto& reference = static_cast<const XmlCharReference&>(*kids[kid]);
        EXPECT_EQ(reference.character, low) << kid;
        EXPECT_EQ(reference.codePoint, static_cast<std::uint32_t>(whole)) << kid;
    }
}

TEST(Parse, CharacterReferenceBeyondTheLastCharacterIsMalformed) {
    // Such a number was once the character its low eight bits gave ("A" for
    // the first two here).
    for (const char* text :
         {"<svg>&#x100000041;</svg>", "<svg>&#99999999999999999999;</svg>", "<svg>&#x110000;</svg>",
          "<svg>&#1114112;</svg>", "<svg>&#x1234567890ABCDEF41;</svg>"}) {
        try {
            parse(text);
            ADD_FAILURE() << text << " parsed";
        } catch (const ParsingException& e) {
            EXPECT_EQ(e.code, kErrMalformedReference) << text;
            EXPECT_EQ(e.line, 1) << text;
        }
    }
}

TEST(Parse, AttributesAsWrittenInOrder) {
    auto doc = parse(
        "<svg fill='red' x=\"  10 \" empty='   ' fill = \"blue\" t='AT&amp;T' "
        "m='a \t\r\n  b' q='say \"hi\"'/>");
    const auto& attrs = doc->root->attributes;
    // Seven, because the repeated fill is kept as a second attribute instead of being refused or
    // merged.
    ASSERT_EQ(attrs.size(), 7u);
    const char* names[] = {"fill", "x", "empty", "fill", "t", "m", "q"};
    const char* values[] = {"red", "10", "", "blue", "AT&amp;T", "a \t\r\n  b", "say \"hi\""};
    for (std::size_t i = 0; i < attrs.size(); ++i) {
        EXPECT_EQ(attrs[i]->name, names[i]);
        // Blanks at both ends go, so a value of blanks alone reads as empty, while those inside m
        // stay. &amp; is left unresolved.
        EXPECT_EQ(attrs[i]->text(), values[i]);
        EXPECT_EQ(attrs[i]->value(), values[i]);
        EXPECT_EQ(attrs[i]->parent, doc->root);
        ASSERT_EQ(attrs[i]->children.size(), 1u);
        EXPECT_TRUE(attrs[i]->children[0]->isKind(kTextNode));
    }
    EXPECT_EQ(attrs[1]->children[0]->value(), "  10 ");  // raw bytes, trimmed only on reading
    EXPECT_TRUE(doc->root->children.empty());
}

// Each attribute keeps where its name starts, as an element keeps its "<":
// on line 1 and on the lines after, past a tab and a line end in the tag.
TEST(Parse, AttributesKeepTheirLineAndColumn) {
    auto doc = parse("<svg a='1'  bb=\"2\"\n\tc='3'><g\n  d='4'/></svg>");
    const auto& attrs = doc->root->attributes;
    ASSERT_EQ(attrs.size(), 3u);
    EXPECT_EQ(doc->root->line, 1);
    EXPECT_EQ(doc->root->column, 1u);
    const std::pair<std::int32_t, std::uint32_t> where[] = {{1, 6}, {1, 13}, {2, 2}};
    for (std::size_t i = 0; i < attrs.size(); ++i) {
        EXPECT_EQ(attrs[i]->line, where[i].first) << attrs[i]->name;
        EXPECT_EQ(attrs[i]->column, where[i].second) << attrs[i]->name;
    }
    const XmlElement* g = nullptr;
    for (const auto& child : doc->root->children) {
        // The cast gives null for the text nodes, and once an element is found it is kept, so this
        // ends with the first element child.
        g = g != nullptr ? g : dynamic_cast<const XmlElement*>(child.get());
    }
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->attributes.at(0)->line, 3);
    EXPECT_EQ(g->attributes.at(0)->column, 3u);
}

TEST(Parse, XmlSpaceSetsOnlyItsOwnElement) {
    auto doc = parse(
        "<svg xml:space=' preserve '><g/><text xml:space='default'/>"
        "<text xml:space='preserve' xml:space='default'/></svg>");
    // The value is trimmed before it is compared, so the blanks around preserve do no harm.
    EXPECT_EQ(doc->root->preserveSpace, 1);
    const auto& kids = doc->root->children;
    // g has no xml:space and shows 0 although its parent preserves: the flag is not inherited, so
    // code that needs the inherited state has to look at the ancestors.
    EXPECT_EQ(static_cast<const XmlElement&>(*kids[1]).preserveSpace, 0);
    EXPECT_EQ(static_cast<const XmlElement&>(*kids[3]).preserveSpace, 0);
    EXPECT_EQ(static_cast<const XmlElement&>(*kids[5]).preserveSpace, 0);  // the last one wins
}

TEST(Parse, PrologDeclarationAndMiscAroundTheRoot) {
    // The stylesheet instruction comes after the declaration for a reason: at the very start of
    // the input its first five characters are taken for an XML declaration, and the parse fails
    // with kErrBadVersion, as a row of the error table shows.
    auto doc = parse(
        "<?xml version='1.1' encoding=\"ISO-8859-1\" standalone='no' ?>\r\n"
        "<!-- head --><?xml-stylesheet href='a.css'?>\n"
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
        "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
        "<svg/>\n<!-- tail -->\n<?after x?>\n");
    EXPECT_EQ(doc->version, "1.1");
    EXPECT_EQ(doc->encoding, "ISO-8859-1");
    EXPECT_EQ(doc->standalone, 0);
    // Two comments, two instructions and the root. The declaration, the DOCTYPE and the white
    // space outside the root leave no nodes.
    ASSERT_EQ(doc->children.size(), 5u);
    EXPECT_EQ(doc->children[0]->value(), " head ");
    EXPECT_EQ(doc->children[1]->name, "xml-stylesheet");
    EXPECT_EQ(doc->children[2].get(), doc->root);
    EXPECT_EQ(doc->children[3]->value(), " tail ");
    EXPECT_EQ(doc->children[4]->name, "after");

    auto plain = parse("<svg/>");
    // Without a declaration the document reports these defaults, and standalone is 1, not an unset
    // value.
    EXPECT_EQ(plain->version, "1.0");
    EXPECT_EQ(plain->encoding, "UTF-8");
    EXPECT_EQ(plain->standalone, 1);
}

TEST(Parse, InternalSubsetDeclarationsAndEntityTable) {
    auto doc = parse(
        "<!DOCTYPE svg [\n"
        "  <!ENTITY e \"a&amp;b\">\n"
        "  <!ENTITY st 'fill:red'>\n"
        "  <!ENTITY st 'fill:blue'>\n"
        "  <!ENTITY ext SYSTEM \"x.svg\">\n"
        "  <!ENTITY pic PUBLIC '-//x//y' 'p.png' NDATA png>\n"
        "  <!ENTITY % pe 'x%pe;'>\n"
        "  %pe;\n"
        "  <!ELEMENT svg (g | rect)*>\n"
        "  <!ELEMENT g ((a, (b | c)+)?, d*)>\n"
        "  <!ELEMENT p (#PCDATA | em | strong)*>\n"
        "  <!ELEMENT br EMPTY>\n"
        "  <!ELEMENT any ANY>\n"
        "  <!ATTLIST svg width CDATA #IMPLIED id ID #REQUIRED\n"
        "      kind (a|b|c) 'a' fmt NOTATION (png) #FIXED 'png' t NMTOKENS \"x y\">\n"
        "  <!NOTATION png SYSTEM 'image/png'>\n"
        "]>\n<svg/>");
    const auto& table = doc->entityTable;
    // The four are e, st, ext and pic; the second st does not add an entry but replaces the first
    // one's text.
    ASSERT_EQ(table.size(), 4u);  // parameter entities are not kept
    EXPECT_EQ(table.at("e"), "a&b");
    EXPECT_EQ(table.at("st"), "fill:blue");
    // An external entity is entered under its name with an empty text, since nothing is loaded for
    // it. Its presence in the table says only that it was declared.
    EXPECT_EQ(table.at("ext"), "");
    EXPECT_EQ(table.at("pic"), "");
    EXPECT_TRUE(doc->hasRoot());
}

TEST(Parse, LineEndsStayAsWrittenInsideText) {
    auto doc = parse("<svg a='1\r\n2'>x\r\ny\rz<!--c\r\n-->\r\n</svg>");
    // CR LF and lone CR are not turned into LF in the tree, although the line counter takes each
    // as one line end.
    EXPECT_EQ(textAt(*doc->root, 0).nodeValue, "x\r\ny\rz");
    EXPECT_EQ(doc->root->children[1]->value(), "c\r\n");
    EXPECT_EQ(textAt(*doc->root, 2).nodeValue, "\r\n");
    EXPECT_EQ(doc->root->attributes[0]->text(), "1\r\n2");
}

TEST(Parse, BytesTakenAsTheyAre) {
    // Names take the Latin-1 letters and 0xB7 after the first byte; text
    // and values take any byte. A byte-order mark is not skipped.
    auto doc = parse("<sv\xE9 a\xB7='\xE2\x82\xAC'>\xC3\xA9</sv\xE9>");
    EXPECT_EQ(doc->root->name, "sv\xE9");
    EXPECT_EQ(doc->root->attributes[0]->name, "a\xB7");
    EXPECT_EQ(doc->root->attributes[0]->text(), "\xE2\x82\xAC");
    EXPECT_EQ(doc->root->children[0]->value(), "\xC3\xA9");
    // The same byte that is accepted inside a name cannot start one. 0xD7 lies among the Latin-1
    // letters but is not a letter, so it ends the name a and the tag is then not closed.
    EXPECT_EQ(parseError("<\xE9/>").code, kErrMissingName);
    EXPECT_EQ(parseError("<a\xD7/>").code, kErrTagNotClosed);
    EXPECT_EQ(parseError("\xEF\xBB\xBF<svg/>").code, kErrNoRootElement);
    // A zero byte reads as the end of input: what follows it is never looked at.
    auto zero = parse(std::string_view("<svg/>\0<<<", 10));
    EXPECT_TRUE(zero->hasRoot());
}

TEST(Parse, RunsOfAnyLengthStopAtEveryByteThatMatters) {
    // Text and attribute values are scanned in blocks; a stopping byte at any
    // offset of a run, near the end of the input or not, must be seen.
    for (std::size_t n = 0; n < 40; ++n) {
        const std::string run(n, 'a');
        // The double quote inside single quotes and the lone "]" look like ends but are not, so
        // the scan must go on past them.
        auto doc = parse("<svg v='" + run + "\"'>" + run + "]" + run + "</svg>");
        EXPECT_EQ(doc->root->attributes[0]->text(), run + "\"");
        EXPECT_EQ(doc->root->children[0]->value(), run + "]" + run);

        const std::int32_t column = static_cast<std::int32_t>(n) + 1;
        ParsingException e = parseError("<svg v='" + run + "<'/>");
        EXPECT_EQ(e.code, kErrLessThanInAttribute);
        EXPECT_EQ(e.column, column + 9);
        e = parseError("<svg>" + run + std::string(1, '\0') + run + "</svg>");
        EXPECT_EQ(e.code, kErrUnexpectedEnd);
        EXPECT_EQ(e.column, column + 6);
        e = parseError("<svg>" + run + "\r\n" + run + "</g>");
        EXPECT_EQ(e.code, kErrEndTagMismatch);
        EXPECT_EQ(e.line, 2);
        EXPECT_EQ(e.column, column + 2);
        e = parseError("<svg v='" + run + "\n" + run);
        EXPECT_EQ(e.code, kErrUnexpectedEnd);
        EXPECT_EQ(e.line, 2);
        EXPECT_EQ(e.column, column - 1);
        doc = parse("<svg>" + run + "&amp;" + run + "</svg>");
        EXPECT_EQ(doc->root->children[0]->value(), run);
        EXPECT_EQ(doc->root->children[2]->value(), run);
    }
}

TEST(Parse, NullBufferIsEmptyInput) {
    XmlParser parser;
    try {
        // Calls the parser directly because parse() would copy from the null pointer. The length
        // of 5 must not lead to a read.
        parser.parse(nullptr, 5);
        ADD_FAILURE();
    } catch (const ParsingException& e) {
        EXPECT_EQ(e.code, kErrNoRootElement);
    }
}

// A document that reaches every part of the grammar.
const std::string kFullDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" 'svg11.dtd' [\n"
    "<!ENTITY e \"a&#65;&amp;%p;\"><!ELEMENT g (a|(b,c)*)+><!ATTLIST g x CDATA #FIXED 'y'>\n"
    "<!ELEMENT p (#PCDATA|q)*><!ATTLIST p k (u|v) 'u' n NOTATION (m) #IMPLIED>\n"
    "<!NOTATION n PUBLIC 'p' 's'>]>\n"
    "<svg a='1' b=\"2\" xml:space='preserve'><g>t&#x41;&amp;<![CDATA[c]]><!--m--><?p d?></g>\r\n"
    "<text>x<tspan>y<tspan>z</tspan></tspan><tref/></text><rect/></svg>\n"
    "<!--end-->";

// Parses `text`, which must fail with a code or give a document with a root.
void parseOrFail(std::string_view text) {
    // Other exception types are not caught and so fail the test. On success the root's text is
    // read too, which walks the tree and not just its top.
    try {
        auto doc = parse(text);
        EXPECT_TRUE(doc->hasRoot());
        (void)doc->root->text();
    } catch (const ParsingException& e) {
        EXPECT_GT(e.code, 0);
    }
}

TEST(Parse, EveryPrefixOfADocumentFailsCleanlyOrParses) {
    // Truncated input at every byte: no read past the end, nothing leaked.
    ASSERT_TRUE(parse(kFullDocument)->hasRoot());
    for (std::size_t n = 0; n < kFullDocument.size(); ++n) {
        // Both outcomes occur: most cuts fail, but one right after the root's end tag is a
        // complete document.
        parseOrFail(std::string_view(kFullDocument).substr(0, n));
    }
}

TEST(Parse, DamagedDocumentsFailCleanlyOrParse) {
    // Every byte in turn replaced by one that matters to the grammar.
    for (std::size_t i = 0; i < kFullDocument.size(); ++i) {
        for (char c : {'<', '>', '/', '&', '#', ';', '"', '\'', '[',  ']', '-',
                       '?', '!', '%', '=', '(', ')', '|', '\0', '\r', ' ', 'x'}) {
            // A fresh copy each time, so that one byte at most differs from the full document. The
            // zero byte works as an early end of input.
            std::string damaged = kFullDocument;
            damaged[i] = c;
            parseOrFail(damaged);
        }
    }
}

TEST(Parse, NestingAtTheLimitParses) {
    std::string text;
    for (std::int32_t i = 0; i < kMaxNestingDepth; ++i) {
        text += "<g>";
    }
    for (std::int32_t i = 0; i < kMaxNestingDepth; ++i) {
        text += "</g>";
    }
    auto doc = parse(text);
    std::int32_t depth = 0;
    for (const XmlNode* node = doc->root; node != nullptr; ++depth) {
        const auto& kids = static_cast<const XmlElement*>(node)->children;
        // An element that holds another has three children: an empty text, the element and an
        // empty text. The innermost has just one empty text, which ends the walk. The root counts
        // as level 1.
        node = kids.size() == 3 ? kids[1].get() : nullptr;
    }
    EXPECT_EQ(depth, kMaxNestingDepth);
}

TEST(Parse, TreeAtTheLimitNeedsLittleStack) {
    // Parsing, flattening and freeing a tree nested as deep as allowed all
    // run in a thread with a small stack: none of them recurses per level.
    std::string text = "<svg><text>";
    // Starts at 2 because svg and text already use two levels, so the innermost tspan lies exactly
    // at the bound.
    for (std::int32_t i = 2; i < kMaxNestingDepth; ++i) {
        // Preserving parts, as when the text was flattened here: the
        // element's text is now the same either way.
        text += "<tspan xml:space='preserve'> a";
    }
    for (std::int32_t i = 2; i < kMaxNestingDepth; ++i) {
        text += "</tspan>";
    }
    text += "</text></svg>";
    struct Job {
        std::string_view text;
        std::string flattened;
    } job{text, {}};
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    // With the 4001 levels or more that the entity tests rely on, 256 KiB leaves about 65 bytes
    // per level, too little for a call frame at each one in practice. A failed call stops the
    // test, since a default stack would prove nothing.
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    // No captures, because pthread_create takes a plain function pointer; the input and result
    // travel through the job. The document is freed when this function returns, so its destruction
    // runs on the small stack too.
    auto run = [](void* arg) -> void* {
        auto* job = static_cast<Job*>(arg);
        XmlParser parser;
        auto doc = parser.parse(job->text.data(), job->text.size());
        // Index 1, since an empty text node comes before the text element.
        const auto& text = static_cast<const XmlElement&>(*doc->root->children[1]);
        job->flattened = text.text();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &job), 0);
    // The job lives on this function's stack and the thread writes to it, so the join has to come
    // before the result is read or the test ends.
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
    // The element's text is its character data (the flattening with markers
    // that this once read is the document layer's, tested there).
    const std::size_t levels = static_cast<std::size_t>(kMaxNestingDepth) - 2;
    std::string expected;
    for (std::size_t i = 0; i < levels; ++i) {
        expected += " a";
    }
    EXPECT_EQ(job.flattened, expected);
}

TEST(Parse, MillionLevelsDeepIsRefusedWithoutACrash) {
    const std::size_t levels = 1000000;
    std::string elements;
    elements.reserve(levels * 3);
    for (std::size_t i = 0; i < levels; ++i) {
        elements += "<g>";
    }
    const ParsingException e = parseError(elements);
    EXPECT_EQ(e.code, kErrNestingTooDeep);
    EXPECT_EQ(e.line, 1);
    // Three characters for each allowed level and the "<" of the next one are read, and the column
    // is one more than that.
    EXPECT_EQ(e.column, kMaxNestingDepth * 3 + 2);  // just after the '<' one level too deep

    std::string groups = "<!DOCTYPE svg [<!ELEMENT a ";
    groups.append(levels, '(');
    // Groups in a content model are bounded with the same code. They are never closed here, so a
    // parser without the bound would run to the end of the input and report kErrUnexpectedEnd
    // instead.
    EXPECT_EQ(parseError(groups).code, kErrNestingTooDeep);
}

}  // namespace

namespace {

// Records what a parse shows; takes the children whose name is in `take`.
struct RecordingObserver : ParseObserver {
    std::string take;
    std::string seen;
    // Called when the root's start tag has been read: the attributes are there and the document
    // already points to the root, but no child has been added yet.
    void rootStarted(XmlDocument& document, XmlElement& root) override {
        seen += "start " + root.name + " " + std::to_string(root.attributes.size()) + "|";
        EXPECT_EQ(document.root, &root);
        EXPECT_TRUE(root.children.empty());
    }
    // The child comes as a reference to its owning pointer. Resetting that pointer takes the node,
    // and the parser then leaves no gap for it in the root's list. The record is written first
    // because the node is gone afterwards.
    void rootChildDone(std::unique_ptr<XmlNode>& child) override {
        seen += child->name + "(" +
                std::to_string(child->isKind(kElementNode)
                                   ? static_cast<XmlElement&>(*child).children.size()
                                   : 0) +
                ")|";
        if (take.find(child->name) != std::string::npos) {
            child.reset();
        }
    }
};

}  // namespace

TEST(Parse, ObserverSeesTheRootAndEachFinishedChild) {
    const std::string text = "<svg a='1'>x<g><rect/>y</g><!--c-->&amp;<rect/></svg>";
    RecordingObserver observer;
    observer.take = "g #text";
    auto doc = XmlParser().parse(text.data(), text.size(), observer);
    // Nested children are not shown; the g is shown once complete.
    EXPECT_EQ(observer.seen,
              "start svg 1|#text(0)|g(3)|#text(0)|#comment(0)|#text(0)|amp(0)|#text(0)|rect(0)|"
              "#text(0)|");
    // What the observer took is gone; the rest stays in order.
    const auto& kids = doc->root->children;
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0]->name, "#comment");
    EXPECT_EQ(kids[1]->name, "amp");
    EXPECT_EQ(kids[2]->name, "rect");
}

TEST(Parse, ObservedParseStillFailsOnLaterFaults) {
    // The faults lie in an unclosed child, after the finished root and at the missing end tag. In
    // each case the observer has already been called, so what it did with the children is not
    // undone by the exception.
    for (const std::string text : {"<svg><g/><g></svg>", "<svg><g/></svg><x/>", "<svg><g/>"}) {
        RecordingObserver observer;
        observer.take = "g";
        EXPECT_THROW(XmlParser().parse(text.data(), text.size(), observer), ParsingException)
            << text;
        EXPECT_NE(observer.seen.find("start svg"), std::string::npos);
    }
}
