// Turning an open SVG file into the element table of a ParseContext.
#pragma once

#include <cstdint>

#include "host/status.h"
#include "svgdoc/parse_context.h"

namespace svgf {

// Reads the whole file behind the imaging kernel's handle `file` (positioned
// at the XML text), parses it and builds context's element table.
Status ParseDocument(ParseContext& context, std::int32_t file);

}  // namespace svgf
