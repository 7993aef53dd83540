// The text layout: a `text` record with its tspan and tref chunks turned
// into text objects (type 14) of the drawing.
#pragma once

#include <cstdint>
#include <string>

#include "convert/conversion_state.h"
#include "svgdoc/parse_context.h"

namespace svgf {

// Cuts the text's flattened character data into chunks at its markers, finds
// the element that rules each chunk (the text itself, a tspan or a tref) and
// draws each chunk with that element's style and positions, continuing the
// pen position from chunk to chunk. Returns the status of the last step of
// the last chunk, 1 when there is nothing to draw, -1 when memory runs out.
Status LayoutText(ConversionState& state, ParseContext& context, std::int32_t index);

// Line feeds, tabs and carriage returns become spaces, in place.
void ControlsToSpaces(std::string& characters);

}  // namespace svgf
