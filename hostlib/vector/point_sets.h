// Point sets handed out by curve-as-points and outline-as-points: one block
// holds the arrays (and, for curve-as-points, the set itself), so that either
// release operation can tell what to free.
#pragma once

#include "host/vector_records.h"
#include "hostlib/vector/geometry.h"

namespace svgf::vk {

// A new set owned by the kernel with the outline's points (z 0) and kinds.
VkPointSet* NewPointSet(const Outline& outline);
// Fills a caller's set with arrays owned by the kernel.
void FillPointSet(const Outline& outline, VkPointSet& out);
// Releases a set from NewPointSet, or the arrays of one filled by FillPointSet
// (which then reads count 0 and null arrays).
void ReleasePointSet(VkPointSet* set);

}  // namespace svgf::vk
