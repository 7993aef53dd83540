// Writing a drawing as an SVG 1.0 document.
#pragma once

#include <cstdint>

#include "host/status.h"
#include "host/vector_records.h"

namespace svgf {

// Writes the drawing of `handle` to `fileName`; `imageMode` 289 embeds raster
// images, any other value writes them as separate PNG files.
Status SaveDrawing(VectorHandle* handle, const char* fileName, std::int32_t imageMode);

}  // namespace svgf
