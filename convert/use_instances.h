// The `use` element: what it references, drawn in its place.
#pragma once

#include <cstdint>

#include "convert/conversion_state.h"
#include "convert/instances.h"

namespace svgf {

// The driver's step for a `use` record: draws its reference where the walk
// stands. A `use` that is not drawn where it stands (inside defs, a symbol
// or a marker) draws nothing here; its instances are drawn through the
// references to it.
Status DrawUseRecord(ConversionState& state, std::int32_t index);

// The clip step of a `use` record where the walk stands, for what it draws
// there: its clip path in the user space of the group the use stands for
// (its transform and its x and y), or, inherited, in that of its parent.
Status ClipUseRecord(ConversionState& state, std::int32_t index);

// The driver's step for an svg element inside the root: its content drawn
// in its own viewport (x, y, width, height and viewBox), where the walk
// stands. The content's records are not drawn where they stand.
Status DrawNestedSvgRecord(ConversionState& state, std::int32_t index);

// Draws the children of the viewport element `viewport` (a symbol or an
// svg) for the record `from` that establishes the viewport: a `use`, whose
// width and height size it (100% of the enclosing viewport when not given;
// an svg falls back to its own), or the svg itself. The viewport's viewBox
// is fitted into that size by its preserveAspectRatio.
Status DrawViewportContent(InstanceDrawer& drawer, std::int32_t viewport, std::int32_t from,
                           const StyleRecord* inherited, const Affine& at);

}  // namespace svgf
