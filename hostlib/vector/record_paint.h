// Full paints that a shape's own record says (base/record_paint.h): the
// store keeps a mark for such a shape in place of a record, and its paint
// is made again from its pen and brush whenever it is read.
#pragma once

#include <optional>

#include "host/status.h"
#include "host/vector_paint.h"
#include "hostlib/vector/drawing.h"
#include "hostlib/vector/paint_store.h"

namespace svgf::vk {

// Checks and keeps `paint` as object `o`'s full paint, as a mark when it
// says kVkPaintOfRecord.
Status SetObjectPaint(Drawing& d, const StoredObject& o, const VkObjectPaint& paint);

// The full paint of object `o` whose record `r` holds, none when it has none.
std::optional<StoredPaint> PaintOf(const Drawing& d, const StoredObject& o, const RecordBuffer& r);

// The same where the record is not at hand: it is unpacked for a mark.
std::optional<StoredPaint> PaintOf(const Drawing& d, const StoredObject& o);

}  // namespace svgf::vk
