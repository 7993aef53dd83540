// Gradients as the full profile paints them: the geometry, units,
// transform, spread and stops of a linearGradient or radialGradient, with
// what it takes from the gradients its href chain leads to.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "convert/affine.h"
#include "host/vector_paint.h"
#include "svgdoc/parse_context.h"

namespace svgf {

struct GradientGeometry {
    bool radial = false;
    bool boundingBox = true;  // gradientUnits="objectBoundingBox"
    std::int32_t spread = kVkSpreadPad;
    // Linear: x1, y1, x2, y2; radial: cx, cy, r, fx, fy, fr. In the box's
    // unit square for boundingBox, else in user units.
    double geometry[6] = {};
    Affine transform;  // gradientTransform
    std::vector<VkGradientStop> stops;
};

// The gradient element `id` names (without "#"), or -1.
std::int32_t GradientElement(const ParseContext& context, std::string_view id);
// kVkPaintLinear or kVkPaintRadial for a gradient element.
std::int32_t GradientKind(const ParseContext& context, std::int32_t gradient);

// Resolves gradient `gradient`. An attribute the element leaves at its
// default is taken from the next gradient of its href chain that gives it,
// stops from the first one that has any; the chain is followed a bounded
// number of steps and never back to a gradient seen before. Percentages in
// user space are of the viewport. False for an index that is no gradient.
bool ResolveGradient(const ParseContext& context, std::int32_t gradient, std::int32_t fontSize,
                     std::int32_t viewportWidth, std::int32_t viewportHeight,
                     GradientGeometry& out);

}  // namespace svgf
