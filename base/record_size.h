// Room for the record of any object type that the vector kernel copies out.
#pragma once

#include <algorithm>
#include <cstddef>

#include "host/vector_records.h"

namespace svgf {

// Bytes enough for the record of any object type (the text record is the
// largest); a buffer of this size takes what vkGetObjectRecord writes.
inline constexpr std::size_t kMaxObjectRecord = 512;

static_assert(std::max({sizeof(PointObject), sizeof(LineObject), sizeof(RectangleObject),
                        sizeof(PolylineObject), sizeof(PolygonObject), sizeof(EllipseObject),
                        sizeof(CircleObject), sizeof(EllipticCurveObject), sizeof(PathObject),
                        sizeof(TextObject), sizeof(RasterObject), sizeof(MarkerObject),
                        sizeof(GroupPlacementObject)}) <= kMaxObjectRecord);

}  // namespace svgf
