// Turning a parsed element table into the objects of a drawing.
#pragma once

#include "host/status.h"
#include "host/vector_records.h"
#include "svgdoc/parse_context.h"

namespace svgf {

// Walks context's element table in order and adds the drawing's objects to
// `handle` through the vector kernel.
Status ConvertTable(VectorHandle* handle, ParseContext& context);

}  // namespace svgf
