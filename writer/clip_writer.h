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

// Writes region `region` as a clipPath named ClipRegionName(region), each in
// a defs of its own, with the regions it needs first; a region written
// before is not written again.
Status WriteClipRegion(SaveContext& context, VectorHandle* handle, std::int32_t region);

// "url(#clipRegionN)".
std::string ClipRegionReference(std::int32_t region);

}  // namespace svgf
