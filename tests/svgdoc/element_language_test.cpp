// The full profile's language of each element (xml:lang, lang) and the
// vertical writing values it reads: writing-mode's CSS keywords and
// text-orientation from declarations.
#include "svgdoc/element_language.h"

#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"
#include "svgdoc/text_bodies.h"

namespace svgf {
namespace {

using test::Load;
using test::Svg;

// Checks how a language tag reaches an element and how the vertical writing properties are read,
// under both profiles. Most tests load a small document and look records up by their index in
// document order; the ElementLanguages test drives that store directly. Full loads are tolerant,
// so their results show in the stored values, while classic loads are strict and show a refused
// attribute or value in the status.
TEST(ElementLanguage, InheritedAndXmlLangWinsOverLang) {
    // 70 characters are more than the 64 that are kept of a tag, so record 9 is expected to give
    // the first 64.
    const std::string longest(70, 'x');
    // The root is record 0 and the g is record 1, which puts the texts without a number at 5, 6
    // and 9. Record 5 also shows that the tag is trimmed.
    const auto loaded = Load(Svg("<g xml:lang='ja'>"
                                 "<text lang='ko'>a<tspan>b</tspan></text>"  // 2, 3
                                 "<text>c</text>"                            // 4
                                 "<text lang='zh-Hans' xml:lang=' zh-Hant '>d</text>"
                                 "<text xml:lang='en' lang='fr'>e</text>"
                                 "<text xml:lang=''><tspan>f</tspan></text>"  // 7, 8
                                 "<text lang='" +
                                 longest + "'>g</text></g>"),
                             Profile::kFull);
    ASSERT_EQ(loaded.status, kOk);
    const ParseContext& context = *loaded.context;
    struct Case {
        std::int32_t element;
        std::string_view language;
    };
    const Case cases[] = {
        {0, ""},
        {1, "ja"},
        {2, "ko"},
        {3, "ko"},
        {4, "ja"},
        {5, "zh-Hant"},
        {6, "en"},
        {7, ""},
        {8, ""},  // an empty tag names no language, the parent's included
        {9, std::string_view(longest).substr(0, 64)},
        {99, ""},  // no such record
    };
    // Record 3 has no tag of its own and gets "ko" from its text, not the "ja" of the g further
    // up. Record 8 gets the empty tag of record 7 in the same way.
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageOf(context, c.element), c.language) << c.element;
    }
}

TEST(ElementLanguage, TheClassicProfileKeepsOnlyItsKeywords) {
    // The classic load knows three languages and no lang attribute.
    EXPECT_EQ(Load(Svg("<text xml:lang='ja'>a</text>")).status, kMalformedValue);
    EXPECT_EQ(Load(Svg("<text lang='ja'>a</text>")).status, kUnknownAttribute);
    const auto classic = Load(Svg("<text xml:lang='en-GB'>a</text>"));
    ASSERT_EQ(classic.status, kOk);
    // The classic profile stores en-GB as a keyword number in the text's body. LanguageOf does not
    // look there, so it gives an empty string for the same element.
    EXPECT_EQ(classic.context->BodyOf<TextBody>(1).xmlLang, 1);
    EXPECT_EQ(LanguageOf(*classic.context, 1), "");
    // The full profile keeps the keyword too.
    const auto full = Load(Svg("<text xml:lang='en-GB'>a</text>"), Profile::kFull);
    EXPECT_EQ(full.context->BodyOf<TextBody>(1).xmlLang, 1);
    EXPECT_EQ(LanguageOf(*full.context, 1), "en-GB");
}

TEST(ElementLanguage, LanguagesOfRecordsTakenBackAreForgotten) {
    ElementLanguages languages;
    // The last argument says whether the tag came from xml:lang. Record 1 gets lang first and
    // xml:lang second, record 3 the other way round, so both orders have to end with the xml:lang
    // value.
    languages.Set(1, "ja", false);
    languages.Set(3, "ko", true);
    languages.Set(3, "fr", false);  // lang does not replace xml:lang
    languages.Set(1, "zh", true);
    ASSERT_NE(languages.Own(1), nullptr);
    EXPECT_EQ(*languages.Own(1), "zh");
    EXPECT_EQ(*languages.Own(3), "ko");
    // Drops the tags of record 2 and of those after it. Tags are stored by record index, so one
    // left behind would pass to whichever element next took that index.
    languages.DropFrom(2);
    EXPECT_EQ(languages.Own(3), nullptr);
    EXPECT_NE(languages.Own(1), nullptr);
}

TEST(VerticalWritingValues, WritingModeKeywordsOfCss) {
    struct Case {
        const char* value;
        WritingMode mode;
    };
    // vertical-lr and the older tb give the same mode, kTb, whereas vertical-rl has kTbRl.
    const Case cases[] = {
        {"vertical-rl", WritingMode::kTbRl},
        {"vertical-lr", WritingMode::kTb},
        {"horizontal-tb", WritingMode::kLrTb},
        {"tb", WritingMode::kTb},
    };
    for (const Case& c : cases) {
        // Each keyword is tried as an attribute and as a style declaration, and both must give the
        // same mode. The list of strings lives until the loop ends, so the reference stays valid.
        for (const std::string& text :
             {"<text writing-mode='" + std::string(c.value) + "'>a</text>",
              "<text style='writing-mode:" + std::string(c.value) + "'>a</text>"}) {
            const auto loaded = Load(Svg(text), Profile::kFull);
            ASSERT_EQ(loaded.status, kOk) << text;
            EXPECT_EQ(loaded.context->BodyOf<TextBody>(1).style->writingMode, c.mode) << text;
        }
    }
    // Without a profile argument the load is classic and strict, so a CSS keyword ends it with an
    // error.
    EXPECT_EQ(Load(Svg("<text writing-mode='vertical-rl'>a</text>")).status, kMalformedValue);
}

TEST(VerticalWritingValues, TextOrientationFromDeclarationsOnly) {
    // The style element takes record 1, which is why the first text is record 2.
    const auto loaded =
        Load(Svg("<style>.u { text-orientation: upright }</style>"
                 "<text style='text-orientation: sideways'>a<tspan>b</tspan></text>"  // 2, 3
                 "<text class='u'>c</text>"                                           // 4
                 "<text text-orientation='upright'>d</text>"                          // 5
                 "<text style='text-orientation: sideways-right'>e</text>"),          // 6
             Profile::kFull);
    ASSERT_EQ(loaded.status, kOk);
    const ParseContext& context = *loaded.context;
    EXPECT_EQ(EffectsOf(*context.BodyOf<TextBody>(2).style).textOrientation,
              TextOrientation::kSideways);
    // The tspan declares nothing, so this value is inherited from the text around it.
    EXPECT_EQ(EffectsOf(*context.BodyOf<TSpanBody>(3).style).textOrientation,
              TextOrientation::kSideways);
    // This one comes from the style sheet, through the class selector.
    EXPECT_EQ(EffectsOf(*context.BodyOf<TextBody>(4).style).textOrientation,
              TextOrientation::kUpright);
    // Browsers take no text-orientation attribute.
    EXPECT_EQ(EffectsOf(*context.BodyOf<TextBody>(5).style).textOrientation,
              TextOrientation::kMixed);
    EXPECT_EQ(EffectsOf(*context.BodyOf<TextBody>(6).style).textOrientation,
              TextOrientation::kSidewaysRight);
}

}  // namespace
}  // namespace svgf
