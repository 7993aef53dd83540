/*
 * Reads how many points a kernel record carries, so that the budget can charge them along with the
 * object.
 */
#include "convert/conversion_budget.h"

#include <cstring>

namespace svgf {

std::int64_t ConversionBudget::PointCount(std::int32_t type, const ObjectHeader& record) {
    switch (type) {
        case kObjPolyline:
        case kObjPolyBezier:
        case kObjPolygon:
        case kObjPath:
        case kObjSpline:
        case kObjClosedSpline: {
            // Every record with a point array holds its count at the same place.
            static_assert(offsetof(PolylineObject, count) == offsetof(PathObject, count));
            std::int32_t count = 0;
            // The record must be a complete one of its type, not a bare header, since the count
            // lies beyond the header.
            std::memcpy(
                &count,
                reinterpret_cast<const std::uint8_t*>(&record) + offsetof(PolylineObject, count),
                sizeof count);
            // A negative count must not lower the running total.
            return count > 0 ? count : 0;
        }
        default:
            return 0;
    }
}

}  // namespace svgf
