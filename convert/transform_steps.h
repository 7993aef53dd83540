// The part of an element's transform list that the conversion applies to a
// shape's points: translations, and matrices as scale plus translation.
#pragma once

#include <cstdint>
#include <span>

#include "host/vector_records.h"
#include "svgdoc/element_bodies.h"
#include "svgdoc/transform_list.h"

namespace svgf {

// Applies the steps of `list` in order to a point in the kernel's (flipped)
// coordinates: matrix with b = c = 0 as x = a x + e, y = d y - f, any other
// matrix as its translation only; translate as x + tx, y - ty. Scale, rotate
// and the skews are not applied to shapes.
void ApplyTransformSteps(const TransformList& list, VkPoint& point);
void ApplyTransformSteps(const TransformList& list, std::span<VkPoint> points);

// An integer point of a point list (SVG coordinates) after the steps, each
// step's result truncated toward zero.
IntPoint ApplyTransformStepsTruncating(const TransformList& list, IntPoint point);

}  // namespace svgf
