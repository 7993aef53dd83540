/*
 * Decodes two bytes at a time into 16-bit units, in the byte order that the mark gives, and
 * appends each code point to one growing UTF-8 string. A high surrogate takes the following unit
 * with it. The first bad unit discards everything converted so far.
 */
#include "xml/utf16.h"

#include "xml/utf8.h"

#include <cstdint>

namespace AdvXMLParser {

bool HasUtf16Mark(std::string_view text) {
    return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

std::optional<std::string> Utf16ToUtf8(std::string_view text) {
    if (!HasUtf16Mark(text) || text.size() % 2 != 0) {
        return std::nullopt;
    }
    const bool bigEndian = text[0] == '\xFE';
    const auto unitAt = [&](std::size_t i) -> std::uint32_t {
        const auto first = static_cast<unsigned char>(text[i]);
        const auto second = static_cast<unsigned char>(text[i + 1]);
        return bigEndian ? (std::uint32_t{first} << 8 | second)
                         : (std::uint32_t{second} << 8 | first);
    };
    std::string out;
    // Most documents are ASCII: one byte for each two.
    out.reserve(text.size() / 2);
    for (std::size_t i = 2; i < text.size(); i += 2) {
        const std::uint32_t unit = unitAt(i);
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return std::nullopt;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 3 >= text.size()) {
                return std::nullopt;
            }
            const std::uint32_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) {
                return std::nullopt;
            }
            // Each surrogate carries ten bits. For D83D DE00: 0x3D << 10 is 0xF400, the low unit
            // adds 0x200, and with 0x10000 the sum is 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            i += 2;
            continue;
        }
        AppendUtf8(out, unit);
    }
    return out;
}

}  // namespace AdvXMLParser
