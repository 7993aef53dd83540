// The transform a shape's points take: the element's whole transform list,
// composed with the outer transform that the enclosing content sets where a
// group placement cannot hold it.
#pragma once

#include <cstdint>
#include <span>

#include "convert/affine.h"
#include "host/vector_records.h"
#include "svgdoc/transform_list.h"

namespace svgf {

// outer · list, in SVG user space (y down).
Affine ShapeTransform(const Affine& outer, const TransformList& list);

// Applies `m` (SVG user space) to a point held in the kernel's flipped
// coordinates (y up).
void ApplyToKernelPoint(const Affine& m, VkPoint& point);
void ApplyToKernelPoints(const Affine& m, std::span<VkPoint> points);

// The pen with its width scaled as `m` scales lines; `strokeWidth` is the
// element's stroke width in user units. Unchanged when `m` keeps lengths or
// the pen draws no line.
PenRecord ScaledPen(const PenRecord& pen, double strokeWidth, const Affine& m);

}  // namespace svgf
