#include "writer/number_format.h"

#include <charconv>

namespace svgf {

std::size_t FormatNumber(double value, char* out) {
    // The general format with precision 6 is defined as printf's "%.6g",
    // exponent spelling included, and never consults the locale.
    const auto result =
        std::to_chars(out, out + kNumberTextSize, value, std::chars_format::general, 6);
    return static_cast<std::size_t>(result.ptr - out);
}

std::size_t FormatInt(std::int32_t value, char* out) {
    const auto result = std::to_chars(out, out + kNumberTextSize, value);
    return static_cast<std::size_t>(result.ptr - out);
}

}  // namespace svgf
