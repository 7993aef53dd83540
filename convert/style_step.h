// The style step: a style record into the conversion state's font size, pen,
// brush, fill mode, visibility and clip identifier.
#pragma once

#include "convert/conversion_state.h"
#include "svgdoc/style_record.h"

namespace svgf {

// Takes the record's font size into user units for the state (a positive
// one only; em, ex and percentages become 0 as they have nothing to refer
// to); the record itself is left as written. Returns 1.
Status ApplyStyle(ConversionState& state, const StyleRecord& style);

// Pen width from a stroke width: below 1 but not 0 gives 1, otherwise the
// value truncated toward zero.
std::int32_t PenWidth(double strokeWidth);

}  // namespace svgf
