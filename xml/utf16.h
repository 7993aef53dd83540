// Reading UTF-16 documents: the parser reads bytes, so UTF-16 text is turned
// into UTF-8 before it is parsed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace AdvXMLParser {

// Whether `text` starts with a UTF-16 byte-order mark, in either byte order.
bool HasUtf16Mark(std::string_view text);

// The UTF-8 form of UTF-16 text that starts with its byte-order mark (the
// mark is dropped). Nothing when the text is not UTF-16: no mark, an odd
// number of bytes, or a surrogate without its partner.
std::optional<std::string> Utf16ToUtf8(std::string_view text);

}  // namespace AdvXMLParser
