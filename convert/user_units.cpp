/*
 * Turns a length into user units, looking at the percent flag first and the unit second; the
 * in-place form adds the screen resolution of the length's axis.
 */
#include "convert/user_units.h"

#include <cmath>

#include "platform/screen.h"

namespace svgf {

double UserUnitValue(const LengthValue& length, bool vertical, bool alongAxis,
                     std::int32_t fontSize, std::int32_t viewportWidth, std::int32_t viewportHeight,
                     double dpi) {
    const double v = length.value;
    if (length.isPercent) {
        if (alongAxis) {
            return v / 100.0 * (vertical ? viewportHeight : viewportWidth);
        }
        // Widened to 64 bits before squaring, since 50000 squared is already too large for 32
        // bits. For a viewport of 300 by 400, 100% gives sqrt(250000 / 2), about 353.55.
        const std::int64_t w = viewportWidth;
        const std::int64_t h = viewportHeight;
        return v / 100.0 * std::sqrt(static_cast<double>(w * w + h * h) / 2.0);
    }
    switch (length.unit) {
        case LengthUnit::kIn:
            return v * dpi;
        case LengthUnit::kEm:
            return v * fontSize;
        case LengthUnit::kEx:
            return v * fontSize * 0.5;
        case LengthUnit::kPc:
            return v * dpi / 6.0;
        case LengthUnit::kPt:
            // At 96 dots per inch, 72pt gives 72 * 96 / 72 = 96.
            return v * dpi / 72.0;
        case LengthUnit::kCm:
            return v * dpi / 2.54;
        case LengthUnit::kMm:
            return v * dpi / 25.4;
        default:
            return v;
    }
}

Status ToUserUnits(LengthValue& length, bool vertical, bool alongAxis, std::int32_t fontSize,
                   std::int32_t viewportWidth, std::int32_t viewportHeight) {
    // Asked anew for every length: the platform answers without a cache.
    const ScreenResolution resolution = ScreenDpi();
    // Unit and percent flag stay as they were, so a second call on the same length converts it
    // again: at 96 dpi, 2in becomes 192, then 18432.
    length.value = UserUnitValue(length, vertical, alongAxis, fontSize, viewportWidth,
                                 viewportHeight, vertical ? resolution.y : resolution.x);
    return kOk;
}

}  // namespace svgf
