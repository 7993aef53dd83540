// Clip regions of a full drawing written as clipPath elements: a region's
// outlines as paths with their clip-rule, a region it lies within as the
// clipPath's own clip-path, and a region one of its outlines takes part
// within as that path's clip-path. A drawing without full paint is written
// without any of it, as before.
#pragma once

#include "writer/save_context.h"

namespace svgf {

// The region that clips `object` when the drawing holds full paint, 0
// otherwise (and for an unclipped object).
std::int32_t WrittenClipRegion(SaveContext& context, VectorHandle* handle,
                               const ObjectHeader& object);

// Writes region `region` as a clipPath, in a defs of its own, with the
// regions it needs first, and gives in `written` the region whose clipPath
// stands for it: a region met before, or one alike (the same outlines, rules
// and nesting; the conversion makes a region for every element it clips), is
// not written again.
Status WriteClipRegion(SaveContext& context, VectorHandle* handle, std::int32_t region,
                       std::int32_t& written);

// "url(#clipRegionN)".
std::string ClipRegionReference(std::int32_t region);

}  // namespace svgf
