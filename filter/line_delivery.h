// Handing a painted bitmap to the host one line at a time.
#pragma once

#include "host/filter_records.h"
#include "host/status.h"

namespace svgf {

// Calls `callback` for every row of `paint`, the picture's top line first
// (bitmap row height - 1), with flags 3, plus 4 on the first and 8 on the last
// line. Stops at the first status other than 1 and returns it; 1 when every
// line went through.
Status DeliverLines(void* context, BitmapRecord* destination, BitmapRecord& paint,
                    LineCallback callback, void* userData);

}  // namespace svgf
