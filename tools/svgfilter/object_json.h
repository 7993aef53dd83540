// One drawing object as a JSON object, in the kernel's coordinates as stored.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "base/record_size.h"
#include "host/vector_paint.h"
#include "host/vector_records.h"
#include "tools/svgfilter/json_writer.h"

namespace svgf::cli {

// Writes the header keys ("type", "id", "flags", "clip", "group") and the keys
// of the record's type. `record` is the whole record as the kernel returned
// it, or null when there is none to show (only the header is written).
// With `paint`, the object's full paint follows under "paint": its fill and
// stroke (kind, colour, alpha, gradient geometry, matrix and stops), the
// exact stroke (width, cap, join, miter limit, dashes, offset), the fill
// rule and its paint group with that group's opacities outward.
// With `clip` (a region that lies within others, or whose outlines take
// part only within others), "clipRegion" follows: the region's number, the
// regions it lies within, innermost first, and each outline that takes part
// within a region as [outline, region].
struct ClipNesting {
    std::int32_t region = 0;
    std::vector<std::int32_t> within;
    std::vector<std::pair<std::int32_t, std::int32_t>> outlineWithin;
};
void WriteObject(JsonWriter& json, const ObjectHeader& header, const void* record,
                 const VkObjectPaint* paint = nullptr, std::span<const float> groupOpacities = {},
                 const ClipNesting* clip = nullptr);

}  // namespace svgf::cli
