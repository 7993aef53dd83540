// Fixtures of tests/data/reference/full painted in the full profile through
// fltInfoEx and fltLoadEx, compared with the pictures that rsvg-convert made
// of them, or headless Chromium where the two differ (make_references.sh
// says which). Each fixture also differs from the classic profile's picture
// of it: without the feature it shows, the comparison fails.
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

const std::string kFull = SVGF_SOURCE_DIR "/tests/data/reference/full/";

class FullProfileRender : public ::testing::TestWithParam<const char*> {};

TEST_P(FullProfileRender, MatchesTheReference) {
    const std::string name = GetParam();
    Image expected, full, classic;
    ASSERT_TRUE(test::ReadPng(kFull + name + ".png", expected)) << name;
    const std::string svg = kFull + name + ".svg";
    ASSERT_EQ(test::RenderFull(svg, expected.width, expected.height, full), kOk) << name;
    const Difference d = Compare(full, expected, kThreshold);
    EXPECT_TRUE(Passes(d)) << name << ": " << Describe(d);
    if (!Passes(d)) {
        test::KeepFailurePictures("full", name, expected, full);
    }
    // The classic profile draws it without the feature (tolerantly, as a
    // strict classic load may refuse the file), and fails the comparison.
    SvgLoadOptions tolerant{};
    tolerant.size = sizeof tolerant;
    tolerant.flags = kSvgLoadTolerant;
    tolerant.documentName = svg.c_str();
    ASSERT_EQ(test::RenderThroughExports(svg, expected.width, expected.height, classic, &tolerant),
              kOk)
        << name;
    EXPECT_FALSE(Passes(Compare(classic, expected, kThreshold))) << name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FullProfileRender,
                         ::testing::Values("style_sheet_selectors", "images_full",
                                           "viewport_overflow", "viewport_percentages",
                                           "symbol_sized_by_use", "switch_languages",
                                           "transform_origin", "transform_boxes", "marker_viewport",
                                           // Chromium: rsvg-convert fits what the root
                                           // draws into the picture.
                                           "root_without_size"));

}  // namespace
}  // namespace svgf
