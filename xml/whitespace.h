// The layer's two whitespace operations. Whitespace is exactly space, tab,
// carriage return and line feed.
#pragma once

#include <string>

namespace AdvXMLParser {

constexpr bool isXmlSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Removes all leading and trailing whitespace; whitespace only becomes empty.
void trim(std::string& s);

// Replaces every maximal run of whitespace, at the ends too, by one space.
void collapse(std::string& s);

}  // namespace AdvXMLParser
