/*
 * Fits a drawing's extents to the page: ScaleForExtents picks the shrink factor, and DocumentBox
 * maps both corners through the finished mapping.
 */
#include "writer/coordinate_mapping.h"

#include <cmath>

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
    // A side of 1740 gives 0.5; a side of 435 would give 2 and is held at 1.
    const double scale = kLargestSide / d;
    return scale > 1.0 ? 1.0 : scale;
}

std::optional<std::array<double, 4>> DocumentBox(const VkPoint& lower, const VkPoint& upper,
                                                 const CoordinateMapping& mapping) {
    const OutputPoint from = mapping.map(lower);
    const OutputPoint to = mapping.map(upper);
    const double width = to.x - from.x;
    // The mapping flips y, so the upper corner has the smaller y and becomes the top.
    const double height = from.y - to.y;
    if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height)) {
        return std::nullopt;
    }
    return std::array<double, 4>{from.x, to.y, width, height};
}

}  // namespace svgf
