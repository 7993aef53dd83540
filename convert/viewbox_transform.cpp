/*
 * Builds one matrix that, read from right to left, moves the box's corner to the origin, scales it
 * and places it in the viewport with the alignment's offset.
 */
#include "convert/viewbox_transform.h"

#include <algorithm>

namespace svgf {
namespace {

constexpr std::uint8_t kAlignNone = 0;
constexpr std::uint8_t kSlice = 1;

}  // namespace

Affine ViewBoxTransform(const ViewBox& box, const AspectRatio& ratio, double x, double y,
                        double width, double height) {
    // Negated comparisons let a NaN size leave here too, before the divisions; x and y still
    // apply.
    if (!(box.width > 0.0) || !(box.height > 0.0)) {
        return Affine::Translate(x, y);
    }
    double sx = width / box.width;
    double sy = height / box.height;
    double tx = x;
    double ty = y;
    if (ratio.align != kAlignNone) {
        const double s = ratio.meetOrSlice == kSlice ? std::max(sx, sy) : std::min(sx, sy);
        sx = sy = s;
        // Keywords after "none" run xMin, xMid, xMax for each of yMin, yMid, yMax.
        const int xAlign = (ratio.align - 1) % 3;
        const int yAlign = (ratio.align - 1) / 3;
        // Half the spare length times 0, 1 or 2: a 100 by 100 box met in 200 by 100 has 100 to
        // spare, so xMid adds 50. Under slice the spare is negative.
        tx += (width - box.width * s) * 0.5 * xAlign;
        ty += (height - box.height * s) * 0.5 * yAlign;
    }
    return Affine::Translate(tx, ty) * Affine::Scale(sx, sy) *
           Affine::Translate(-box.minX, -box.minY);
}

}  // namespace svgf
