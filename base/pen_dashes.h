// The dash patterns of the pen styles, in drawing units: what the painter
// draws, what the writer writes back as a dash array and what the conversion
// recognises in one.
#pragma once

#include <cstdint>
#include <span>

#include "host/vector_records.h"

namespace svgf {

inline constexpr std::int32_t kPenDashPattern[] = {5, 5};
inline constexpr std::int32_t kPenDotPattern[] = {2, 2};
inline constexpr std::int32_t kPenDashDotPattern[] = {5, 3, 2, 3};
inline constexpr std::int32_t kPenDashDotDotPattern[] = {5, 3, 2, 3, 2, 3};

// The dashes and gaps of pen style `style`, alternating, starting with a
// dash; empty for a solid line, no line or a style that is not a pen style.
constexpr std::span<const std::int32_t> PenDashes(std::int32_t style) {
    switch (style) {
        case kPenDash:
            return kPenDashPattern;
        case kPenDot:
            return kPenDotPattern;
        case kPenDashDot:
            return kPenDashDotPattern;
        case kPenDashDotDot:
            return kPenDashDotDotPattern;
        default:
            return {};
    }
}

}  // namespace svgf
