// The longhand font properties that a "font" shorthand value gives.
#pragma once

#include <string_view>

#include "svgdoc/style_record.h"

namespace svgf {

// Reads "[style] [variant] [weight] [stretch] size[/line-height] family" into
// the record's font style, variant, weight, stretch, size and family. A
// value without a readable size and family changes nothing. Returns whether
// the longhands were set.
bool ApplyFontShorthand(std::string_view value, StyleRecord& style);

}  // namespace svgf
