// defs, switch, desc, title, color-profile, solidColor, the flow elements and
// the conditional-processing attributes.
#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"
#include "svgdoc/conditional_attributes.h"
#include "svgdoc/element_bodies.h"

namespace svgf {
namespace {

using test::Describe;
using test::Load;
using test::Svg;

// Checks how the conditional-processing attributes are parsed and what the loader keeps for
// switch, desc, color-profile, the flow elements and their like. The two list parsers are called
// directly with a value and an output argument. The other tests wrap a snippet in an svg root,
// load it, and look at the status or at the typed bodies in the context. Bodies are fetched by
// index in document order with the svg root at 0, so an element added to a snippet shifts the
// indexes after it.
TEST(ConditionalAttributes, FeatureLists) {
    struct Case {
        const char* value;
        Status status;
        std::uint32_t features;
    };
    // Each name has its own bit, and the bits add up: the two names of the third row hold 0x10 and
    // 0x20 and give 0x30. The rows that succeed use eleven different names and fill bits 0 to 10
    // without overlap. Case is ignored, tabs and line breaks separate names, and a repeated or
    // unknown name fails the whole list.
    const Case cases[] = {
        {"org.w3c.svg.static org.w3c.dom.svg", kOk, 0x44},
        {"\tORG.W3C.SVG\n org.w3c.svg.lang  org.w3c.svg.dynamic\r", kOk, 0xB},
        {"org.w3c.svg.animation org.w3c.svg.all", kOk, 0x30},
        {"org.w3c.dom.svg.static org.w3c.dom.svg.dynamic org.w3c.dom.svg.animation "
         "org.w3c.dom.svg.all",
         kOk, 0x780},
        {"", kOk, 0},
        {"org.w3c.svg.static org.w3c.svg.static", kMalformedValue, 0},
        {"http://www.w3.org/TR/SVG11/feature#Shape", kMalformedValue, 0},
    };
    for (const Case& c : cases) {
        // Starts with bits set so that the empty list has to write 0; a parser that left its
        // output alone would show 0xFFFF.
        std::uint32_t features = 0xFFFF;
        EXPECT_EQ(ParseFeatureList(c.value, features), c.status) << c.value;
        // The mask after a failed parse is not pinned down, unlike the language list below, whose
        // text is compared in both cases.
        if (c.status == kOk) {
            EXPECT_EQ(features, c.features) << c.value;
        }
    }
}

TEST(ConditionalAttributes, LanguageLists) {
    struct Case {
        const char* value;
        Status status;
        const char* stored;
    };
    // Items are stored with one space between them. A comma at the end or directly after another
    // is passed over, so "en,,fr" gives "en fr", but a blank between two commas is malformed. By
    // then "en" is already stored, and it stays there after the failure.
    const Case cases[] = {
        {"en, fr", kOk, "en fr"}, {" en-US ,de,  it ", kOk, "en-US de it"},
        {"en,", kOk, "en"},       {"", kOk, ""},
        {"en,,fr", kOk, "en fr"}, {"en, ,fr", kMalformedValue, "en"},
    };
    for (const Case& c : cases) {
        RareText stored;
        // The old content shows that the parser replaces and does not append; the empty value has
        // to clear it.
        stored.assign("old");
        EXPECT_EQ(ParseLanguageList(c.value, stored), c.status) << c.value;
        EXPECT_EQ(stored.view(), c.stored) << c.value;
    }
}

TEST(ConditionalAttributes, RecordedOnTheBody) {
    const auto loaded =
        Load(Svg("<switch requiredFeatures='org.w3c.svg' systemLanguage='en'><rect width='1' "
                 "height='1' systemLanguage='en'/><rect width='1' height='1' systemLanguage='fr'/>"
                 "<rect width='1' height='1' systemLanguage='de'/></switch>"));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    // Nothing evaluates the conditions: every child of the switch is kept.
    EXPECT_EQ(Describe(c), "svg(switch(rect rect rect))");
    // The switch is element 1 and its rects are 2 to 4. org.w3c.svg alone sets bit 0.
    EXPECT_EQ(c.BodyOf<ContainerBody>(1).conditions.features, 0x1u);
    EXPECT_EQ(c.BodyOf<RectBody>(3).conditions.systemLanguage, "fr");
    // This rect has no requiredExtensions, and the absent attribute reads as an empty text.
    EXPECT_EQ(c.BodyOf<RectBody>(4).conditions.extensions, "");
}

struct ElementCase {
    const char* element;
    Status status;
};

class OtherElementCase : public ::testing::TestWithParam<ElementCase> {};

TEST_P(OtherElementCase, GivesStatus) {
    // The snippet goes into the failure message because the generated test names carry just an
    // index.
    EXPECT_EQ(Load(Svg(GetParam().element)).status, GetParam().status) << GetParam().element;
}

// Many rows come in pairs that mark a limit: transform is taken on div but not on p, marker-end on
// region but not on div, and solidColor takes style but not fill. A missing name on color-profile
// is reported even when an unknown attribute is present. The value ' EXACT ' passes because outer
// blanks and case are ignored.
INSTANTIATE_TEST_SUITE_P(
    Snippets, OtherElementCase,
    ::testing::Values(
        ElementCase{"<defs id='d' xml:lang='en' requiredExtensions='x' onload='a' "
                    "transform='scale(1)' font-size='3' stop-color='red'/>",
                    kOk},
        ElementCase{"<switch externalResourcesRequired='false' class='a' style='fill:red' "
                    "filter='url(#f)'/>",
                    kOk},
        ElementCase{"<switch xmlns:a='urn:a'/>", kUnknownAttribute},
        ElementCase{"<desc id='d' xml:space='preserve' xml:lang='en' class='c'>t</desc>", kOk},
        ElementCase{"<title fill='red'/>", kUnknownAttribute},
        ElementCase{"<desc transform='scale(2)'/>", kUnknownAttribute},
        ElementCase{"<desc onclick='a'/>", kUnknownAttribute},
        ElementCase{"<color-profile name='p' local='l' rendering-intent='Saturation' "
                    "xlink:href='#a' xmlns:xlink='urn:x' xlink:type='simple' id='c'/>",
                    kOk},
        ElementCase{"<color-profile name='p' rendering-intent='absolute-colorimetric'/>",
                    kMalformedValue},
        ElementCase{"<color-profile name='p' class='c'/>", kUnknownAttribute},
        ElementCase{"<color-profile name='p' name='q'/>", kDuplicateAttribute},
        ElementCase{"<color-profile foo='1'/>", kMissingAttribute},
        ElementCase{"<solidColor id='s' class='c' style='fill:red'/>", kOk},
        ElementCase{"<solidColor fill='red'/>", kUnknownAttribute},
        ElementCase{"<solidColor xml:lang='en'/>", kUnknownAttribute},
        ElementCase{"<div transform=' EXACT ' font-size='2' fill='red' onclick='a' "
                    "systemLanguage='en' xml:space='preserve'/>",
                    kOk},
        ElementCase{"<div marker-end='url(#m)'/>", kUnknownAttribute},
        ElementCase{"<div externalResourcesRequired='true'/>", kUnknownAttribute},
        ElementCase{"<p transform='auto'/>", kUnknownAttribute},
        ElementCase{"<span text-anchor='middle' visibility='hidden'/>", kOk},
        ElementCase{"<region marker-end='url(#m)' stop-color='red'/>", kOk},
        ElementCase{"<br id='b' requiredFeatures='org.w3c.svg' systemLanguage='en' "
                    "requiredExtensions='x'/>",
                    kOk},
        ElementCase{"<br class='a'/>", kUnknownAttribute},
        ElementCase{"<br style='fill:red'/>", kUnknownAttribute}));

TEST(OtherElements, Bodies) {
    const auto loaded = Load(
        Svg("<color-profile name=' p ' local=' l ' rendering-intent='perceptual' xlink:href='#h'/>"
            "<div transform='exact'/><div/><desc xml:lang='en-US'/>"));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    const ColorProfileBody& profile = c.BodyOf<ColorProfileBody>(1);
    // Blanks around name and local are dropped, and the reference below loses its '#'.
    EXPECT_EQ(profile.name, "p");
    EXPECT_EQ(profile.local, "l");
    EXPECT_EQ(profile.renderingIntent, 1);
    EXPECT_EQ(profile.href, "h");
    // The keyword is kept as a number: exact gives 1, and the next div, which has no transform,
    // keeps 0.
    EXPECT_EQ(c.BodyOf<DivBody>(2).transformMode, 1);
    EXPECT_EQ(c.BodyOf<DivBody>(3).transformMode, 0);
    EXPECT_EQ(c.BodyOf<DescBody>(4).xmlLang, 2);
}

TEST(OtherElements, StyleFlowsThroughTheirRecords) {
    const auto loaded =
        Load(Svg("<g fill='blue'><p stroke='green'><rect width='1' height='1'/></p></g>"
                 "<desc style='fill:red'><rect width='1' height='1'/></desc>"
                 "<br><rect width='1' height='1'/></br>"));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    // The indexes below follow this tree: g 1, p 2, rect 3, desc 4, rect 5, br 6, rect 7. With
    // another tree BodyOf would be asked for the wrong body, so the test stops here if the shape
    // differs.
    ASSERT_EQ(Describe(c), "svg(g(p(rect)) desc(rect) br(rect))");
    const StyleRecord& inP = *c.BodyOf<RectBody>(3).style;
    // The rect sets neither paint itself: the fill comes from g by way of p, the stroke from p.
    EXPECT_EQ(inP.fill.color.text, "blue");
    EXPECT_EQ(inP.stroke.color.text, "green");
    EXPECT_EQ(c.BodyOf<RectBody>(5).style->fill.color.text, "red");
    // br has no style record: its child starts from the defaults.
    EXPECT_EQ(c.BodyOf<RectBody>(7).style->fill.color.text, "black");
}

}  // namespace
}  // namespace svgf
