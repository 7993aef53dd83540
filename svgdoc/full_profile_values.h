// Values that the full profile reads as the classic readers' equivalents.
#pragma once

#include <string_view>

namespace svgf {

// `value` of property or presentation attribute `name`, or the classic
// keyword that means the same: image-rendering "pixelated" is
// "optimizeSpeed" (nearest-neighbour sampling), "smooth" and "high-quality"
// are "optimizeQuality", as CSS aliases them; writing-mode "horizontal-tb"
// is "lr-tb", "vertical-rl" "tb-rl" and "vertical-lr" "tb".
std::string_view FullProfileValue(std::string_view name, std::string_view value);

}  // namespace svgf
