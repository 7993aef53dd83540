// font-variation-settings read into axes, and the font features the full
// profile takes from declarations (font-kerning, font-variant-caps,
// font-variation-settings), which the classic profile does not know.
#include "svgdoc/font_variations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "svgdoc/style_properties.h"

namespace svgf {
namespace {

// Checks the parser of font-variation-settings by itself, then the font properties that go through
// SetStyleProperty on a StyleRecord. Tag packs four letters into the number that FontAxis holds,
// first letter highest, so "wght" becomes 0x77676874; its parameter type takes exactly four
// letters and the closing null, and another length does not compile. A StyleRecord has to go
// through InitStyle before a property is set, and the flag in StyleGrammar selects the full or the
// classic profile.
constexpr std::uint32_t Tag(const char (&t)[5]) {
    return (static_cast<std::uint32_t>(t[0]) << 24) | (static_cast<std::uint32_t>(t[1]) << 16) |
           (static_cast<std::uint32_t>(t[2]) << 8) | static_cast<std::uint32_t>(t[3]);
}

TEST(FontVariations, ReadsQuotedTagsAndNumbers) {
    struct Case {
        const char* value;
        bool ok;
        std::vector<FontAxis> axes;
    };
    // The keyword normal, in either case and with spaces around it, succeeds with no axes, but an
    // empty value is an error. The space between tag and number may be left out; the comma between
    // two axes may not.
    const Case cases[] = {
        {"normal", true, {}},
        {" NORMAL ", true, {}},
        {"'wght' 700", true, {{Tag("wght"), 700.0f}}},
        {"\"wdth\" 75.5, 'wght'  -1", true, {{Tag("wdth"), 75.5f}, {Tag("wght"), -1.0f}}},
        {"'wght'700", true, {{Tag("wght"), 700.0f}}},
        {"wght 700", false, {}},      // no quotes
        {"'wgh' 700", false, {}},     // three letters
        {"'wght\" 700", false, {}},   // quotes that do not match
        {"'wght'", false, {}},        // no number
        {"'wght' 700,", false, {}},   // a stray comma
        {"'wght' 7e999", false, {}},  // not finite
        {"'wght' 700 'wdth' 80", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // Starts with a made-up axis, so the normal cases pass only if the parser clears what was
        // there.
        std::vector<FontAxis> axes{{1, 1.0f}};
        EXPECT_EQ(ParseFontVariations(c.value, axes), c.ok) << c.value;
        // After a failure the content of `axes` is left unchecked, so nothing here says what it
        // holds then.
        if (!c.ok) {
            continue;
        }
        // An ASSERT, because the loop below indexes the expected list by the size of the parsed
        // one.
        ASSERT_EQ(axes.size(), c.axes.size()) << c.value;
        for (std::size_t i = 0; i < axes.size(); ++i) {
            EXPECT_EQ(axes[i].tag, c.axes[i].tag) << c.value;
            EXPECT_EQ(axes[i].value, c.axes[i].value) << c.value;
        }
    }
}

TEST(FontVariations, FeaturesAreDeclarationsOfTheFullProfileOnly) {
    struct Case {
        const char* name;
        const char* value;
        Status full;
    };
    const Case cases[] = {
        {"font-kerning", "none", kOk},
        {"font-kerning", "sideways", kMalformedValue},
        {"font-variant-caps", "small-caps", kOk},
        {"font-variation-settings", "'wght' 900", kOk},
        {"font-variation-settings", "wght 900", kMalformedValue},
    };
    for (const Case& c : cases) {
        // Each case gets new records for both profiles, so a value set by one case cannot help the
        // next.
        StyleRecord full;
        ASSERT_EQ(InitStyle(full), kOk);
        EXPECT_EQ(SetStyleProperty(full, c.name, c.value, StyleGrammar{1.1, true}), c.full)
            << c.name;
        StyleRecord classic;
        ASSERT_EQ(InitStyle(classic), kOk);
        // The classic profile refuses the name before it looks at the value, so the malformed
        // cases give the same status as the valid ones.
        EXPECT_EQ(SetStyleProperty(classic, c.name, c.value, StyleGrammar{1.1, false}),
                  kUnknownAttribute)
            << c.name;
    }
    // One record takes three properties in turn, to show that they do not overwrite each other.
    StyleRecord style;
    ASSERT_EQ(InitStyle(style), kOk);
    const StyleGrammar full{1.1, true};
    ASSERT_EQ(SetStyleProperty(style, "font-kerning", "none", full), kOk);
    ASSERT_EQ(SetStyleProperty(style, "font-variant-caps", "small-caps", full), kOk);
    ASSERT_EQ(SetStyleProperty(style, "font-variation-settings", " 'wght' 900 ", full), kOk);
    EXPECT_EQ(EffectsOf(style).fontKerning, 2);
    // font-variant-caps lands in the fontVariant field of the style itself, while the other two
    // are kept with its effects.
    EXPECT_EQ(style.fontVariant, FontVariant::kSmallCaps);
    // The settings are kept as text, trimmed on the outside and with their quotes, not as parsed
    // axes.
    EXPECT_EQ(EffectsOf(style).fontVariationSettings.view(), "'wght' 900");
    // "normal" takes the axes away.
    ASSERT_EQ(SetStyleProperty(style, "font-variation-settings", "normal", full), kOk);
    EXPECT_TRUE(EffectsOf(style).fontVariationSettings.empty());
}

}  // namespace
}  // namespace svgf
