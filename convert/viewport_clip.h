// Whether a viewport clips what it shows.
#pragma once

#include <cstdint>

#include "svgdoc/parse_context.h"

namespace svgf {

// True when the viewport that record `index` (a nested svg, a symbol, a
// marker) establishes clips its content: only in the full profile, and
// there unless the element itself sets overflow to visible or auto (the
// property does not inherit). `style` is the record's parsed style.
bool ViewportClips(const ParseContext& context, std::int32_t index, const StyleRecord& style);

}  // namespace svgf
