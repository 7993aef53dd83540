// Shape records into vector objects. Each converter reads the element's
// lengths in user units (the table keeps them as written), copies the state's pen (and brush),
// flips y, applies the whole transform (Affine), marks the
// object not drawn when the element is hidden or inside defs or clipPath, and
// adds it with the add-object step.
#pragma once

#include "convert/conversion_state.h"
#include "svgdoc/element_bodies.h"

namespace svgf {

// A rectangle object, or with rx or ry a closed path of 21 points: a move,
// and per side a line, per corner a line and a Bezier triple.
Status ConvertRect(ConversionState& state, std::int32_t index, const RectBody& body);
Status ConvertCircle(ConversionState& state, std::int32_t index, const CircleBody& body);
Status ConvertEllipse(ConversionState& state, std::int32_t index, const EllipseBody& body);
Status ConvertLine(ConversionState& state, std::int32_t index, const LineBody& body);
// A polygon object; nothing for an empty point list.
Status ConvertPolygon(ConversionState& state, std::int32_t index, const PolyBody& body);
// With a solid fill and at least 3 points first a filled polygon without
// outline, then the open polyline.
Status ConvertPolyline(ConversionState& state, std::int32_t index, const PolyBody& body);
// A path object of the segments, with quadratics raised to cubics and arcs
// drawn as Bezier pieces; a filled path gets a closing point back to its
// last figure's start, and when that figure was open and the path has an
// outline, the fill (without outline) and the open outline (without fill)
// are two objects.
Status ConvertPath(ConversionState& state, std::int32_t index, const PathBody& body);

}  // namespace svgf
