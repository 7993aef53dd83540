// The text layout: a `text` record with its tspan and tref chunks turned
// into text objects (type 14) of the drawing.
#pragma once

#include <cstdint>
#include <string>

#include "convert/conversion_state.h"
#include "svgdoc/parse_context.h"

namespace svgf {

// Draws the runs of the text's character data, each with the style and
// positions of the element that rules it (the text itself, a tspan or a
// tref), continuing the pen position from run to run. Returns the status of the last step of
// the last chunk, 1 when there is nothing to draw, -1 when memory runs out.
Status LayoutText(ConversionState& state, const ParseContext& context, std::int32_t index);

// Line feeds, tabs and carriage returns become spaces, in place.
void ControlsToSpaces(std::string& characters);

}  // namespace svgf
