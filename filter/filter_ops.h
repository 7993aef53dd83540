// The work behind the filter's exports; the exports add only the guard that
// keeps exceptions from reaching the host.
#pragma once

#include "host/filter_extensions.h"
#include "host/filter_records.h"
#include "host/status.h"

namespace svgf {

// Probes the open file of the request, builds its drawing (into the request's
// handle, or into one of the filter's own), asks the vector kernel for the size
// unless the size mode is 1, attaches the drawing to the host's file record as
// a DrawingCache and fills the FileInfoRecord. On failure nothing stays
// attached and the FileInfoRecord is untouched.
Status Info(InfoRequest& request, const SvgLoadOptions* options = nullptr);

// Mode 0 paints the drawing (cached, or built from the named file) into a white
// 24-bit bitmap and delivers it line by line; mode 1 loads the file into the
// request's handle. See host/filter_records.h for the fields used.
// The options (host/filter_extensions.h) go to the load of the file.
Status Load(LoadRequest& request, const SvgLoadOptions* options = nullptr);

// Checks the request and writes its drawing as an SVG document.
Status Save(SaveRequest& request);

// Releases what Info attached, when `flag` is 0. Always 1.
Status FreeData(DrawingCache* cache, std::int32_t flag);

}  // namespace svgf
