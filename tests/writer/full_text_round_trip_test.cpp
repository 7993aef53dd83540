// Round trips of the full profile's text: a fixture loaded in the full
// profile, saved (its whole matrix, spacing, baselines, widths and the line
// a text is set along written out) and loaded in the full profile again
// paints what it painted before. A classic load of the same fixtures keeps
// no full placement, so its document carries none of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "full_round_trip.h"
#include "host/filter_extensions.h"
#include "round_trip_support.h"
#include "writer_test_support.h"

namespace svgf {
namespace {

const std::string kFullText = SVGF_SOURCE_DIR "/tests/data/reference/full_text/";

class FullTextRoundTrip : public ::testing::TestWithParam<const char*> {
  protected:
    test::ScratchDir dir_;
};

TEST_P(FullTextRoundTrip, SavedDocumentPaintsTheSamePixels) {
    test::ExpectSameAfterFullRoundTrip(kFullText + GetParam() + ".svg", dir_, "full_text");
}

TEST_P(FullTextRoundTrip, ClassicLoadWritesNoFullText) {
    test::HostHandle loaded;
    ASSERT_EQ(test::LoadInto(kFullText + GetParam() + ".svg", loaded.handle), kOk);
    const std::string saved = dir_.file("classic.svg");
    ASSERT_EQ(test::SaveThroughFilter(loaded.handle, saved), kOk);
    const std::string text = test::ReadFile(saved);
    for (const char* mark :
         {"matrix(", "textPath", "letter-spacing", "dominant-baseline", "font-stretch"}) {
        EXPECT_EQ(text.find(mark), std::string::npos) << mark;
    }
}

// The fixtures of font features, which the classic profile refuses (their
// declarations are unknown to it): saved and read back in the full profile.
TEST(FullTextFeaturesRoundTrip, SavedDocumentPaintsTheSamePixels) {
    test::ScratchDir dir;
    for (const char* name : {"font_features", "font_variations"}) {
        SCOPED_TRACE(name);
        test::ExpectSameAfterFullRoundTrip(kFullText + name + ".svg", dir, "full_text");
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FullTextRoundTrip,
                         ::testing::Values("squeezed", "spacing", "decoration", "baseline",
                                           "textpath", "text_length", "dominant_baseline",
                                           "font_width_slant", "fallback", "bidi", "textpath_flow",
                                           "text_length_objects", "vertical_baseline",
                                           "vertical_length"));

// Fixtures whose values a classic host refuses (writing-mode="vertical-rl",
// xml:lang="zh-Hans"): the writing mode, text-orientation and language are
// saved so that the reload sets and shapes the text alike.
TEST(FullTextRoundTripOnly, WritingModeOrientationAndLanguageAreSaved) {
    for (const char* name : {"vertical", "language"}) {
        SCOPED_TRACE(name);
        test::ScratchDir dir;
        test::ExpectSameAfterFullRoundTrip(kFullText + name + ".svg", dir, "full_text");
    }
}

}  // namespace
}  // namespace svgf
