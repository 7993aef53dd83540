// The viewport step of an `svg` element.
#pragma once

#include "convert/conversion_state.h"
#include "svgdoc/element_bodies.h"

namespace svgf {

// Viewport size from the viewBox, or from width and height (in user units)
// where the viewBox gives none; the kernel's extents: the viewBox, or, when
// width and height give the viewport a size of its own, the region of the
// viewBox's user space that preserveAspectRatio fits into it (with "none"
// and unequal scales y is stretched through the outer transform); layer "0";
// and, with a viewport, the frame path that is never painted. Also keeps the
// size in pixels that width and height give the picture (state.natural).
Status ApplyViewport(ConversionState& state, const SvgBody& body);

}  // namespace svgf
