#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "xml/xml_parser.h"

using namespace AdvXMLParser;

namespace {

std::unique_ptr<XmlDocument> parse(std::string_view text) {
    // An exact-size heap copy with no terminating zero, so that any read past
    // the end shows up under AddressSanitizer.
    auto buffer = std::make_unique<char[]>(text.size() == 0 ? 1 : text.size());
    std::memcpy(buffer.get(), text.data(), text.size());
    XmlParser parser;
    return parser.parse(buffer.get(), text.size());
}

// The exception of a parse that must fail; a parse that succeeds fails the test.
ParsingException parseError(std::string_view text) {
    try {
        parse(text);
    } catch (const ParsingException& e) {
        return e;
    }
    ADD_FAILURE() << "parsed: " << text;
    return ParsingException(0, 0, 0);
}

const XmlText& textAt(const XmlParentNode& node, std::size_t i) {
    EXPECT_LT(i, node.children.size());
    EXPECT_TRUE(node.children[i]->isKind(kTextNode));
    return static_cast<const XmlText&>(*node.children[i]);
}

struct ErrorCase {
    std::string_view input;
    std::int32_t code;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << '"' << c.input << "\" -> " << c.code;
}

class ParseErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParseErrors, ReportsCode) {
    EXPECT_EQ(parseError(GetParam().input).code, GetParam().code) << GetParam().input;
}

const ErrorCase kErrorCases[] = {
    {"", kErrNoRootElement},
    {" \t\r\n ", kErrNoRootElement},
    {"<!-- only a comment -->", kErrNoRootElement},
    {"<svg>", kErrUnexpectedEnd},
    {"<svg><!-- unfinished", kErrUnexpectedEnd},
    {"<svg><![CDATA[unfinished", kErrUnexpectedEnd},
    {"<svg><?pi unfinished", kErrUnexpectedEnd},
    {"<svg a=\"unfinished", kErrUnexpectedEnd},
    {std::string_view("<svg>\0</svg>", 12), kErrUnexpectedEnd},
    {"<svg a/>", kErrMissingEq},
    {"<svg a=1/>", kErrMissingAttributeValue},
    {"<svg a=\"x<y\"/>", kErrLessThanInAttribute},
    {"<svg>&;</svg>", kErrMalformedReference},
    {"<svg>&amp</svg>", kErrMalformedReference},
    {"<svg>&#x41</svg>", kErrMalformedReference},
    {"<svg>&#x;</svg>", kErrMissingHexDigits},
    {"<svg>&#;</svg>", kErrMissingDecimalDigits},
    {"<svg>&#65;&#x42;&#X43;</svg>", kErrMissingDecimalDigits},
    {"< svg/>", kErrMissingName},
    {"<svg><!x/></svg>", kErrMissingName},
    {"<svg></ svg>", kErrMissingName},
    {"<svg/ >", kErrSlashWithoutGreater},
    {"<svg a=\"1\"b=\"2\"/>", kErrTagNotClosed},
    {"<svg></svg x>", kErrTagNotClosed},
    {"<svg></g>", kErrEndTagMismatch},
    {"<svg></SVG>", kErrEndTagMismatch},
    {"<svg>a]]>b</svg>", kErrCDataEndInText},
    {"<?xml?><svg/>", kErrBadVersion},
    {"<?xml-stylesheet href='a.css'?><svg/>", kErrBadVersion},
    {"<?xml version=''?><svg/>", kErrBadVersion},
    {"<?xml version='1.0\"?><svg/>", kErrBadVersion},
    {"<?xml version\"1.0\"?><svg/>", kErrMissingEq},
    {"<?xml version='1.0' encoding 'UTF-8'?><svg/>", kErrMissingEq},
    {"<?xml version='1.0'<svg/>", kErrDeclarationNotClosed},
    {"<?xml version='1.0' encoding=UTF-8?><svg/>", kErrEncodingNotQuoted},
    {"<?xml version='1.0' encoding='8bit'?><svg/>", kErrBadEncoding},
    {"<?xml version='1.0' encoding='UTF-8\"?><svg/>", kErrBadEncoding},
    {"<?xml version='1.0' standalone=yes?><svg/>", kErrStandaloneNotQuoted},
    {"<?xml version='1.0' standalone='maybe'?><svg/>", kErrBadStandalone},
    {"<?xml version='1.0' standalone='no\"?><svg/>", kErrBadStandalone},
    {"<svg><!-- a -- b --></svg>", kErrDoubleHyphenInComment},
    {"<svg><? x?></svg>", kErrPiWithoutTarget},
    {" <?xml version='1.0'?><svg/>", kErrReservedPiTarget},
    {"<svg><?XmL x?></svg>", kErrReservedPiTarget},
    {"<!DOCTYPE svg [ <!-- c --> ]><svg/>", kErrBadDoctype},
    {"<!DOCTYPE svg [ <?pi x?> ]><svg/>", kErrBadDoctype},
    {"<!DOCTYPEsvg><svg/>", kErrBadDoctype},
    {"<!DOCTYPE svg x><svg/>", kErrBadDoctype},
    {"<!DOCTYPE svg [ %pe ]><svg/>", kErrBadPeReference},
    {"<!DOCTYPE svg [<!ENTITY e 'a%b'>]><svg/>", kErrBadPeReference},
    {"<!DOCTYPE svg [<!ENTITY e 'a&b'>]><svg/>", kErrMalformedReference},
    {"<!DOCTYPE svg PUBLIC \"a{b\" \"c\"><svg/>", kErrBadPubidChar},
    {"<!DOCTYPE svg [<!ELEMENT a FOO>]><svg/>", kErrBadElementDecl},
    {"<!DOCTYPE svg [<!ELEMENT a EMPTY]><svg/>", kErrBadElementDecl},
    {"<!DOCTYPE svg [<!ELEMENT a (#PCDATA x)>]><svg/>", kErrMixedSeparator},
    {"<!DOCTYPE svg [<!ELEMENT a (b|c,d)>]><svg/>", kErrMixedSeparator},
    {"<!DOCTYPE svg [<!ELEMENT a (b,c|d)>]><svg/>", kErrGroupSeparator},
    {"<!DOCTYPE svg [<!ELEMENT a (b,)>]><svg/>", kErrMissingParticle},
    {"<!DOCTYPE svg [<!ELEMENT a ()>]><svg/>", kErrMissingParticle},
    {"<!DOCTYPE svg [<!ELEMENT a (b", kErrUnexpectedEnd},
    {"<!DOCTYPE svg [<!ATTLIST>]><svg/>", kErrBadAttlistDecl},
    {"<!DOCTYPE svg [<!ATTLIST a b CDATA #IMPLIED]><svg/>", kErrBadAttlistDecl},
    {"<!DOCTYPE svg [<!ATTLIST a b FOO #IMPLIED>]><svg/>", kErrBadAttributeDef},
    {"<!DOCTYPE svg [<!ATTLIST a b CDATA>]><svg/>", kErrBadAttributeDef},
    {"<!DOCTYPE svg [<!ATTLIST a b CDATA #FOO>]><svg/>", kErrBadAttributeDef},
    {"<!DOCTYPE svg [<!ATTLIST a b NOTATION (x y)>]><svg/>", kErrBadNotationType},
    {"<!DOCTYPE svg [<!ATTLIST a b NOTATION x>]><svg/>", kErrBadNotationType},
    {"<!DOCTYPE svg [<!ATTLIST a b (x y) #IMPLIED>]><svg/>", kErrBadEnumeration},
    {"<!DOCTYPE svg [<!ATTLIST a b CDATA #FIXED'x'>]><svg/>", kErrFixedWithoutSpace},
    {"<!DOCTYPE svg [<!ATTLIST a b CDATA 'x<y'>]><svg/>", kErrLessThanInAttribute},
    {"<!DOCTYPE svg [<!ENTITY e>]><svg/>", kErrBadEntityDecl},
    {"<!DOCTYPE svg [<!ENTITY e 'v'x>]><svg/>", kErrBadEntityDecl},
    {"<!DOCTYPE svg [<!ENTITY e SYSTEM 'x' NDATA>]><svg/>", kErrBadNdata},
    {"<!DOCTYPE svg [<!NOTATION n>]><svg/>", kErrBadNotationDecl},
    {"<!DOCTYPE svg [<!NOTATION n PUBLIC 'p'>]><svg/>", kErrBadExternalId},
    {"<!DOCTYPE svg SYSTEM x><svg/>", kErrBadExternalId},
    {"<!DOCTYPE svg SYSTEM 'unfinished", kErrUnexpectedEnd},
    {"<svg/>text", kErrContentAfterRoot},
    {"<svg/><svg/>", kErrContentAfterRoot},
    {"<svg/><!DOCTYPE svg>", kErrContentAfterRoot},
};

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
    EXPECT_EQ(selfClosed->children[0].get(), selfClosed->root);
    EXPECT_EQ(selfClosed->root->parent, selfClosed.get());
    EXPECT_EQ(selfClosed->parent, placeholderElement());

    auto empty = parse("<svg></svg >");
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
    EXPECT_EQ(kids[7]->value(), "e f");
    EXPECT_TRUE(kids[9]->isKind(kReferenceNode));
    EXPECT_EQ(kids[9]->name, "");
    EXPECT_EQ(kids[9]->value(), "A");
    EXPECT_EQ(textAt(*doc->root, 10).nodeValue, "");
    EXPECT_EQ(kids[11]->name, "nbsp");  // kept by name, never resolved
    EXPECT_EQ(kids[11]->value(), std::string(1, '\0'));
    EXPECT_EQ(textAt(*doc->root, 12).nodeValue, "]z");
    for (const auto& kid : kids) {
        EXPECT_EQ(kid->parent, doc->root);
    }
}

TEST(Parse, CharacterReferenceKeepsLowEightBitsOfAnyLength) {
    auto doc =
        parse("<svg>&#99999999999999999999;&#x1234567890ABCDEF41;&#1099511627841;&#0000065;</svg>");
    const auto& kids = doc->root->children;
    ASSERT_EQ(kids.size(), 9u);
    EXPECT_EQ(static_cast<const XmlCharReference&>(*kids[1]).character, 255);
    EXPECT_EQ(static_cast<const XmlCharReference&>(*kids[3]).character, 0x41);
    EXPECT_EQ(static_cast<const XmlCharReference&>(*kids[5]).character, 0x41);
    EXPECT_EQ(static_cast<const XmlCharReference&>(*kids[7]).character, 0x41);
}

TEST(Parse, AttributesAsWrittenInOrder) {
    auto doc = parse(
        "<svg fill='red' x=\"  10 \" empty='   ' fill = \"blue\" t='AT&amp;T' "
        "m='a \t\r\n  b' q='say \"hi\"'/>");
    const auto& attrs = doc->root->attributes;
    ASSERT_EQ(attrs.size(), 7u);
    const char* names[] = {"fill", "x", "empty", "fill", "t", "m", "q"};
    const char* values[] = {"red", "10", "", "blue", "AT&amp;T", "a \t\r\n  b", "say \"hi\""};
    for (std::size_t i = 0; i < attrs.size(); ++i) {
        EXPECT_EQ(attrs[i]->name, names[i]);
        EXPECT_EQ(attrs[i]->text(), values[i]);
        EXPECT_EQ(attrs[i]->value(), values[i]);
        EXPECT_EQ(attrs[i]->parent, doc->root);
        ASSERT_EQ(attrs[i]->children.size(), 1u);
        EXPECT_TRUE(attrs[i]->children[0]->isKind(kTextNode));
    }
    EXPECT_EQ(attrs[1]->children[0]->value(), "  10 ");  // raw bytes, trimmed only on reading
    EXPECT_TRUE(doc->root->children.empty());
}

TEST(Parse, XmlSpaceSetsOnlyItsOwnElement) {
    auto doc = parse(
        "<svg xml:space=' preserve '><g/><text xml:space='default'/>"
        "<text xml:space='preserve' xml:space='default'/></svg>");
    EXPECT_EQ(doc->root->preserveSpace, 1);
    const auto& kids = doc->root->children;
    EXPECT_EQ(static_cast<const XmlElement&>(*kids[1]).preserveSpace, 0);
    EXPECT_EQ(static_cast<const XmlElement&>(*kids[3]).preserveSpace, 0);
    EXPECT_EQ(static_cast<const XmlElement&>(*kids[5]).preserveSpace, 0);  // the last one wins
}

TEST(Parse, PrologDeclarationAndMiscAroundTheRoot) {
    auto doc = parse(
        "<?xml version='1.1' encoding=\"ISO-8859-1\" standalone='no' ?>\r\n"
        "<!-- head --><?xml-stylesheet href='a.css'?>\n"
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
        "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
        "<svg/>\n<!-- tail -->\n<?after x?>\n");
    EXPECT_EQ(doc->version, "1.1");
    EXPECT_EQ(doc->encoding, "ISO-8859-1");
    EXPECT_EQ(doc->standalone, 0);
    ASSERT_EQ(doc->children.size(), 5u);
    EXPECT_EQ(doc->children[0]->value(), " head ");
    EXPECT_EQ(doc->children[1]->name, "xml-stylesheet");
    EXPECT_EQ(doc->children[2].get(), doc->root);
    EXPECT_EQ(doc->children[3]->value(), " tail ");
    EXPECT_EQ(doc->children[4]->name, "after");

    auto plain = parse("<svg/>");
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
    ASSERT_EQ(table.size(), 4u);  // parameter entities are not kept
    EXPECT_EQ(table.at("e"), "a&b");
    EXPECT_EQ(table.at("st"), "fill:blue");
    EXPECT_EQ(table.at("ext"), "");
    EXPECT_EQ(table.at("pic"), "");
    EXPECT_TRUE(doc->hasRoot());
}

TEST(Parse, LineEndsStayAsWrittenInsideText) {
    auto doc = parse("<svg a='1\r\n2'>x\r\ny\rz<!--c\r\n-->\r\n</svg>");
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
    EXPECT_EQ(parseError("<\xE9/>").code, kErrMissingName);
    EXPECT_EQ(parseError("<a\xD7/>").code, kErrTagNotClosed);
    EXPECT_EQ(parseError("\xEF\xBB\xBF<svg/>").code, kErrNoRootElement);
    // A zero byte reads as the end of input: what follows it is never looked at.
    auto zero = parse(std::string_view("<svg/>\0<<<", 10));
    EXPECT_TRUE(zero->hasRoot());
}

TEST(Parse, NullBufferIsEmptyInput) {
    XmlParser parser;
    try {
        parser.parse(nullptr, 5);
        ADD_FAILURE();
    } catch (const ParsingException& e) {
        EXPECT_EQ(e.code, kErrNoRootElement);
    }
}

TEST(Parse, EveryPrefixOfADocumentFailsCleanlyOrParses) {
    // Truncated input at every byte: no read past the end, nothing leaked.
    const std::string full =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" 'svg11.dtd' [\n"
        "<!ENTITY e \"a&#65;&amp;%p;\"><!ELEMENT g (a|(b,c)*)+><!ATTLIST g x CDATA #FIXED 'y'>\n"
        "<!NOTATION n PUBLIC 'p' 's'>]>\n"
        "<svg a='1' b=\"2\"><g>t&#x41;&amp;<![CDATA[c]]><!--m--><?p d?></g>\r\n<rect/></svg>\n"
        "<!--end-->";
    ASSERT_TRUE(parse(full)->hasRoot());
    for (std::size_t n = 0; n < full.size(); ++n) {
        try {
            auto doc = parse(std::string_view(full).substr(0, n));
            EXPECT_TRUE(doc->hasRoot());
        } catch (const ParsingException& e) {
            EXPECT_GT(e.code, 0);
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
        node = kids.size() == 3 ? kids[1].get() : nullptr;
    }
    EXPECT_EQ(depth, kMaxNestingDepth);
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
    EXPECT_EQ(e.column, kMaxNestingDepth * 3 + 2);  // just after the '<' one level too deep

    std::string groups = "<!DOCTYPE svg [<!ELEMENT a ";
    groups.append(levels, '(');
    EXPECT_EQ(parseError(groups).code, kErrNestingTooDeep);
}

}  // namespace
