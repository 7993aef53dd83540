// Band tests of the vector kernel: the same drawing painted in one band and
// in four, compared pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include "hostlib/vector/drawing.h"
#include "hostlib/vector/painter.h"
#include "tests/hostlib/vector/vk_fixture.h"

namespace vktest {

struct BandComparison {
    int differ = 0;   // pixels that differ between the two pictures
    int painted = 0;  // pixels the one-band picture sets
};

// Paints `one` in one band and `many` (built alike) in four, on white
// bitmaps of `width` by `height`.
inline BandComparison CompareBands(Handle& one, Handle& many, int width, int height) {
    BandComparison out;
    Canvas a(width, height), b(width, height);
    auto* d1 = static_cast<svgf::vk::Drawing*>(one.h->drawing);
    auto* d2 = static_cast<svgf::vk::Drawing*>(many.h->drawing);
    EXPECT_EQ(svgf::vk::PaintDrawing(*d1, one.h->paintArea, *a.dc, 1), 1);
    EXPECT_EQ(svgf::vk::PaintDrawing(*d2, many.h->paintArea, *b.dc, 4), 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.differ += a.At(x, y) != b.At(x, y);
            out.painted += a.At(x, y) != kWhitePixel;
        }
    }
    return out;
}

}  // namespace vktest
