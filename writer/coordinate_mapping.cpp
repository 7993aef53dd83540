#include "writer/coordinate_mapping.h"

namespace svgf {

namespace {
constexpr double kLargestSide = 870.0;
}

double ScaleForExtents(const VkPoint& lower, const VkPoint& upper) {
    const double w = upper.x - lower.x;
    const double h = upper.y - lower.y;
    const double d = h > w ? h : w;
    if (!(d > 0)) {
        return 1.0;
    }
    const double scale = kLargestSide / d;
    return scale > 1.0 ? 1.0 : scale;
}

}  // namespace svgf
