// The style attribute (declarations, entities, the last-declaration rule) and
// the style element (type, media, @font-face rules).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "doc_fixture.h"
#include "svgdoc/element_bodies.h"
#include "svgdoc/limits.h"
#include "svgdoc/stylesheet_attribute.h"
#include "svgdoc/stylesheet_element.h"

namespace svgf {
namespace {

using test::Load;
using test::Svg;

// A document whose internal subset defines the entities st1 and st2.
std::string WithEntities(std::string_view body) {
    return "<!DOCTYPE svg [<!ENTITY st1 'fill: red;'><!ENTITY st2 'stroke:green; &st1;'>]>" +
           Svg(body);
}

struct StyleCase {
    const char* name;
    std::string xml;
    Status status;
    const char* fill;    // colour text of record 1's fill when the load succeeds
    const char* stroke;  // colour text of its stroke; "" for none
};

class StyleAttributeCase : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleAttributeCase, SetsTheRecord) {
    const StyleCase& c = GetParam();
    const auto loaded = Load(c.xml);
    ASSERT_EQ(loaded.status, c.status);
    if (c.status != kOk) {
        return;
    }
    const StyleRecord& style = *loaded.context->BodyOf<ContainerBody>(1).style;
    EXPECT_EQ(style.fill.color.text, c.fill);
    if (*c.stroke == '\0') {
        EXPECT_EQ(style.stroke.kind, kPaintNone);
    } else {
        EXPECT_EQ(style.stroke.kind, kPaintColor);
        EXPECT_EQ(style.stroke.color.text, c.stroke);
    }
}

const StyleCase kStyleCases[] = {
    {"TwoDeclarations", Svg("<g style='fill: red; stroke: blue'/>"), kOk, "red", "blue"},
    {"TrailingAndEmptyDeclarations", Svg("<g style=' ;fill:red;; ;stroke:blue;'/>"), kOk, "red",
     "blue"},
    {"WhiteSpaceInsideDropped", Svg("<g style='fi ll : r e d'/>"), kOk, "red", ""},
    {"EmptyValue", Svg("<g style=''/>"), kOk, "black", ""},
    {"LastUnknownFails", Svg("<g style='fill:red; bogus:1'/>"), kUnknownAttribute, "", ""},
    {"EarlierUnknownIgnored", Svg("<g style='bogus:1; fill:red'/>"), kOk, "red", ""},
    {"LastMalformedFails", Svg("<g style='fill:red; fill-rule:sideways'/>"), kMalformedValue, "",
     ""},
    {"Entity", WithEntities("<g style='&st1;'/>"), kOk, "red", ""},
    {"EntityThenDeclaration", WithEntities("<g style='&st1; stroke:blue'/>"), kOk, "red", "blue"},
    {"DeclarationOverriddenByEntity", WithEntities("<g style='fill:blue;&st1;'/>"), kOk, "red", ""},
    {"UndefinedEntity", WithEntities("<g style='&nothing;'/>"), kOk, "black", ""},
    // An entity named in a replacement text is not expanded again: its name
    // goes to the property reader, which does not know it, and as the last
    // declaration of the entity it decides the attribute's status.
    {"NestedEntityNotExpanded", WithEntities("<g style='&st2;'/>"), kUnknownAttribute, "", ""},
    {"NestedEntityThenDeclaration", WithEntities("<g style='&st2; fill:blue'/>"), kOk, "blue",
     "green"},
    // Inheritance: the style attribute of a group reaches its children.
    {"InheritedByChild", Svg("<g style='stroke:blue'><g/></g>"), kOk, "black", "blue"},
};

INSTANTIATE_TEST_SUITE_P(Snippets, StyleAttributeCase, ::testing::ValuesIn(kStyleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A declaration's family list is read without its spaces: the font takes
// "TimesNewRoman". The list is kept as written (and marked), so that a saved
// document can write it whole; it was kept as the font takes it.
TEST(StyleAttribute, FamilyLosesItsSpacesForTheFontOnly) {
    const auto loaded = Load(Svg("<g style='font-family: Times New Roman'/>"));
    ASSERT_EQ(loaded.status, kOk);
    const StyleRecord& style = *loaded.context->BodyOf<ContainerBody>(1).style;
    EXPECT_EQ(style.fontFamily, "Times New Roman");
    EXPECT_EQ(style.fontFamilyDeclared, 1);
    const auto plain = Load(Svg("<g style='font-family:Arial'/>"));
    EXPECT_EQ(plain.context->BodyOf<ContainerBody>(1).style->fontFamilyDeclared, 0);
    const auto attribute = Load(Svg("<g font-family='Times New Roman'/>"));
    EXPECT_EQ(attribute.context->BodyOf<ContainerBody>(1).style->fontFamilyDeclared, 0);
}

TEST(StyleAttribute, LongNamesAndValuesAreReadWhole) {
    // A family name of 600 characters survives whole; a property name of 300
    // characters is simply unknown.
    const std::string family(600, 'F');
    const auto loaded = Load(Svg("<g style='font-family:" + family + "'/>"));
    ASSERT_EQ(loaded.status, kOk);
    EXPECT_EQ(loaded.context->BodyOf<ContainerBody>(1).style->fontFamily, family);

    const std::string name(300, 'n');
    EXPECT_EQ(Load(Svg("<g style='" + name + ":1'/>")).status, kUnknownAttribute);
}

// Entity references cost work at each use: one attribute may expand at
// most 1 MiB of them, so a small file cannot ask for gigabytes of work.
TEST(StyleAttribute, ExpansionOfEntitiesIsBounded) {
    const std::string declarations(20000, ';');  // 20 KB of empty declarations
    std::string references;
    for (int i = 0; i < 60; ++i) {  // 1.2 MB in all
        references += "&e;";
    }
    const std::string doc = "<!DOCTYPE svg [<!ENTITY e 'fill:red" + declarations + "'>]>" +
                            Svg("<g style='" + references + "'/>");
    EXPECT_EQ(Load(doc).status, kMalformedValue);
    // Within the bound the same references load.
    const std::string fewer = "<!DOCTYPE svg [<!ENTITY e 'fill:red" + declarations + "'>]>" +
                              Svg("<g style='&e;&e;&e;'/>");
    const auto loaded = Load(fewer);
    ASSERT_EQ(loaded.status, kOk);
    EXPECT_EQ(loaded.context->BodyOf<ContainerBody>(1).style->fill.color.text, "red");
}

// The whole document has one budget for entity expansion, and an entity's
// declarations are split only at its first use.
TEST(StyleAttribute, DocumentExpandsEntitiesWithinOneBudget) {
    // Each reference stays within the bound of one attribute.
    const std::size_t entityBytes = limits::kMaxStyleExpansionBytes - 100;
    const std::string entity = "fill:red;stroke:blue" + std::string(entityBytes - 20, ';');
    const std::size_t fit = limits::kMaxDocumentStyleExpansionBytes / entityBytes;
    auto document = [&](std::size_t references) {
        std::string shapes;
        for (std::size_t i = 0; i < references; ++i) {
            shapes += "<rect width='1' height='1' style='&e;'/>";
        }
        return "<!DOCTYPE svg [<!ENTITY e '" + entity + "'>]>" + Svg(shapes);
    };
    const auto loaded = Load(document(fit));
    ASSERT_EQ(loaded.status, kOk);
    EXPECT_EQ(
        loaded.context->BodyOf<RectBody>(static_cast<std::int32_t>(fit)).style->stroke.color.text,
        "blue");
    const StyleEntityCache& cache = loaded.context->styleEntities;
    ASSERT_EQ(cache.declarations.size(), 1u);
    EXPECT_EQ(cache.declarations.begin()->second.size(), 2u);
    EXPECT_EQ(cache.expandedBytes, fit * entityBytes);

    // One reference more than the budget holds fails the load.
    EXPECT_EQ(Load(document(fit + 1)).status, kMalformedValue);
}

// The shape of a hostile file: a 1 MiB entity of declarations referenced by
// 2,000 shapes. It stops at the budget, after at most 32 expansions.
TEST(StyleAttribute, ManyReferencesToALargeEntityStopAtTheBudget) {
    std::string entity;
    while (entity.size() + 9 <= limits::kMaxStyleExpansionBytes) {
        entity += "fill:red;";
    }
    std::string shapes;
    for (int i = 0; i < 2000; ++i) {
        shapes += "<rect width='1' height='1' style='&s;'/>";
    }
    const auto loaded = Load("<!DOCTYPE svg [<!ENTITY s '" + entity + "'>]>" + Svg(shapes));
    EXPECT_EQ(loaded.status, kMalformedValue);
    ASSERT_NE(loaded.context, nullptr);
    EXPECT_LE(loaded.context->styleEntities.expandedBytes,
              limits::kMaxDocumentStyleExpansionBytes + entity.size());
}

TEST(StyleAttribute, ReadersWorkWithoutADocument) {
    ParseContext context;
    StyleRecord style;
    EXPECT_EQ(ReadStyleAttribute(context, "&st1;", style), kOk);
    EXPECT_EQ(ReadDeclarationList(context, "", style), kOk);
    EXPECT_EQ(ReadDeclarationList(context, "stroke:red;&x;", style), kUnknownAttribute);
    EXPECT_EQ(style.stroke.color.text, "red");
}

TEST(StyleAttribute, LoadsInParallelThreads) {
    // Nothing of one load's tokenizing is shared with another load.
    const std::string xml = WithEntities(
        "<g style='&st1; stroke:blue'><rect width='1' height='1' "
        "style='stroke-width:2;&st1;fill:green'/></g>");
    std::vector<int> failures(8, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < failures.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const auto loaded = Load(xml);
                if (loaded.status != kOk ||
                    loaded.context->BodyOf<RectBody>(2).style->fill.color.text != "green" ||
                    loaded.context->BodyOf<ContainerBody>(1).style->stroke.color.text != "blue") {
                    ++failures[t];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(8, 0));
}

// ---------------------------------------------------------------------------
// Media lists.

struct MediaCase {
    const char* value;
    Status status;
    std::uint32_t media;
};

class MediaListCase : public ::testing::TestWithParam<MediaCase> {};

TEST_P(MediaListCase, SetsBits) {
    const MediaCase& c = GetParam();
    std::uint32_t media = 0;
    EXPECT_EQ(ReadMediaList(c.value, media), c.status) << c.value;
    if (c.status == kOk) {
        EXPECT_EQ(media, c.media) << c.value;
    }
}

INSTANTIATE_TEST_SUITE_P(Values, MediaListCase,
                         ::testing::Values(MediaCase{"screen,print", kOk, 0x50},
                                           MediaCase{" Screen ,\tPRINT\n", kOk, 0x50},
                                           MediaCase{"aural braille embossed handheld", kOk, 0xF},
                                           MediaCase{"projection tty tv", kOk, 0x1A0},
                                           MediaCase{"all", kOk, 0x1FF},
                                           MediaCase{"tv all", kOk, 0x1FF}, MediaCase{"", kOk, 0},
                                           MediaCase{"all tv", kMalformedValue, 0},
                                           MediaCase{"screen, screen", kMalformedValue, 0},
                                           MediaCase{"paper", kMalformedValue, 0}));

// ---------------------------------------------------------------------------
// The style element.

TEST(StyleElement, StoresTypeMediaAndContent) {
    const auto loaded =
        Load(Svg("<style id='s' type=' TEXT/CSS ' media='screen, print' xml:space='preserve' "
                 "title='main'>.a { fill: red }</style>"));
    ASSERT_EQ(loaded.status, kOk);
    const StyleBody& body = loaded.context->BodyOf<StyleBody>(1);
    EXPECT_EQ(body.type, 0);
    EXPECT_EQ(body.media, 0x50u);
    EXPECT_EQ(body.xmlSpace, 0);
    EXPECT_EQ(body.content, "<STRING>.a { fill: red }</STRING>");
    EXPECT_EQ(FindElementById(*loaded.context, "s"), 1);
    EXPECT_TRUE(loaded.context->fonts.empty());
}

TEST(StyleElement, WithoutTextHasNoContent) {
    const auto loaded = Load(Svg("<style type='text/css'/><style type='text/css'></style>"));
    ASSERT_EQ(loaded.status, kOk);
    EXPECT_EQ(loaded.context->BodyOf<StyleBody>(1).content, "");
    // An empty pair of tags still has an (empty) text child in the tree.
    EXPECT_EQ(loaded.context->BodyOf<StyleBody>(2).content, "<STRING></STRING>");
}

struct SheetCase {
    const char* name;
    std::string sheet;  // element content, as XML
    Status status;
    const char* family;  // of the one font read; null for none
    const char* data;
};

class StyleSheetCase : public ::testing::TestWithParam<SheetCase> {};

TEST_P(StyleSheetCase, ReadsFontFaceRules) {
    const SheetCase& c = GetParam();
    const auto loaded = Load(Svg("<style type='text/css'>" + c.sheet + "</style>"));
    ASSERT_EQ(loaded.status, c.status);
    const auto& fonts = loaded.context->fonts;
    if (c.family == nullptr) {
        EXPECT_TRUE(fonts.empty());
        return;
    }
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].family, c.family);
    EXPECT_EQ(fonts[0].data, c.data);
}

const SheetCase kSheetCases[] = {
    {"Embedded", "@font-face { font-family: 'MyFont'; src: url(\"data:;base64,AAEC\") }", kOk,
     "MyFont", "AAEC"},
    {"EmbeddedInCData",
     "<![CDATA[\n  @font-face{font-family:\"My Font\";src:url(\"data:;base64,\\\n QUJD\")}\n]]>",
     kOk, "My Font", "QUJD"},
    {"KeywordsIgnoreCase",
     "@FONT-FACE { FONT-FAMILY : 'F' ; src : URL( \" DATA : ; BASE64 , xyz \" ) }", kOk, "F",
     "xyz "},
    {"MediaTypeInDataUri",
     "@font-face { font-family: 'F'; src: url(\"data:font/ttf;base64,AAEC\") }", kMalformedValue,
     nullptr, nullptr},
    {"SrcInCapitals", "@font-face { font-family: 'F'; SRC: url(\"data:;base64,AA\") }",
     kMalformedValue, nullptr, nullptr},
    {"MismatchedQuotes", "@font-face { font-family: 'F\"; src: url(\"data:;base64,AA\") }",
     kMalformedValue, nullptr, nullptr},
    {"Unclosed", "@font-face { font-family: 'F'; src: url(\"data:;base64,AA\")", kMalformedValue,
     nullptr, nullptr},
    {"LocalThenEmbedded",
     "@font-face { font-family: 'L'; src: url(\"#local\") }\n"
     "@font-face { font-family: 'E'; src: url(\"data:;base64,AA\") }",
     kOk, "E", "AA"},
    {"LocalIdTooLong",
     "@font-face { font-family: 'L'; src: url(\"#" + std::string(40, 'i') + "\") }",
     kMalformedValue, nullptr, nullptr},
    {"OnlyFirstEmbeddedRead",
     "@font-face { font-family: 'A'; src: url(\"data:;base64,AA\") } "
     "@font-face { font-family: 'B'; src: url(\"data:;base64,BB\") }",
     kOk, "A", "AA"},
    // A sheet that does not begin with a rule is not read.
    {"NotARule", "svg { fill: red }", kOk, nullptr, nullptr},
    {"WhiteSpaceOnly", "  \n ", kOk, nullptr, nullptr},
    // Class rules and other at-rules carry no font: they are passed over
    // rather than failing the document (see stylesheet_font_face.cpp).
    {"ClassRulesPassedOver",
     ".st0{fill:red}/* c */.st1{stroke:blue}@media print{.a{b:c}}"
     "@font-face{font-family:'F';src:url(\"data:;base64,AA\")}",
     kOk, "F", "AA"},
};

INSTANTIATE_TEST_SUITE_P(Sheets, StyleSheetCase, ::testing::ValuesIn(kSheetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StyleElement, FontsAccumulateOverTheDocument) {
    const auto loaded =
        Load(Svg("<style type='text/css'>@font-face{font-family:'A';src:url(\"data:;base64,"
                 "AA\")}</style><g><style type='text/css'>@font-face{font-family:'B';src:url("
                 "\"data:;base64,BB\")}</style></g>"));
    ASSERT_EQ(loaded.status, kOk);
    ASSERT_EQ(loaded.context->fontCount(), 2);
    EXPECT_EQ(loaded.context->fonts[1].family, "B");
}

}  // namespace
}  // namespace svgf
