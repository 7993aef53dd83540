#include "base/pen_dashes.h"

#include <gtest/gtest.h>

#include <vector>

namespace svgf {
namespace {

TEST(PenDashes, OnePatternPerDashedStyle) {
    using V = std::vector<std::int32_t>;
    const auto of = [](std::int32_t style) {
        const auto p = PenDashes(style);
        return V(p.begin(), p.end());
    };
    EXPECT_EQ(of(kPenDash), (V{5, 5}));
    EXPECT_EQ(of(kPenDot), (V{2, 2}));
    EXPECT_EQ(of(kPenDashDot), (V{5, 3, 2, 3}));
    EXPECT_EQ(of(kPenDashDotDot), (V{5, 3, 2, 3, 2, 3}));
    for (const std::int32_t style :
         {std::int32_t{kPenSolid}, std::int32_t{kPenNone}, -1, 6, 1000}) {
        EXPECT_TRUE(PenDashes(style).empty()) << style;
    }
}

}  // namespace
}  // namespace svgf
