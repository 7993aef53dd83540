// Lengths into user units (screen pixels).
#pragma once

#include <cstdint>

#include "host/status.h"
#include "svgdoc/value_records.h"

namespace svgf {

// Converts `length` in place into user units and keeps its unit code and
// percent flag. Physical units go through the screen resolution of the axis
// (`vertical` false: horizontal); em and ex through `fontSize`. A percentage
// along an axis (`alongAxis` true) is of the viewport's width or height;
// otherwise of the viewport's diagonal divided by the square root of 2.
// Plain numbers, px and unknown unit codes are left as they are. Returns 1.
Status ToUserUnits(LengthValue& length, bool vertical, bool alongAxis, std::int32_t fontSize,
                   std::int32_t viewportWidth, std::int32_t viewportHeight);

// The value ToUserUnits stores, at the given resolution.
double UserUnitValue(const LengthValue& length, bool vertical, bool alongAxis,
                     std::int32_t fontSize, std::int32_t viewportWidth, std::int32_t viewportHeight,
                     double dpi);

}  // namespace svgf
