// The full profile's text (faces per character, the whole matrix, spacing,
// decorations) against rsvg-convert's pictures of the same fixtures
// (tests/data/reference/full_text, made by make_references.sh; Chromium's
// where rsvg-convert draws otherwise). Each fixture painted by the classic
// profile must fail the same comparison.
#include <gtest/gtest.h>

#include <filesystem>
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

// Keeps the pictures of a failing comparison for a look.
void KeepPictures(const std::string& name, const Image& expected, const Image& actual) {
    const std::filesystem::path dir =
        std::filesystem::path(SVGF_BINARY_DIR) / "reference_render_failures" / "full_text";
    std::filesystem::create_directories(dir);
    Image diff;
    Compare(actual, expected, kThreshold, &diff);
    test::WritePng((dir / (name + "-expected.png")).string(), expected);
    test::WritePng((dir / (name + "-actual.png")).string(), actual);
    test::WritePng((dir / (name + "-difference.png")).string(), diff);
    ADD_FAILURE() << "pictures written to " << dir.string() << "/" << name << "-*.png";
}

Difference RenderAndCompare(const std::string& name, std::uint32_t flags, bool keep = false) {
    Image expected, actual;
    EXPECT_TRUE(test::ReadPng(kFullText + name + ".png", expected)) << name;
    SvgLoadOptions options{};
    options.size = sizeof options;
    options.flags = flags;
    const std::string path = kFullText + name + ".svg";
    options.documentName = path.c_str();
    EXPECT_EQ(test::RenderThroughExports(path, expected.width, expected.height, actual, &options),
              kOk)
        << name;
    const Difference d = Compare(actual, expected, kThreshold);
    if (keep && !Passes(d)) {
        KeepPictures(name, expected, actual);
    }
    return d;
}

class FullTextRender : public ::testing::TestWithParam<const char*> {};

TEST_P(FullTextRender, MatchesThePeerRenderer) {
    const Difference d = RenderAndCompare(GetParam(), kSvgLoadFull, true);
    EXPECT_TRUE(Passes(d)) << GetParam() << ": " << Describe(d);
}

TEST_P(FullTextRender, FailsInTheClassicProfile) {
    const Difference d = RenderAndCompare(GetParam(), 0);
    EXPECT_FALSE(Passes(d)) << GetParam() << " passes in the classic profile: " << Describe(d);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FullTextRender,
                         ::testing::Values("fallback", "squeezed", "spacing", "decoration",
                                           "baseline"));

}  // namespace
}  // namespace svgf
