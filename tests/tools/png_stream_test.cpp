// The PNG writer's line conversion: B, G, R to R, G, B at every width, so that
// both the shuffled middle and the plain tail of a line are covered.
#include "tools/svgfilter/png_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace svgf::cli {
namespace {

TEST(PngStream, SwapRedBlueAtEveryWidth) {
    for (std::size_t pixels : {0, 1, 2, 4, 5, 6, 9, 10, 11, 15, 16, 17, 31, 33, 341, 1024, 1027}) {
        std::vector<std::uint8_t> in(pixels * 3);
        for (std::size_t i = 0; i < in.size(); ++i) {
            in[i] = static_cast<std::uint8_t>(i * 37 + 11);
        }
        // One guard byte past the line: nothing may be written there.
        std::vector<std::uint8_t> out(pixels * 3 + 1, 0xA5);
        SwapRedBlue(in.data(), out.data(), pixels);
        for (std::size_t p = 0; p < pixels; ++p) {
            ASSERT_EQ(out[3 * p], in[3 * p + 2]) << pixels << " pixel " << p;
            ASSERT_EQ(out[3 * p + 1], in[3 * p + 1]) << pixels << " pixel " << p;
            ASSERT_EQ(out[3 * p + 2], in[3 * p]) << pixels << " pixel " << p;
        }
        EXPECT_EQ(out.back(), 0xA5) << pixels;
    }
}

}  // namespace
}  // namespace svgf::cli
