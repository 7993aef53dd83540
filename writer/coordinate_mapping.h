// From the drawing's coordinates (y up) to the document's (y down, the top
// of the drawing at 0).
#pragma once

#include <array>
#include <optional>

#include "host/vector_records.h"
#include "writer/svg_writer.h"

namespace svgf {

// 870 over the larger side of the extents, never above 1: a drawing is never
// enlarged, and a larger one is shrunk so that its larger side becomes 870.
// Extents without a positive size (empty, inverted or not numbers) give 1.
double ScaleForExtents(const VkPoint& lower, const VkPoint& upper);

struct CoordinateMapping {
    double lowerX = 0;
    double upperY = 0;
    double scale = 1;

    CoordinateMapping() = default;
    CoordinateMapping(const VkPoint& lower, const VkPoint& upper, double scale)
        : lowerX(lower.x), upperY(upper.y), scale(scale) {}

    // x is shifted only when the drawing reaches into negative x. Adding 0.0
    // turns a negative zero (a top edge at -0) into 0, so no "-0" is written.
    OutputPoint map(const VkPoint& p) const {
        return {(lowerX < 0 ? p.x - lowerX : p.x) * scale + 0.0, (upperY - p.y) * scale + 0.0};
    }
    double length(double l) const { return l * scale; }
};

// Where the extents lie in the document: x, y, width and height of the
// mapped box (y from 0, x from 0 or from the mapped lower x), for the root's
// size and viewBox. Empty when the box has no area.
std::optional<std::array<double, 4>> DocumentBox(const VkPoint& lower, const VkPoint& upper,
                                                 const CoordinateMapping& mapping);

}  // namespace svgf
