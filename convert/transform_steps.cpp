/*
 * Composes a shape's transform in SVG's y-down space and carries it over to the points and pens of
 * kernel records, where y points up.
 */
#include "convert/transform_steps.h"

#include "convert/style_step.h"

namespace svgf {

Affine ShapeTransform(const Affine& outer, const TransformList& list) {
    if (list.empty()) {
        return outer;
    }
    const Affine own = Affine::FromList(list);
    return outer.IsIdentity() ? own : outer * own;
}

void ApplyToKernelPoint(const Affine& m, VkPoint& point) {
    // Through copies: the point's fields may lie unaligned in a packed record.
    const double x = point.x;
    // A y-down matrix acts on a y-up point by negating y before and after: with a shift of 5 down,
    // y 10 becomes -10, then -5, and is stored as 5.
    const double y = 0.0 - point.y;
    const auto [tx, ty] = m.Apply(x, y);
    point.x = tx;
    point.y = 0.0 - ty;
}

void ApplyToKernelPoints(const Affine& m, std::span<VkPoint> points) {
    if (m.IsIdentity()) {
        return;
    }
    for (VkPoint& p : points) {
        ApplyToKernelPoint(m, p);
    }
}

PenRecord ScaledPen(const PenRecord& pen, double strokeWidth, const Affine& m) {
    const double scale = m.LineScale();
    if (scale == 1.0 || pen.style == kPenNone) {
        return pen;
    }
    PenRecord scaled = pen;
    scaled.width = PenWidth(strokeWidth * scale);
    // A width that comes out as zero or less turns the line off instead of leaving a visible style
    // on it.
    if (scaled.width <= 0) {
        scaled.style = kPenNone;
    }
    return scaled;
}

}  // namespace svgf
