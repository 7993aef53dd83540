// The system colours behind the CSS system-colour keywords.
#pragma once

#include <cstdint>

namespace svgf {

// The colour of system colour `index` (0 scroll bar ... 30 menu bar, the
// indices of the Windows colour scheme) as a Windows colour value 0x00BBGGRR.
// There is no desktop to ask, so these are the standard default Windows
// scheme's colours; 0 for an index outside 0 to 30.
std::uint32_t SystemColour(int index);

}  // namespace svgf
