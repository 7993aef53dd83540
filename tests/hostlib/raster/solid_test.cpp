#include "hostlib/raster/solid.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace svgf::raster::test {
namespace {

// x * a / 255 rounded to the nearest, one byte.
std::uint32_t Scaled(std::uint32_t x, std::uint32_t a) {
    return (2 * x * a + 255) / 510;
}

// What one pixel becomes under a colour at a coverage, byte by byte.
std::uint32_t Expected(std::uint32_t dst, std::uint32_t src, std::uint32_t coverage, bool opaque) {
    if (opaque)
        dst |= 0xFF000000u;
    std::uint32_t s = 0;
    for (int shift = 0; shift < 32; shift += 8)
        s |= Scaled((src >> shift) & 0xFF, coverage) << shift;
    const std::uint32_t through = 255 - (s >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (((s >> shift) & 0xFF) + Scaled((dst >> shift) & 0xFF, through)) << shift;
    return out;
}

// A premultiplied pixel: no channel above its alpha.
std::uint32_t Premultiplied(std::mt19937& rng) {
    const std::uint32_t a = rng() & 0xFF;
    std::uint32_t p = a << 24;
    for (int shift = 0; shift < 24; shift += 8)
        p |= (a == 0 ? 0 : rng() % (a + 1)) << shift;
    return p;
}

TEST(Solid, SpansOfEveryLengthBlendEachPixelAlike) {
    // Long runs are blended several pixels at a time: every length, start,
    // coverage and target kind gives each pixel what the one-pixel sum gives.
    std::mt19937 rng(5);
    for (bool opaque : {false, true}) {
        for (int length = 1; length <= 11; ++length) {
            for (int start = 0; start < 3; ++start) {
                for (std::uint32_t coverage : {1u, 77u, 128u, 254u, 255u}) {
                    SCOPED_TRACE(testing::Message()
                                 << "opaque " << opaque << " length " << length << " start "
                                 << start << " coverage " << coverage);
                    const SolidColour colour = MakeSolidColour(0.8, 0.3, 0.55, 0.6);
                    std::vector<std::uint32_t> row(16);
                    for (std::uint32_t& p : row)
                        p = Premultiplied(rng);
                    const std::vector<std::uint32_t> before = row;
                    PixelTarget target;
                    target.origin = reinterpret_cast<std::uint8_t*>(row.data());
                    target.stride = static_cast<std::ptrdiff_t>(row.size() * 4);
                    target.opaque = opaque;
                    const Span span{start, length, static_cast<std::uint8_t>(coverage)};
                    BlendSpans(target, colour, 0, &span, 1);
                    for (int x = 0; x < 16; ++x) {
                        const std::size_t i = static_cast<std::size_t>(x);
                        const bool inside = x >= start && x < start + length;
                        EXPECT_EQ(row[i], inside
                                              ? Expected(before[i], colour.pixel, coverage, opaque)
                                              : before[i])
                            << x;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace svgf::raster::test
