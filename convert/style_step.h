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

// The stroke width of `style` in user units: the number as written in the
// classic profile; in the full profile its unit converted (em against the
// font size the state holds) and a percentage of the viewport's diagonal.
double StrokeWidthInUserUnits(const ConversionState& state, const StyleRecord& style);

}  // namespace svgf
