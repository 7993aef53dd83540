// The group placement object (type 17) that places a kernel group.
#pragma once

#include <optional>

#include "convert/affine.h"
#include "convert/conversion_state.h"

namespace svgf {

// Adds to the drawing (never into a group) the placement of `group`: the
// scale, rotation and translation of `placement`, or the identity without
// one.
Status AddPlacementObject(ConversionState& state, const KernelId& group,
                          const std::optional<Affine::Placement>& placement);

}  // namespace svgf
