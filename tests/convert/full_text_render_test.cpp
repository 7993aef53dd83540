// The full profile's text (faces per character, the whole matrix, spacing,
// decorations) against rsvg-convert's pictures of the same fixtures
// (tests/data/reference/full_text, made by make_references.sh; Chromium's
// where rsvg-convert draws otherwise). Each fixture painted by the classic
// profile must fail the same comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "convert/render_fixture.h"

namespace svgf {
namespace {

using test::Compare;
using test::Describe;
using test::Difference;
using test::Image;
using test::kThreshold;
using test::Passes;

const std::string kFullText = SVGF_SOURCE_DIR "/tests/data/reference/full_text/";

Difference RenderAndCompare(const std::string& name, std::uint32_t flags, bool keep = false) {
    Image expected, actual;
    EXPECT_TRUE(test::ReadPng(kFullText + name + ".png", expected)) << name;
    EXPECT_EQ(test::RenderWithFlags(kFullText + name + ".svg", flags, expected.width,
                                    expected.height, actual),
              kOk)
        << name;
    const Difference d = Compare(actual, expected, kThreshold);
    if (keep && !Passes(d)) {
        test::KeepFailurePictures("full_text", name, expected, actual);
    }
    return d;
}

class FullTextRender : public ::testing::TestWithParam<const char*> {};

TEST_P(FullTextRender, MatchesThePeerRenderer) {
    const Difference d = RenderAndCompare(GetParam(), kSvgLoadFull, true);
    EXPECT_TRUE(Passes(d)) << GetParam() << ": " << Describe(d);
}

// Tolerant: a classic host stops at the values only the full profile reads
// (writing-mode="vertical-rl", xml:lang="zh-Hans").
TEST_P(FullTextRender, FailsInTheClassicProfile) {
    const Difference d = RenderAndCompare(GetParam(), kSvgLoadTolerant);
    EXPECT_FALSE(Passes(d)) << GetParam() << " passes in the classic profile: " << Describe(d);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FullTextRender,
                         ::testing::Values("fallback", "squeezed", "spacing", "decoration",
                                           "baseline", "textpath", "text_length",
                                           "dominant_baseline", "font_width_slant", "bidi",
                                           "textpath_flow", "text_length_objects", "vertical",
                                           "language", "vertical_baseline", "vertical_length"));

// The ink box of one line of a picture: the rows from `baseline` - `above`
// to `baseline` + `below`.
struct InkBox {
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
};

InkBox LineInk(const Image& image, int baseline, int above, int below) {
    InkBox box;
    for (int y = std::max(0, baseline - above); y < std::min(image.height, baseline + below); ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            if (std::min({p[0], p[1], p[2]}) >= 160) {
                continue;
            }
            box.left = box.left < 0 ? x : std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = box.top < 0 ? y : std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

bool WithinAPixel(const InkBox& a, const InkBox& b) {
    return std::abs(a.left - b.left) <= 1 && std::abs(a.right - b.right) <= 1 &&
           std::abs(a.top - b.top) <= 1 && std::abs(a.bottom - b.bottom) <= 1;
}

// Font features against Chromium's pictures: kerning turned off and small
// capitals (synthesised: DejaVu Sans has none) in font_features, the weight
// axis of a variable face in font_variations (Chromium's picture of the same
// weights said by font-weight, the declaration being one it does not apply
// to this face). Chromium hints these faces, which moves stems by parts of
// a pixel, so each line is compared by where its ink reaches rather than
// pixel by pixel: within a pixel of Chromium's. The same lines without the
// features (the "_off" fixtures) miss Chromium's on every line that has one;
// the kerning attribute changes nothing, there as in Chromium.
TEST(FullTextFeatures, LinesReachAsFarAsChromiumDraws) {
    struct Line {
        int baseline;
        bool featured;  // a feature changes it
    };
    struct Fixture {
        const char* name;
        int above;  // the rows of a line about its baseline
        int below;
        std::vector<Line> lines;
    };
    const Fixture fixtures[] = {
        {"font_features",
         40,
         12,
         {{46, false}, {100, true}, {154, false}, {208, true}, {262, true}}},
        {"font_variations", 28, 10, {{36, true}, {76, true}, {116, false}}},
    };
    for (const Fixture& f : fixtures) {
        const std::string name = f.name;
        Image expected, actual, off;
        ASSERT_TRUE(test::ReadPng(kFullText + name + ".png", expected)) << name;
        ASSERT_EQ(test::RenderWithFlags(kFullText + name + ".svg", kSvgLoadFull, expected.width,
                                        expected.height, actual),
                  kOk)
            << name;
        ASSERT_EQ(test::RenderWithFlags(kFullText + name + "_off.svg", kSvgLoadFull, expected.width,
                                        expected.height, off),
                  kOk)
            << name;
        for (const Line& line : f.lines) {
            const InkBox chromium = LineInk(expected, line.baseline, f.above, f.below);
            EXPECT_TRUE(WithinAPixel(LineInk(actual, line.baseline, f.above, f.below), chromium))
                << name << " " << line.baseline;
            EXPECT_EQ(WithinAPixel(LineInk(off, line.baseline, f.above, f.below), chromium),
                      !line.featured)
                << name << " " << line.baseline;
        }
    }
}

}  // namespace
}  // namespace svgf
