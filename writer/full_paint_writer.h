// What the writer makes of an object's full paint: the exact fill and
// stroke attributes, the gradients they refer to (written just before the
// element, in a defs of their own), and the `g` elements with `opacity` of
// the paint groups. A drawing without full paint is written without any of
// it.
#pragma once

#include "host/vector_paint.h"
#include "writer/save_context.h"

namespace svgf {

// Reads the object's full paint into the context and writes the gradients it
// refers to; the context's paint is empty when the object has none.
Status PrepareFullPaint(SaveContext& context, VectorHandle* handle, const ObjectHeader& object);

// The exact fill and stroke of the context's full paint over the classic
// ones; nothing without a full paint.
void ApplyFullFill(const SaveContext& context, FillStyle& fill);
void ApplyFullStroke(SaveContext& context, StrokeStyle& stroke);

// Opens and closes `g` elements with `opacity` so that the next object, a
// member of paint group `group` (0 none), is written inside its group's. The
// placement `g` elements are closed first when the paint groups change.
void EnterPaintGroup(SaveContext& context, VectorHandle* handle, std::uint32_t group);

}  // namespace svgf
