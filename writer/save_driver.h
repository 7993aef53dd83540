// Writing a drawing as an SVG 1.0 document.
#pragma once

#include <cstdint>

#include "host/status.h"
#include "host/vector_records.h"

namespace svgf {

// Writes the drawing of `handle` as an SVG 1.0 document to `fileName` (a name
// without "/" goes into the current directory); `imageMode` 289 embeds raster
// images, any other value writes them as separate PNG files. Objects that are
// not drawn, clip outlines and frames are left out; members of placed groups
// keep their placement. 1; -13 for a missing handle or name; -14 when the
// file cannot be opened or written; -1 when memory runs out; the status of a
// failing kernel call. When an object fails, the document is still finished
// and written, and that object's status is returned; but when an external
// image's folder or file cannot be written (-14, errno set), nothing is
// written: the old document stays and the image files of the save go again.
// A device or FIFO target gets its images embedded.
Status SaveDrawing(VectorHandle* handle, const char* fileName, std::int32_t imageMode);

}  // namespace svgf
