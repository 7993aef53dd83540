// Number conversions that are defined for every input.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace svgf {

// `value` truncated toward zero into int32, saturating at the ends of the
// range; NaN gives 0. A plain cast is undefined outside the range.
inline std::int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// `value` truncated toward zero into int64, saturating; NaN gives 0.
inline std::int64_t TruncateToInt64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 9.2233720368547748e18) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value <= -9.2233720368547758e18) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace svgf
