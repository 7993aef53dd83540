/*
 * Reads a CSS font-variation-settings value in one pass: spaces are cut from both ends, then each
 * round of the loop takes a quoted tag, a number, and either a comma or the end. A repeated tag is
 * added again, in order. On false, the entries read before the error are still in the vector, so
 * its content counts only after true.
 */
#include "svgdoc/font_variations.h"

#include <charconv>
#include <cmath>

#include "base/ascii.h"

namespace svgf {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view SkipSpaces(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsSpace(s[i])) {
        ++i;
    }
    return s.substr(i);
}

}  // namespace

bool ParseFontVariations(std::string_view value, std::vector<FontAxis>& axes) {
    axes.clear();
    value = SkipSpaces(value);
    while (!value.empty() && IsSpace(value.back())) {
        value.remove_suffix(1);
    }
    if (EqualsNoCase(value, "normal")) {
        return true;
    }
    while (true) {
        // A quoted tag of four printable ASCII characters.
        if (value.size() < 6 || (value[0] != '"' && value[0] != '\'') || value[5] != value[0]) {
            return false;
        }
        FontAxis axis;
        for (std::size_t i = 1; i <= 4; ++i) {
            const auto c = static_cast<unsigned char>(value[i]);
            if (c < 0x20 || c > 0x7E) {
                return false;
            }
            // The tag "wght" gives 0x77676874.
            axis.tag = (axis.tag << 8) | c;
        }
        value = SkipSpaces(value.substr(6));
        double number = 0.0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        // from_chars also reads "inf" and "nan", which CSS numbers do not have.
        if (error != std::errc() || !std::isfinite(number)) {
            return false;
        }
        axis.value = static_cast<float>(number);
        axes.push_back(axis);
        value = SkipSpaces(value.substr(static_cast<std::size_t>(end - value.data())));
        if (value.empty()) {
            return true;
        }
        if (value[0] != ',') {
            return false;
        }
        // A tag must follow the comma: an empty rest fails the length test at the top.
        value = SkipSpaces(value.substr(1));
    }
}

}  // namespace svgf
