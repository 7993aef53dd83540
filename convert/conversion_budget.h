// What one conversion makes, counted against the bounds of convert_limits.h.
#pragma once

#include <cstdint>

#include "convert/convert_limits.h"
#include "host/status.h"
#include "host/vector_records.h"

namespace svgf {

// Every record the conversion adds to a drawing (shapes, clip outlines and
// their end marks, group placements and groups, glyph and text objects,
// pictures) counts one object, and its points count too. The object bound
// is limits::kMaxConvertedObjects and grows by what the document spells out
// itself where it stands (limits::kObjectsPerRecord for each record of the
// table, one for each character of a text's own content): what content drawn
// again through `use` and markers, clip outlines and `tref`s make comes out
// of the fixed part. Past either bound the conversion ends with -1.
class ConversionBudget {
  public:
    // Counts `objects` records made with `points` points between them.
    Status Charge(std::int64_t objects, std::int64_t points) {
        objects_ += objects;
        points_ += points;
        return objects_ > objectLimit_ || points_ > limits::kMaxConvertedPoints ? kNoMemory : kOk;
    }
    // Counts one record of `type` as the kernel receives it.
    Status ChargeRecord(std::int32_t type, const ObjectHeader& record) {
        return Charge(1, PointCount(type, record));
    }
    // Raises the object bound by `objects`.
    void Allow(std::int64_t objects) { objectLimit_ += objects; }

    std::int64_t objects() const { return objects_; }
    std::int64_t points() const { return points_; }

    // The points of a record of `type` (0 for a type without a point array).
    static std::int64_t PointCount(std::int32_t type, const ObjectHeader& record);

  private:
    std::int64_t objects_ = 0;
    std::int64_t points_ = 0;
    std::int64_t objectLimit_ = limits::kMaxConvertedObjects;
};

}  // namespace svgf
