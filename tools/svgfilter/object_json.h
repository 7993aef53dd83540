// One drawing object as a JSON object, in the kernel's coordinates as stored.
#pragma once

#include <span>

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
void WriteObject(JsonWriter& json, const ObjectHeader& header, const void* record,
                 const VkObjectPaint* paint = nullptr, std::span<const float> groupOpacities = {});

}  // namespace svgf::cli
