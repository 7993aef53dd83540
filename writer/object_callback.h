// The per-object step of a save: one element for each drawn object.
#pragma once

#include "host/vector_kernel.h"
#include "writer/save_context.h"

namespace svgf {

// The enumeration callback; `userData` is the SaveContext. Writes the object
// (nothing for objects that are not drawn, clip outlines and frames, group
// placements and markers). 1, the status of a failing kernel call, or -1
// when memory runs out; never throws.
std::int32_t WriteObjectCallback(VectorHandle* handle, const ObjectHeader* object, void* userData);

// Opens or closes `g` elements so that the next object, a member of `group`,
// is written inside the transform of its group's placement.
void EnterGroup(SaveContext& context, const KernelId& group);
// Closes the open `g`, if any.
void LeaveGroup(SaveContext& context);

}  // namespace svgf
