// Encoding one code point as UTF-8.
#pragma once

#include <cstdint>
#include <string>

namespace AdvXMLParser {

// Appends code point `c` (at most 0x10FFFF) to `out` in UTF-8.
void AppendUtf8(std::string& out, std::uint32_t c);

}  // namespace AdvXMLParser
