// The transform that fits a viewBox into a viewport as preserveAspectRatio
// asks, for symbols, referenced svg elements and markers.
#pragma once

#include "convert/affine.h"
#include "svgdoc/value_records.h"

namespace svgf {

// Maps `box` onto the viewport of `width` by `height` at (x, y): scaled
// alike on both axes to fit inside ("meet") or cover ("slice"), aligned by
// `ratio`, or stretched when the alignment is "none". Identity when the box
// has no area.
Affine ViewBoxTransform(const ViewBox& box, const AspectRatio& ratio, double x, double y,
                        double width, double height);

}  // namespace svgf
