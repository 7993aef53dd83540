// Filters, masks and blend modes of the full profile against the pictures
// of rsvg-convert or, where it draws otherwise, of Chromium
// (tests/data/reference/full, made by make_references.sh). The classic
// profile draws none of it, so each fixture must fail the same comparison
// there; and every band count must paint the pixels of a single band.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdio>
#include <fstream>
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

const std::string kFull = SVGF_SOURCE_DIR "/tests/data/reference/full/";

Status Render(const std::string& name, std::uint32_t flags, int width, int height, Image& out) {
    return test::RenderWithFlags(kFull + name + ".svg", flags, width, height, out);
}

class EffectsRender : public ::testing::TestWithParam<const char*> {};

TEST_P(EffectsRender, MatchesTheReference) {
    const std::string name = GetParam();
    Image expected, actual;
    ASSERT_TRUE(test::ReadPng(kFull + name + ".png", expected)) << name;
    ASSERT_EQ(Render(name, kSvgLoadFull, expected.width, expected.height, actual), kOk);
    const Difference d = Compare(actual, expected, kThreshold);
    EXPECT_TRUE(Passes(d)) << name << ": " << Describe(d);
    if (!Passes(d)) {
        test::KeepFailurePictures("full", name, expected, actual);
    }
}

TEST_P(EffectsRender, FailsWithoutTheEffects) {
    const std::string name = GetParam();
    Image expected, actual;
    ASSERT_TRUE(test::ReadPng(kFull + name + ".png", expected)) << name;
    ASSERT_EQ(Render(name, kSvgLoadTolerant, expected.width, expected.height, actual), kOk);
    EXPECT_FALSE(Passes(Compare(actual, expected, kThreshold))) << name;
}

// The painter runs one band per core the calling thread may use: one core
// gives a single band. Filters read beyond their band by their margin, so
// every band's pixels must be a single band's.
TEST_P(EffectsRender, BandsPaintWhatOneBandPaints) {
    const std::string name = GetParam();
    // Large enough for many bands of at least 16 rows.
    const int width = 480, height = 640;
    Image banded, single;
    ASSERT_EQ(Render(name, kSvgLoadFull, width, height, banded), kOk);
    cpu_set_t all, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const Status status = Render(name, kSvgLoadFull, width, height, single);
    sched_setaffinity(0, sizeof all, &all);
    ASSERT_EQ(status, kOk);
    EXPECT_EQ(banded.rgb, single.rgb) << name;
}

// An feImage whose picture cannot be had draws transparent black, and the
// rest of the drawing as ever.
TEST(EffectsPicture, APictureThatCannotBeHadDrawsNothing) {
    const char* const kReferences[] = {
        "missing.png",                     // no such file
        "data:image/png;base64,@@@@",      // data that are not base64
        "data:image/png;base64,AAAAAAAA",  // base64 that is no picture
        "http://example.com/a.png",        // not a local file
        "../../../../../../etc/passwd",    // outside the document's folder
    };
    for (const char* reference : kReferences) {
        const std::string path = ::testing::TempDir() + "/effects_picture.svg";
        {
            std::ofstream out(path);
            out << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                   "<filter id='f' x='0' y='0' width='1' height='1'><feImage href='"
                << reference
                << "'/></filter><rect width='20' height='20' fill='red' filter='url(#f)'/>"
                   "<rect x='20' width='20' height='20' fill='blue'/></svg>";
        }
        Image image;
        ASSERT_EQ(test::RenderWithFlags(path, kSvgLoadFull, 40, 20, image), kOk) << reference;
        const std::uint8_t* filtered = image.Pixel(10, 10);
        const std::uint8_t* plain = image.Pixel(30, 10);
        EXPECT_EQ((std::vector<int>{filtered[0], filtered[1], filtered[2]}),
                  (std::vector<int>{255, 255, 255}))
            << reference;
        EXPECT_EQ((std::vector<int>{plain[0], plain[1], plain[2]}), (std::vector<int>{0, 0, 255}))
            << reference;
        std::remove(path.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EffectsRender,
                         ::testing::Values("effects_blur", "effects_shadow", "effects_colour",
                                           "effects_shapes", "effects_noise_light", "effects_masks",
                                           "effects_displace_tile", "effects_blend_modes",
                                           "effects_image", "effects_instances",
                                           "effects_image_picture", "effects_mask_units",
                                           "effects_mask_nesting", "effects_filter_lists"));

}  // namespace
}  // namespace svgf
