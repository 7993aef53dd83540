// Converters that the driver calls for text. They are
// stubs until their own conversions are built; each says what it does now.
#pragma once

#include <cstdint>

#include "convert/conversion_state.h"
#include "svgdoc/element_bodies.h"

namespace svgf {

// Text layout of a `text` record (with its tspan and tref chunks). Produces
// nothing yet and returns 1.
Status LayoutText(ConversionState& state, ParseContext& context, std::int32_t index);

}  // namespace svgf
