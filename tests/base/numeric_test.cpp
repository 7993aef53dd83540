#include "base/numeric.h"

#include <gtest/gtest.h>

#include <limits>

namespace svgf {
namespace {

TEST(Truncation, TowardZeroSaturatingAndNanIsZero) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::int32_t to32;
        std::int64_t to64;
    };
    const Case cases[] = {
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {kNan, 0, 0},
        {3e9, std::numeric_limits<std::int32_t>::max(), 3000000000},
        {-3e9, std::numeric_limits<std::int32_t>::min(), -3000000000},
        {kInf, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int64_t>::max()},
        {-kInf, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int64_t>::min()},
        {2147483646.5, 2147483646, 2147483646},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncateToInt32(c.value), c.to32) << c.value;
        EXPECT_EQ(TruncateToInt64(c.value), c.to64) << c.value;
    }
}

}  // namespace
}  // namespace svgf
