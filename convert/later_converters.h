// Converters that the driver calls for text and clip paths. They are
// stubs until their own conversions are built; each says what it does now.
#pragma once

#include <cstdint>

#include "convert/conversion_state.h"
#include "svgdoc/element_bodies.h"

namespace svgf {

// Text layout of a `text` record (with its tspan and tref chunks). Produces
// nothing yet and returns 1.
Status LayoutText(ConversionState& state, ParseContext& context, std::int32_t index);

// Clip outlines of the clipPath that record `index` refers to, switching the
// kernel's clip state on. Sets *opened when a clip region was opened, which
// the driver closes after the element. Opens nothing yet (the element is
// drawn unclipped) and returns 1.
Status ApplyClipPath(ConversionState& state, ParseContext& context, std::int32_t index,
                     bool* opened);

}  // namespace svgf
