// The full paint that a shape's pen and brush say in full: the solid colour
// of each at alpha 1, the pen's width in drawing units, butt caps and miter
// joins at limit 4, no dashes and no paint group. Most shapes of a full
// drawing are painted so: the conversion tells the kernel so in place of
// handing it a paint record, and the kernel makes the paint again from the
// record whenever it is read.
#pragma once

#include <cstdint>

#include "host/vector_paint.h"
#include "host/vector_records.h"

namespace svgf {

// The paint of a shape with `pen` and `brush` (null where its type has
// none) and fill rule `evenOdd`; false when they say none exactly (a pen of
// dashes or of no width, a hatched brush).
inline bool PaintOfPenAndBrush(const PenRecord* pen, const BrushRecord* brush, bool evenOdd,
                               VkObjectPaint& out) {
    out = VkObjectPaint{};
    out.size = sizeof(VkObjectPaint);
    out.miterLimit = 4.0;
    out.evenOdd = evenOdd ? 1 : 0;
    if (pen != nullptr) {
        // Copies: the records are packed.
        const std::int32_t style = pen->style;
        const std::int32_t width = pen->width;
        if (style == kPenSolid) {
            if (width <= 0) {
                return false;
            }
            out.stroke.kind = kVkPaintColour;
            out.stroke.colour = pen->colour;
            out.stroke.alpha = 1.0f;
            out.strokeWidth = width;
        } else if (style != kPenNone) {
            return false;
        }
    }
    if (brush != nullptr) {
        const std::int32_t style = brush->style;
        if (style == kBrushSolid) {
            out.fill.kind = kVkPaintColour;
            out.fill.colour = brush->colour;
            out.fill.alpha = 1.0f;
        } else if (style != kBrushNone) {
            return false;
        }
    }
    return true;
}

}  // namespace svgf
