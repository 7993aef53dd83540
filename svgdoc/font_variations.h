// font-variation-settings: the axes of a variable face a text asks for, as
// CSS writes them ("'wght' 700, 'wdth' 80"); "normal" asks for none.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace svgf {

struct FontAxis {
    std::uint32_t tag = 0;  // four letters, the first in the highest byte
    float value = 0.0f;
};

// Reads the value into `axes` (emptied first; "normal" leaves it empty).
// False for a value CSS rejects: a tag that is not four printable ASCII
// characters in quotes, a missing or non-finite number, a stray comma.
bool ParseFontVariations(std::string_view value, std::vector<FontAxis>& axes);

}  // namespace svgf
