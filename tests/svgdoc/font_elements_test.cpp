// The SVG font elements: read so that documents defining fonts load.
#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"
#include "svgdoc/element_parsers.h"
#include "svgdoc/font_bodies.h"

namespace svgf {
namespace {

using test::Describe;
using test::Load;
using test::Svg;

// Loads SVG font elements under the classic profile and checks the values kept for them and the
// errors their attributes cause. This font holds every element kind the first test looks at, and
// that test finds them by index: defs 1, font 2, font-face 3 and so on to vkern 12. The second
// test loads one small element per case and compares the status, and the last one calls JoinList,
// the list clean-up, by itself.
constexpr const char* kFont =
    "<defs><font id='f' horiz-origin-x='1' fullFontNameX='a' fontWeightBold='b'>"
    "<font-face font-family=' My Font ' units-per-em='2048' ascent='1800' font-weight='bold'>"
    "<font-face-src><font-face-uri xlink:href='#ext'><font-face-format string=' svg '/>"
    "</font-face-uri><font-face-name name='My Font'/></font-face-src>"
    "<definition-src xlink:href='defs.svg'/></font-face>"
    "<missing-glyph horiz-adv-x='500' d='M0 0h10v10z'/>"
    "<glyph unicode='f  i' glyph-name='a, b  c' d='M0 0L5 5' orientation='v' arabic-form='medial' "
    "lang='en, de' fill='red'/>"
    "<hkern u1='A' u2='V' k='12.5'/><vkern g1='a' g2='b' k='-3'/></font></defs>";

TEST(FontElements, AFontLoadsWithWhatItDefines) {
    const auto loaded = Load(Svg(kFont));
    ASSERT_EQ(loaded.status, kOk);
    ParseContext& c = *loaded.context;
    // A "~" follows everything from defs down: the font is read into the table but not drawn.
    EXPECT_EQ(Describe(c),
              "svg(defs~(font~(font-face~(font-face-src~(font-face-uri~(font-face-format~) "
              "font-face-name~) definition-src~) missing-glyph~ glyph~ hkern~ vkern~)))");
    const FontBody& font = c.BodyOf<FontBody>(2);
    EXPECT_EQ(font.horizOriginX, 1);
    // kFont has no horiz-adv-x on the font, so this is the default. The missing-glyph below has
    // its own, 500.
    EXPECT_EQ(font.horizAdvX, 1.0);
    const FontFaceBody& face = c.BodyOf<FontFaceBody>(3);
    EXPECT_EQ(face.fontFamily, "My Font");
    EXPECT_EQ(face.unitsPerEm(), 2048);
    EXPECT_EQ(face.metrics[3], 1800);
    EXPECT_EQ(KeywordIndex(face.fontWeight), 1);
    // Neither panose-1 nor unicode-range is given, so this line and the next check the defaults.
    EXPECT_EQ(face.panose1, "0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(face.unicodeRange, "U+0-10FFFF");
    // The leading "#" is removed from a reference into the document, while defs.svg at record 8
    // has none and stays whole.
    EXPECT_EQ(c.BodyOf<FontFaceUriBody>(5).href, "ext");
    EXPECT_EQ(c.BodyOf<FontFaceTextBody>(6).text, "svg");
    // font-face-format keeps its `string` and font-face-name its `name` in the same field of a
    // shared body type.
    EXPECT_EQ(c.BodyOf<FontFaceTextBody>(7).text, "My Font");
    EXPECT_EQ(c.BodyOf<FontFaceUriBody>(8).href, "defs.svg");
    const MissingGlyphBody& missing = c.BodyOf<MissingGlyphBody>(9);
    EXPECT_EQ(missing.horizAdvX, 500);
    // M, h, v and z each count as one segment.
    EXPECT_EQ(missing.d.segmentCount(), 4);
    const GlyphBody& glyph = c.BodyOf<GlyphBody>(10);
    // As the attribute gives it (the XML layer trims attribute values).
    EXPECT_EQ(glyph.unicode, "f  i");
    // The commas and double spaces of the attribute become single spaces, as they do for lang,
    // whereas unicode above keeps its two spaces because they are part of the text it stands for.
    EXPECT_EQ(glyph.glyphName, "a b c");
    EXPECT_EQ(glyph.lang, "en de");
    EXPECT_EQ(glyph.orientation, 1);
    EXPECT_EQ(glyph.arabicForm, 1);
    EXPECT_EQ(c.BodyOf<KernBody>(11).k, 12.5);
    EXPECT_EQ(c.BodyOf<KernBody>(12).k, -3);
}

TEST(FontElements, AttributeRules) {
    struct Case {
        const char* body;
        Status status;
    };
    // A kern element without k gives kMissingAttribute even when it also has an unknown attribute,
    // and the unknown one is reported once k is there. The number 1e3 is refused for its exponent.
    // A path that cannot be read gives kMissing, not kMalformedValue. Paint attributes are taken
    // on font but not on font-face.
    const Case cases[] = {
        {"<hkern u1='A' u2='V'/>", kMissingAttribute},
        {"<vkern k='x'/>", kMalformedValue},
        {"<hkern u1='A' bogus='1'/>", kMissingAttribute},
        {"<hkern k='1' class='c'/>", kUnknownAttribute},
        {"<font fontweight='b'/>", kUnknownAttribute},
        {"<font xml:lang='en'/>", kUnknownAttribute},
        {"<font horiz-adv-x='1e3'/>", kMalformedValue},
        {"<font HORIZ-ADV-X='7' stroke='blue'/>", kOk},
        {"<glyph orientation='x'/>", kMalformedValue},
        {"<glyph d='hello'/>", kMissing},
        {"<font-face panose-1='2 0 5 3 0 0 0 2 0 4' unicode-range='U+20-7E, U+A0' "
         "STEMV='80' font-stretch='condensed' font-size='12pt' widths=' w ' bbox=' 0 0 1 1 '/>",
         kOk},
        {"<font-face font-weight='heavy'/>", kMalformedValue},
        {"<font-face fill='red'/>", kUnknownAttribute},
        {"<font-face-src class='c'/>", kUnknownAttribute},
        {"<font-face-uri xmlns:xlink='http://www.w3.org/1999/xlink' xlink:href='#a'/>", kOk},
        {"<font-face-uri xmlns:other='urn:x'/>", kUnknownAttribute},
        {"<font-face-format string='a' name='b'/>", kUnknownAttribute},
        {"<font-face-name name='a' id='n'/>", kOk},
    };
    // These loads are classic and therefore strict, so the status is that of the problem in the
    // element.
    for (const Case& c : cases) {
        EXPECT_EQ(Load(Svg(c.body)).status, c.status) << c.body;
    }
    // Three numbers are accepted, so the length of a panose-1 list is not checked. The commas go,
    // and the given range replaces the default one.
    const auto face = Load(Svg("<font-face panose-1='2, 0 5' unicode-range='U+20-7E'/>"));
    ASSERT_EQ(face.status, kOk);
    EXPECT_EQ(face.context->BodyOf<FontFaceBody>(1).panose1, "2 0 5");
    EXPECT_EQ(face.context->BodyOf<FontFaceBody>(1).unicodeRange, "U+20-7E");
}

TEST(FontElements, JoinList) {
    // The old content shows that JoinList replaces its output. Runs of commas and white space
    // become one space, and those at either end vanish, so a list of nothing but separators
    // succeeds and leaves the string empty.
    std::string text = "old";
    EXPECT_EQ(JoinList(" a,b\t\n c ,", text), kOk);
    EXPECT_EQ(text, "a b c");
    EXPECT_EQ(JoinList(" , ", text), kOk);
    EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace svgf
