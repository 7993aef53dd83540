// Locale-independent decimal conversion and the small text helpers.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "base/decimal_read.h"
#include "svgdoc/value_parsers.h"

namespace svgf {
namespace {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// For a decimal number that a double cannot hold: true when its magnitude is
// above 1 (an overflow), false when below (an underflow).
bool IsBeyondOne(std::string_view number) {
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    long long magnitude = 0;  // position of the first non-zero digit relative to the point
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return false;
    }
    magnitude = first < point ? static_cast<long long>(point - first)
                              : -static_cast<long long>(first - point - 1);
    if (e != std::string_view::npos) {
        std::string_view exponent = number.substr(e + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) {
            exponent.remove_prefix(1);
        }
        long long value = 0;
        const auto [p, ec] =
            std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
        (void)p;
        if (ec == std::errc::result_out_of_range) {
            return !negative;
        }
        magnitude += negative ? -value : value;
    }
    return magnitude > 0;
}

}  // namespace

bool IsInherit(std::string_view text) {
    // Asked of every presentation value of a full load: most are shorter or
    // start with another letter.
    if (text.size() < 7) {
        return false;
    }
    const char first = text.front();
    if (first != 'i' && first != 'I' && !IsWhiteSpace(first)) {
        return false;
    }
    return EqualsNoCase(Trim(text), "inherit");
}

double DecimalToDouble(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // std::from_chars would also take "inf", "nan" and a second sign; only
    // digits or a point followed by a digit start a decimal number.
    const std::string_view rest = text.substr(i);
    const bool startsNumber =
        !rest.empty() &&
        (IsDigit(rest[0]) || (rest[0] == '.' && rest.size() > 1 && IsDigit(rest[1])));
    if (!startsNumber) {
        return 0;
    }
    double value = 0;
    const auto [ptr, ec] = ReadDecimal(rest.data(), rest.data() + rest.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves `value` untouched: decide from the matched text
        // whether the number was too large or too small.
        const std::string_view matched(rest.data(), static_cast<std::size_t>(ptr - rest.data()));
        value = IsBeyondOne(matched) ? std::numeric_limits<double>::max() : 0.0;
    } else if (ec != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

}  // namespace svgf
