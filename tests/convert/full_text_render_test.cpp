// The full profile's text (faces per character, the whole matrix, spacing,
// decorations) against rsvg-convert's pictures of the same fixtures
// (tests/data/reference/full_text, made by make_references.sh; Chromium's
// where rsvg-convert draws otherwise). Each fixture painted by the classic
// profile must fail the same comparison.
#include <gtest/gtest.h>

#include <string>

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
                                           "language", "vertical_baseline"));

}  // namespace
}  // namespace svgf
