// The viewport step of an `svg` element.
#pragma once

#include "convert/conversion_state.h"
#include "svgdoc/element_bodies.h"

namespace svgf {

// Viewport size from the viewBox, or from width and height (in user units)
// where the viewBox gives none; the kernel's extents from the viewBox; layer
// "0"; and, with a viewport, the frame path that is never painted.
Status ApplyViewport(ConversionState& state, const SvgBody& body);

}  // namespace svgf
