// The parser's error codes in words, for messages.
#pragma once

#include <cstdint>

namespace AdvXMLParser {

// What went wrong, in a few words; null for a code the parser never raises.
const char* ParseErrorText(std::int32_t code);

}  // namespace AdvXMLParser
