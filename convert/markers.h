// Markers: the content of `marker` elements drawn at the vertices of the
// paths, lines, polylines and polygons that name them (marker-start,
// marker-mid, marker-end, or the marker shorthand for all three).
#pragma once

#include <cstdint>

#include "convert/conversion_state.h"
#include "convert/instances.h"

namespace svgf {

// Kinds that take markers: path, line, polyline, polygon.
bool IsMarkedKind(ElementKind kind);

// The driver's step after a shape: draws the markers of record `index` when
// the shape is drawn where it stands.
Status DrawMarkersOfRecord(ConversionState& state, std::int32_t index);

// Draws the markers of shape `index` as `style` names them, the shape
// standing at `at` (the transform of its parent's user space). Each marker
// is placed at its vertex, turned by its orient (the path's direction
// there for "auto", the bisector at inner vertices), scaled by the stroke
// width for markerUnits strokeWidth, its viewBox fitted into markerWidth by
// markerHeight and its refX/refY on the vertex.
Status DrawMarkers(InstanceDrawer& drawer, std::int32_t index, const StyleRecord& style,
                   const Affine& at);

}  // namespace svgf
