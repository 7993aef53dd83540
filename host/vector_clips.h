// Extensions of the vector kernel QVKRN14N beyond its tabled operations:
// clip regions that intersect. A classic clip region is the union of its
// outlines. Beside that a drawing may keep, for a region, one other region
// it also lies within (so that clips nest: a clipped group inside a clipped
// group, a clip path that is clipped itself), and for an outline, a region
// that it takes part within (an outline clipped by a clip path of its own).
// Regions are named by the numbers vkGetClipState gives (1 and up). These
// operations have no ordinals.
#pragma once

// clang-format off

#include "vector_kernel.h"

// Makes the active clip region one that also lies within region `region`: a
// new region with the active one's outlines, active from now on (its number
// is what vkGetClipState gives next). Fails when no region is active, for a
// region that does not exist or is not older than the active one, and for an
// active region that lies within another already.
SVGF_EXPORT int32_t vkIntersectClip(VectorHandle* handle, int32_t region);
// Makes the clip outline `outline` take part in any region only where it
// lies within region `region`. Fails for an object that is no clip outline,
// or a region that does not exist or is not older than the outline.
SVGF_EXPORT int32_t vkClipOutlineWithin(VectorHandle* handle, const ObjectHeader* outline,
                                        int32_t region);
// The number of the region that clips the object into `region`, 0 when it
// is unclipped. 1; a failure for an unknown object.
SVGF_EXPORT int32_t vkObjectClipRegion(VectorHandle* handle, const ObjectHeader* object,
                                       int32_t* region);
// Region `region`: the region it also lies within into `within` (0 none),
// the number of its outlines into `count`, and up to `capacity` of them into
// `outlines` (object identifiers) and `outlineWithin` (the region each takes
// part within, 0 none); either array may be null for a capacity of 0. 1; a
// failure for a region that does not exist or bad arguments.
SVGF_EXPORT int32_t vkGetClipRegion(VectorHandle* handle, int32_t region, int32_t* within,
                                    int32_t* outlines, int32_t* outlineWithin, int32_t capacity,
                                    int32_t* count);
// The outline text object `object` clips by: its glyphs' outlines, in
// drawing units (the text's whole placement applied), as Bezier points with
// kinds. Null for an object that is no text or lays out no glyph. Release
// with vkFreePoints.
SVGF_EXPORT VkPointSet* vkTextAsPoints(VectorHandle* handle, const ObjectHeader* object);
// clang-format on
