// The full profile's round trip: a document loaded in the full profile,
// saved, and loaded in the full profile again paints what it painted.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "round_trip_support.h"
#include "writer_test_support.h"

namespace svgf::test {

// Saves `original` into `dir` and compares the two paintings; the pictures
// of a failed comparison are kept under `pictures` in `dir`.
inline void ExpectSameAfterFullRoundTrip(const std::string& original, const ScratchDir& dir,
                                         const std::string& pictures) {
    HostHandle loaded;
    ASSERT_EQ(LoadFullInto(original, loaded.handle), kOk);
    const std::string saved = dir.file("saved.svg");
    ASSERT_EQ(SaveThroughFilter(loaded.handle, saved), kOk);
    EXPECT_TRUE(XmlLintAccepts(saved)) << ReadFile(saved);
    const Frame frame = SavedFrame(loaded.handle);
    HostHandle reloaded;
    ASSERT_EQ(LoadFullInto(saved, reloaded.handle), kOk);
    const Image before = PaintThroughFilter(loaded.handle, frame.width(), frame.height());
    ASSERT_EQ(SetFrame(reloaded.handle, frame), kOk);
    const Image after = PaintThroughFilter(reloaded.handle, frame.width(), frame.height());
    EXPECT_TRUE(DrawnAlike(before, after, dir.file(pictures))) << ReadFile(saved);
    EXPECT_LT(MeanDifference(before, after), 0.5) << ReadFile(saved);
}

}  // namespace svgf::test
