// Readers of the coordinate and angle lists of the text elements.
#pragma once

#include <string>
#include <string_view>

#include "host/status.h"
#include "svgdoc/text_bodies.h"

namespace svgf {

// Lengths separated by runs of commas and white space, replacing `list`.
// Stops at the first item that is not a length and returns its status; that
// item is kept (as far as it was read) and counted. Empty value: an empty
// list and 1.
Status ParseCoordinateList(std::string_view value, CoordinateList& list);

// Plain numbers (degrees) separated by runs of commas and white space,
// replacing `list`; -776 at the first item that is not one (not kept).
Status ParseAngleList(std::string_view value, AngleList& list);

}  // namespace svgf
