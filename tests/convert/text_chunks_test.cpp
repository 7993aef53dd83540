// Text chunks anchored as a whole in the full profile: the objects one chunk
// is laid out in (tspans of their own style, characters placed one by one)
// stand about the anchor of its first character, and the text element's own
// x and y lists start a chunk at each value, as browsers place them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "convert/convert_fixture.h"
#include "host/vector_full_text.h"

namespace svgf {
namespace {

using test::ConvertSvg;
using test::Doc;

// The full text records of the drawing's text objects, in order.
std::vector<VkFullText> FullTexts(const test::Drawn& drawn) {
    std::vector<VkFullText> texts;
    for (const test::HeldObject& o : drawn.objects) {
        if (o.type() == kObjText) {
            const ObjectHeader header = o.header();
            alignas(8) VkFullText full{};
            EXPECT_EQ(vkGetFullText(drawn.host.handle, &header, &full), 1);
            texts.push_back(full);
        }
    }
    return texts;
}

struct Span {
    double start = 0.0;
    double end = 0.0;
};

// The horizontal span of every text object, in order.
std::vector<Span> TextSpans(const test::Drawn& drawn) {
    std::vector<Span> spans;
    for (const test::HeldObject& o : drawn.objects) {
        if (o.type() != kObjText) {
            continue;
        }
        const ObjectHeader header = o.header();
        alignas(8) VkFullText full{};
        double advance = 0.0;
        EXPECT_EQ(vkGetFullText(drawn.host.handle, &header, &full), 1);
        EXPECT_EQ(vkTextAdvance(drawn.host.handle, &header, &advance), kOk);
        const std::int32_t anchor = full.anchor;
        const double share = anchor == 1 ? 0.5 : anchor == 2 ? 1.0 : 0.0;
        const double x = full.x;
        spans.push_back({x - share * advance, x - share * advance + advance});
    }
    return spans;
}

std::vector<Span> Laid(const char* text) {
    auto drawn = ConvertSvg(
        Doc(std::string(R"(<g font-family="DejaVu Sans" font-size="20">)") + text + "</g>"),
        Profile::kFull);
    EXPECT_EQ(drawn->status, kOk) << text;
    return TextSpans(*drawn);
}

TEST(TextChunks, AChunkOfSeveralObjectsStandsAboutItsAnchor) {
    // end: the last object ends at the anchor, the first follows on.
    auto spans = Laid(R"(<text x="120" y="30" text-anchor="end">End<tspan font-weight="bold">)"
                      R"(Bold</tspan></text>)");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(spans[1].end, 120.0, 1e-6);
    EXPECT_NEAR(spans[0].end, spans[1].start, 1e-6);
    // middle: the run's middle on the anchor, the spaces kept between words.
    spans = Laid(R"(<text x="120" y="30" text-anchor="middle">Mid <tspan font-size="30">)"
                 R"(big</tspan> end</text>)");
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_NEAR((spans[0].start + spans[2].end) / 2, 120.0, 1e-6);
    EXPECT_GT(spans[1].start, spans[0].end + 3.0);
    EXPECT_GT(spans[2].start, spans[1].end + 3.0);
    // start: nothing moves.
    spans = Laid(R"(<text x="120" y="30">One<tspan fill="red">Two</tspan></text>)");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(spans[0].start, 120.0, 1e-6);
    EXPECT_NEAR(spans[0].end, spans[1].start, 1e-6);
    // Characters turned one by one make one chunk.
    spans = Laid(R"(<text x="120" y="30" text-anchor="middle" rotate="0 10 20">Turn</text>)");
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_NEAR((spans[0].start + spans[3].end) / 2, 120.0, 1e-6);
}

TEST(TextChunks, TheTextsOwnListsStartAChunkAtEachValue) {
    auto spans = Laid(R"(<text x="20 60 100 140" y="30" text-anchor="middle">ABCDE</text>)");
    ASSERT_EQ(spans.size(), 5u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR((spans[i].start + spans[i].end) / 2, 20.0 + 40.0 * static_cast<double>(i), 1e-6)
            << i;
    }
    // D and E, the last value's chunk, are centred on it together.
    EXPECT_NEAR((spans[3].start + spans[4].end) / 2, 140.0, 1e-6);
    EXPECT_NEAR(spans[3].end, spans[4].start, 1e-6);
    // A y list moves characters down, each from where the last one ended.
    auto drawn =
        ConvertSvg(Doc(R"(<text x="30" y="40 50 60" font-size="20">wxyz</text>)"), Profile::kFull);
    ASSERT_EQ(drawn->status, kOk);
    std::vector<double> ys;
    for (const VkFullText& full : FullTexts(*drawn)) {
        ys.push_back(double{full.y});
    }
    EXPECT_EQ(ys, (std::vector<double>{40, 50, 60, 60}));
    // The classic profile takes the first value of each: one object.
    auto classic = ConvertSvg(Doc(R"(<text x="20 60" y="30">AB</text>)"));
    ASSERT_EQ(classic->status, kOk);
    std::vector<double> anchors;
    for (const test::HeldObject& o : classic->objects) {
        if (o.type() == kObjText) {
            anchors.push_back(o.As<TextObject>().anchor.x);
        }
    }
    EXPECT_EQ(anchors, std::vector<double>{20});
}

// The text's lists reach the characters of its tspans and its own later
// characters by their place in the text; shifts across the line stay.
TEST(TextChunks, TheTextsListsIndexEveryCharacterOfIt) {
    auto drawn = ConvertSvg(Doc(R"x(<g font-family="DejaVu Sans" font-size="20">)x"
                                R"x(<text x="10 40 70 100 130" y="30" dy="0 1 1 1 1" )x"
                                R"x(rotate="0 20 40">A<tspan fill="red">BC</tspan>DE</text></g>)x"),
                            Profile::kFull);
    ASSERT_EQ(drawn->status, kOk);
    std::vector<double> xs, ys, turns;
    for (const VkFullText& full : FullTexts(*drawn)) {
        xs.push_back(double{full.x});
        ys.push_back(double{full.y});
        turns.push_back(std::fmod(double{full.rotate} + 720.0, 360.0));
    }
    EXPECT_EQ(xs, (std::vector<double>{10, 40, 70, 100, 130}));
    EXPECT_EQ(ys, (std::vector<double>{30, 31, 32, 33, 34}));
    EXPECT_EQ(turns, (std::vector<double>{0, 20, 40, 40, 40}));
}

// One turn turns each glyph about its own origin, as browsers turn them,
// on the text and on a tspan; the classic record turns the whole object.
TEST(TextChunks, OneTurnTurnsEachGlyph) {
    for (const char* text : {R"x(<text x="20" y="40" rotate="30">Abc</text>)x",
                             R"x(<text x="20" y="40"><tspan rotate="30">Abc</tspan></text>)x"}) {
        auto drawn = ConvertSvg(Doc(text), Profile::kFull);
        ASSERT_EQ(drawn->status, kOk);
        std::vector<double> turns;
        for (const VkFullText& full : FullTexts(*drawn)) {
            turns.push_back(std::fmod(double{full.rotate} + 720.0, 360.0));
        }
        EXPECT_EQ(turns, (std::vector<double>{30, 30, 30})) << text;
        auto classic = ConvertSvg(Doc(text));
        ASSERT_EQ(classic->status, kOk);
        std::size_t objects = 0;
        for (const test::HeldObject& o : classic->objects) {
            objects += o.type() == kObjText;
        }
        EXPECT_EQ(objects, 1u) << text;
    }
}

}  // namespace
}  // namespace svgf
