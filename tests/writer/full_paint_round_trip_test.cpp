// Round trips of the full paint: a fixture loaded in the full profile, saved
// (exact strokes and dashes, opacities, gradients, opacity groups, filters,
// masks, blend modes and clip paths, nested ones too, written out) and loaded in the full profile
// again paints what it painted before. A classic load of the same fixtures keeps no full paint, so
// its document carries none of it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "full_round_trip.h"
#include "host/filter_extensions.h"
#include "round_trip_support.h"
#include "writer_test_support.h"

namespace svgf {
namespace {

const std::string kFull = SVGF_SOURCE_DIR "/tests/data/reference/full/";

void ExpectSameAfterRoundTrip(const std::string& name, test::ScratchDir& dir) {
    test::ExpectSameAfterFullRoundTrip(kFull + name + ".svg", dir, "full");
}

class FullPaintRoundTrip : public ::testing::TestWithParam<const char*> {
  protected:
    test::ScratchDir dir_;
};

TEST_P(FullPaintRoundTrip, SavedDocumentPaintsTheSamePixels) {
    ExpectSameAfterRoundTrip(GetParam(), dir_);
}

TEST_P(FullPaintRoundTrip, ClassicLoadWritesNoFullPaint) {
    test::HostHandle loaded;
    ASSERT_EQ(test::LoadInto(kFull + GetParam() + ".svg", loaded.handle), kOk);
    const std::string saved = dir_.file("classic.svg");
    ASSERT_EQ(test::SaveThroughFilter(loaded.handle, saved), kOk);
    const std::string text = test::ReadFile(saved);
    for (const char* mark : {"Gradient", "opacity=", "stroke-miterlimit=\"4.", "url(#fullPaint",
                             "url(#tile", "clipPath"}) {
        EXPECT_EQ(text.find(mark), std::string::npos) << mark;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FullPaintRoundTrip,
                         ::testing::Values("dash_table", "joins", "thin_strokes", "opacity",
                                           "opacity_instances", "gradients_units", "gradient_href",
                                           "gradient_focal_outside", "patterns_tiles",
                                           "patterns_nested", "paint_fallbacks", "clip_rule",
                                           "clips_nested", "clip_text", "clips_instances"));

// Every element clipped where it stands has a region of its own; those
// alike are saved as one clipPath, and the saved document paints the same.
TEST(FullClipSave, RegionsAlikeShareOneClipPath) {
    test::ScratchDir dir;
    const std::string svg = dir.file("alike.svg");
    {
        std::ofstream out(svg);
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"40\">\n"
               "<clipPath id=\"a\"><circle cx=\"30\" cy=\"20\" r=\"15\"/></clipPath>\n"
               "<clipPath id=\"b\"><rect width=\"20\" height=\"40\"/></clipPath>\n";
        for (int i = 0; i < 6; ++i) {
            out << "<rect x=\"" << i * 10 << "\" width=\"10\" height=\"40\" fill=\"#"
                << (i % 2 ? "c30" : "36c") << "\" clip-path=\"url(#a)\"/>\n";
        }
        out << "<rect width=\"60\" height=\"8\" fill=\"#393\" clip-path=\"url(#b)\"/>\n</svg>\n";
    }
    test::ExpectSameAfterFullRoundTrip(svg, dir, "alike");
    test::HostHandle loaded;
    ASSERT_EQ(test::LoadFullInto(svg, loaded.handle), kOk);
    const std::string saved = dir.file("saved.svg");
    ASSERT_EQ(test::SaveThroughFilter(loaded.handle, saved), kOk);
    const std::string text = test::ReadFile(saved);
    std::size_t clipPaths = 0;
    for (std::size_t at = text.find("<clipPath"); at != std::string::npos;
         at = text.find("<clipPath", at + 1)) {
        ++clipPaths;
    }
    EXPECT_EQ(clipPaths, 2u) << text;
}

// Fixtures with what only the full profile reads (fr, context paints), which a strict
// classic load refuses, make the same round trip.
class FullOnlyRoundTrip : public FullPaintRoundTrip {};

TEST_P(FullOnlyRoundTrip, SavedDocumentPaintsTheSamePixels) {
    ExpectSameAfterRoundTrip(GetParam(), dir_);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FullOnlyRoundTrip,
                         ::testing::Values("gradient_fr", "markers_context", "paint_order",
                                           "paint_order_markers", "text_non_scaling_stroke",
                                           "dash_starts"));

// Filters, masks and blend modes, which a strict classic load refuses in
// part (mix-blend-mode is no property of its), make the same round trip.
class EffectsRoundTrip : public FullPaintRoundTrip {};

TEST_P(EffectsRoundTrip, SavedDocumentPaintsTheSamePixels) {
    ExpectSameAfterRoundTrip(GetParam(), dir_);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EffectsRoundTrip,
                         ::testing::Values("effects_blur", "effects_shadow", "effects_colour",
                                           "effects_shapes", "effects_noise_light", "effects_masks",
                                           "effects_displace_tile", "effects_blend_modes",
                                           "effects_image", "effects_instances",
                                           "effects_image_picture", "effects_mask_units",
                                           "effects_mask_nesting", "effects_filter_lists"));

}  // namespace
}  // namespace svgf
