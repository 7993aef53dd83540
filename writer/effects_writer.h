// What the writer makes of the effects of paint groups: a `filter` or `mask`
// element in a defs of its own for each, and the `g` that a filtered,
// masked, blended or isolated group is written as. The members of a group
// painted only as a mask are written inside its `mask` element.
#pragma once

#include <cstdint>

#include "host/vector_effects.h"
#include "writer/save_context.h"

namespace svgf {

// Writes the start tag of the `g` of paint group `group` (its opacity and
// effects), after the defs its filter needs.
void OpenPaintGroupElement(SaveContext& context, VectorHandle* handle, std::uint32_t group);

// Closes what OpenPaintGroupElement opened for `group`.
void ClosePaintGroupElement(SaveContext& context, VectorHandle* handle, std::uint32_t group);

}  // namespace svgf
