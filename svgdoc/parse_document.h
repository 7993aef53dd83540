// Turning an open SVG file into the element table of a ParseContext.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/status.h"
#include "svgdoc/parse_context.h"

namespace svgf {

// Reads the whole file behind the imaging kernel's handle `file` from its
// current position (the XML text) to its end, parses it and builds context's
// element table. -7 when the file is empty or cannot be sized or read; the
// statuses of ParseBuffer otherwise. Whatever the status, the records made so
// far stay in the context (its destructor releases them) and no XML tree
// outlives the call.
Status ParseDocument(ParseContext& context, std::int32_t file);

// The same for XML text already in memory: -9 for malformed XML, -772 for a
// document without a root element (no element at all), -771 when the root is not exactly "svg",
// -1 when memory runs out, or the status of the first element that fails.
Status ParseBuffer(ParseContext& context, std::string_view xml);

}  // namespace svgf
