// Vertical text and the language a text is shaped in: which characters
// stand upright, the line set down from the anchor with the face's vertical
// metrics, the orientation flags, vertical forms, and the language's forms
// of one face (with the faces tools/setup.sh installs).
#include "hostlib/vector/vertical_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host/status.h"
#include "host/vector_full_text.h"
#include "hostlib/vector/text_layout.h"
#include "vk_fixture.h"

namespace svgf::vk {
namespace {

TextObject Record(const char* face) {
    TextObject record{};
    record.fontSize = 20;
    std::strncpy(record.font.lfFaceName, face, sizeof record.font.lfFaceName - 1);
    return record;
}

VkFullText Placement(std::int32_t flags, std::int32_t anchor = 0) {
    VkFullText full{};
    full.size = sizeof full;
    full.matrix[0] = 1;
    full.matrix[3] = 1;
    full.x = 100;
    full.y = 50;
    full.fontSize = 20;
    full.anchor = anchor;
    full.flags = flags;
    return full;
}

std::vector<unsigned long> Glyphs(const TextLayout& layout) {
    std::vector<unsigned long> out;
    for (const GlyphRun& run : layout.runs) {
        for (const cairo_glyph_t& g : run.glyphs) {
            out.push_back(g.index);
        }
    }
    return out;
}

TEST(VerticalText, IdeographsKanaAndFullWidthFormsStandUpright) {
    struct Case {
        std::uint32_t codepoint;
        bool upright;
    };
    const Case cases[] = {
        {'A', false},   {' ', false},    {0x00E9, false}, {0x0627, false},  // Latin, Arabic
        {0x00A9, true}, {0x3001, true},  {0x300C, true},  {0x3042, true},   // ©, 、, 「, あ
        {0x30FC, true}, {0x4E00, true},  {0x9FFF, true},  {0xAC00, true},   // ー, 一, 가
        {0xFF01, true}, {0xFF61, false}, {0x20000, true}, {0x10FFFF, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UprightInVerticalText(c.codepoint), c.upright) << std::hex << c.codepoint;
    }
}

TEST(VerticalText, SetDownTheLineFromTheAnchor) {
    FontCache fonts;
    const TextObject record = Record("Noto Sans CJK JP");
    // Noto's ideographs advance one em down the line; the anchor places it.
    // direction rtl swaps start and end, as across a line.
    struct Case {
        std::int32_t anchor;
        std::int32_t flags;
        double top;  // where the line starts, in text space
    };
    const Case cases[] = {{0, 0, 50},
                          {1, 0, 20},
                          {2, 0, -10},
                          {0, kVkTextRightToLeft, -10},
                          {2, kVkTextRightToLeft, 50}};
    for (const Case& c : cases) {
        const VkFullText full = Placement(kVkTextVertical | c.flags, c.anchor);
        const auto layout = LayOutText(fonts, record, "日本語", &full);
        EXPECT_NEAR(layout->advance, 60, 1e-6);
        ASSERT_EQ(layout->runs.size(), 1u);
        const GlyphRun& run = layout->runs[0];
        // Upright glyphs alone stand as a line of glyphs does, centred on
        // the line's x, one em apart, without a placement each.
        EXPECT_FALSE(layout->onPath);
        EXPECT_TRUE(run.placed.empty());
        ASSERT_EQ(run.glyphs.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const cairo_glyph_t& g = run.glyphs[i];
            EXPECT_NEAR(g.x, -10, 1e-6) << i;
            EXPECT_NEAR(g.y - run.glyphs[0].y, 20.0 * static_cast<double>(i), 1e-6) << i;
            EXPECT_NEAR(run.refGlyphs[i].x * layout->refScale, g.x, 1e-9) << i;
        }
        // The box is one em wide about x = 100 and runs down from the top.
        const Box& b = layout->box;
        EXPECT_NEAR((b.x0 + b.x1) / 2, 100, 2) << c.anchor;
        EXPECT_LT(b.x1 - b.x0, 30) << c.anchor;
        EXPECT_NEAR(b.y0, c.top, 6) << c.anchor;
        EXPECT_GT(b.y1 - b.y0, 55) << c.anchor;
    }
}

TEST(VerticalText, OrientationFlagsTurnOrRaiseTheGlyphs) {
    FontCache fonts;
    const TextObject record = Record("DejaVu Sans");
    // Mixed lines place each glyph on its own; a line of only upright or
    // only turned glyphs is drawn as a line of glyphs (turned as a whole).
    enum class Drawn { kPlaced, kUpright, kTurned };
    struct Case {
        const char* text;
        std::int32_t flags;
        Drawn drawn;
        std::size_t turned;  // placements turned a quarter clockwise
    };
    const Case cases[] = {
        {"ab日本", kVkTextVertical, Drawn::kPlaced, 2},
        {"ab日本", kVkTextVertical | kVkTextUpright, Drawn::kUpright, 0},
        {"ab日本", kVkTextVertical | kVkTextSideways, Drawn::kTurned, 0},
        {"é́", kVkTextVertical, Drawn::kTurned, 0},  // a mark is turned with its base
        {"é́日", kVkTextVertical, Drawn::kPlaced, 2},
    };
    for (const Case& c : cases) {
        const VkFullText full = Placement(c.flags);
        const auto layout = LayOutText(fonts, record, c.text, &full);
        EXPECT_EQ(layout->onPath, c.drawn == Drawn::kPlaced) << c.text;
        std::size_t turned = 0;
        for (const GlyphRun& run : layout->runs) {
            for (const Affine& p : run.placed) {
                turned += p.xx == 0 && p.yx == 1 && p.xy == -1 && p.yy == 0;
            }
        }
        EXPECT_EQ(turned, c.turned) << c.text << " " << c.flags;
        const Affine& m = layout->toDrawing;
        EXPECT_EQ(m.xx == 0 && m.yx == 1 && m.xy == -1 && m.yy == 0, c.drawn == Drawn::kTurned)
            << c.text;
        EXPECT_GT(layout->advance, 0) << c.text;
    }
    // Upright Latin takes the face's vertical advance (its ascent and
    // descent), longer than its width turned.
    const VkFullText upright = Placement(kVkTextVertical | kVkTextUpright);
    const VkFullText sideways = Placement(kVkTextVertical);
    EXPECT_GT(LayOutText(fonts, record, "ii", &upright)->advance,
              LayOutText(fonts, record, "ii", &sideways)->advance + 10);
    // Turned glyphs have the middle of ascent and descent on the line: the
    // box is about as far left of it as right.
    const Box b = LayOutText(fonts, record, "Hx", &sideways)->box;
    EXPECT_NEAR((b.x0 + b.x1) / 2, 100, 1);
}

TEST(VerticalText, DecorationsRunBesideTheLine) {
    FontCache fonts;
    const TextObject record = Record("Noto Sans CJK JP");
    VkFullText full = Placement(kVkTextVertical);
    EXPECT_TRUE(LayOutText(fonts, record, "下線", &full)->pathSpans.empty());
    full.decoration = kVkTextUnderline | kVkTextOverline;
    const auto layout = LayOutText(fonts, record, "下線", &full);
    ASSERT_EQ(layout->pathSpans.size(), 1u);
    const TextLayout::PathSpan& span = layout->pathSpans[0];
    // A horizontal line turned a quarter clockwise, the whole advance long.
    EXPECT_EQ(span.at.xx, 0);
    EXPECT_EQ(span.at.yx, 1);
    EXPECT_NEAR(span.width, 40, 1e-6);
    EXPECT_NEAR(span.at.ty, 20, 1e-6);
    // The underline's middle (below the turned baseline, so to its left)
    // lies just left of the em box, which is 20 wide about the line.
    const Pt under = span.at.Apply({0, layout->underlineOffset});
    EXPECT_NEAR(under.x, -10 - layout->underlineThickness / 2, 1e-6);
    // The box reaches both lines: past the em box on either side.
    EXPECT_LT(layout->box.x0, 100 - 10);
    EXPECT_GT(layout->box.x1, 100 + 10);
}

TEST(VerticalText, TurnedRightToLeftTextRunsByTheBidirectionalAlgorithm) {
    FontCache fonts;
    const TextObject record = Record("DejaVu Sans");
    const VkFullText vertical = Placement(kVkTextVertical);
    const VkFullText horizontal = Placement(0);
    const auto shin = Glyphs(*LayOutText(fonts, record, "ש", &horizontal));
    const auto mem = Glyphs(*LayOutText(fonts, record, "ם", &horizontal));
    ASSERT_EQ(shin.size(), 1u);
    ASSERT_EQ(mem.size(), 1u);
    // Down the line the Hebrew word inside Latin shows its last letter
    // first, as across it.
    for (const VkFullText* full : {&vertical, &horizontal}) {
        const auto glyphs = Glyphs(*LayOutText(fonts, record, "ab שלום cd", full));
        const auto first = std::find(glyphs.begin(), glyphs.end(), shin[0]);
        const auto last = std::find(glyphs.begin(), glyphs.end(), mem[0]);
        ASSERT_NE(first, glyphs.end());
        ASSERT_NE(last, glyphs.end());
        EXPECT_LT(last, first) << full->flags;
    }
}

TEST(VerticalText, PunctuationTakesItsVerticalForms) {
    FontCache fonts;
    const TextObject record = Record("Noto Sans CJK JP");
    const VkFullText vertical = Placement(kVkTextVertical);
    const VkFullText horizontal = Placement(0);
    const auto down = Glyphs(*LayOutText(fonts, record, "、「ー」", &vertical));
    const auto across = Glyphs(*LayOutText(fonts, record, "、「ー」", &horizontal));
    ASSERT_EQ(down.size(), 4u);
    ASSERT_EQ(across.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(down[i], across[i]) << i;
    }
}

TEST(TextLanguage, ChoosesTheFacesFormsForTheLanguage) {
    FontCache fonts;
    const TextObject record = Record("Noto Sans CJK JP");
    for (const std::int32_t flags : {std::int32_t{0}, std::int32_t{kVkTextVertical}}) {
        const VkFullText full = Placement(flags);
        std::set<std::vector<unsigned long>> forms;
        for (const char* language : {"ja", "zh-Hans", "zh-Hant", "ko"}) {
            forms.insert(
                Glyphs(*LayOutText(fonts, record, "直骨海", &full, nullptr, nullptr, language)));
        }
        EXPECT_EQ(forms.size(), 4u) << flags;
        // No language: the face's own (Japanese) forms.
        EXPECT_EQ(Glyphs(*LayOutText(fonts, record, "直骨海", &full)),
                  Glyphs(*LayOutText(fonts, record, "直骨海", &full, nullptr, nullptr, "ja")));
    }
}

TEST(TextLanguage, KeptPerTextObject) {
    vktest::Handle h;
    static char characters[] = "直";
    auto t = vktest::Record<TextObject>(kObjText);
    t.text = characters;
    t.fontSize = 12;
    ObjectHeader text{};
    ASSERT_EQ(vkAddObject(h, 0, kObjText, &t, &text), 1);
    auto r = vktest::Record<RectangleObject>(kObjRectangle);
    ObjectHeader rect{};
    ASSERT_EQ(vkAddObject(h, 0, kObjRectangle, &r, &rect), 1);

    EXPECT_EQ(vkTextLanguage(h, &text), nullptr);
    ASSERT_EQ(vkSetTextLanguage(h, &text, "zh-Hansxx", 7), 1);
    EXPECT_STREQ(vkTextLanguage(h, &text), "zh-Hans");
    const std::string longest(64, 'a');
    EXPECT_EQ(vkSetTextLanguage(h, &text, longest.data(), 64), 1);
    EXPECT_EQ(vkTextLanguage(h, &text), longest);
    // An empty one takes it away.
    EXPECT_EQ(vkSetTextLanguage(h, &text, nullptr, 0), 1);
    EXPECT_EQ(vkTextLanguage(h, &text), nullptr);
    const std::string tooLong(65, 'a');
    EXPECT_EQ(vkSetTextLanguage(h, &text, tooLong.data(), 65), kMissing);
    EXPECT_EQ(vkSetTextLanguage(h, &text, "ja", -1), kMissing);
    EXPECT_EQ(vkSetTextLanguage(h, &text, nullptr, 2), kMissing);
    EXPECT_EQ(vkSetTextLanguage(h, &rect, "ja", 2), kMissing);
    EXPECT_EQ(vkSetTextLanguage(nullptr, &text, "ja", 2), kMissing);
    EXPECT_EQ(vkTextLanguage(h, &rect), nullptr);
}

}  // namespace
}  // namespace svgf::vk
