// Painting a drawing into a device context: the view maps the extents into
// the handle's paint area; horizontal bands of the bitmap are painted in
// parallel threads, each with its own Cairo context over its rows.
#pragma once

#include "host/status.h"
#include "host/vector_records.h"
#include "hostlib/imaging/device_context.h"
#include "hostlib/vector/drawing.h"

namespace svgf::vk {

// The map from drawing units (y up) into device pixels (y down): the extents
// fitted uniformly and centred into `area`, shifted by the drawing's origin.
Affine ViewTransform(Drawing& drawing, const PaintRect& area);

// Paints the drawing. `bands` 0 lets the painter choose: one band for little
// work, more as the work grows, up to a few and to this paint's share of the
// cores; any other value is the band (thread) count, bounded by the bitmap's
// rows.
Status PaintDrawing(Drawing& drawing, const PaintRect& area, IkDeviceContext& context,
                    unsigned bands = 0);

// Paints the drawing in one pass on a caller's Cairo context, through its
// current transformation (a vector surface keeps shapes and text as they are),
// clipped to `area` in the context's user space.
Status PaintOnContext(Drawing& drawing, const PaintRect& area, cairo_t* cr);

}  // namespace svgf::vk
