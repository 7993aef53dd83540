// One drawing object as a JSON object, in the kernel's coordinates as stored.
#pragma once

#include "host/vector_records.h"
#include "tools/svgfilter/json_writer.h"

namespace svgf::cli {

// Bytes enough for the record of any object type on this build.
inline constexpr std::size_t kMaxObjectRecord = 512;

// Writes the header keys ("type", "id", "flags", "clip", "group") and the keys
// of the record's type. `record` is the whole record as the kernel returned
// it, or null when there is none to show (only the header is written).
void WriteObject(JsonWriter& json, const ObjectHeader& header, const void* record);

}  // namespace svgf::cli
