// The layer's two whitespace operations. Whitespace is exactly space, tab,
// carriage return and line feed (svgf::IsWhiteSpace).
#pragma once

#include <string>

namespace AdvXMLParser {

// Removes all leading and trailing whitespace; whitespace only becomes empty.
void trim(std::string& s);

// Replaces every maximal run of whitespace, at the ends too, by one space.
void collapse(std::string& s);

}  // namespace AdvXMLParser
