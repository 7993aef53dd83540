#include "writer/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace svgf {

namespace {

constexpr double kPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
constexpr double kScales[] = {1e9, 1e8, 1e7, 1e6, 1e5, 1e4, 1e3, 1e2, 1e1, 1e0};

// The general format with precision 6 is defined as printf's "%.6g",
// exponent spelling included, and never consults the locale.
std::size_t Exact(double value, char* out) {
    const auto result =
        std::to_chars(out, out + kNumberTextSize, value, std::chars_format::general, 6);
    return static_cast<std::size_t>(result.ptr - out);
}

// Most written numbers lie in [1e-4, 1e6), where "%g" gives fixed notation:
// six significant digits from one multiplication by an exact power of ten,
// unless the product lies so close to a rounding tie that its own rounding
// error could tip it (then, and everywhere else, the exact conversion).
bool Fast(double value, char* out, std::size_t& length) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= kPowers[0] && magnitude < kPowers[10])) {
        return false;
    }
    int index = 0;  // kPowers[index] <= magnitude < kPowers[index + 1]
    while (index < 9 && magnitude >= kPowers[index + 1]) {
        ++index;
    }
    int exponent = index - 4;                          // of the leading digit
    const double scaled = magnitude * kScales[index];  // in [1e5, 1e6]
    const double floor = std::floor(scaled);
    const double fraction = scaled - floor;
    if (std::fabs(fraction - 0.5) < 1e-6) {
        return false;
    }
    auto mantissa = static_cast<std::uint32_t>(floor) + (fraction > 0.5 ? 1u : 0u);
    if (mantissa >= 1000000) {  // rounded up into the next decade
        mantissa /= 10;
        if (++exponent >= 6) {
            return false;  // exponent form
        }
    }
    char digits[6];
    for (int i = 5; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + mantissa % 10);
        mantissa /= 10;
    }
    int significant = 6;
    while (significant > 1 && digits[significant - 1] == '0') {
        --significant;
    }
    char* p = out;
    if (value < 0) {
        *p++ = '-';
    }
    if (exponent < 0) {
        *p++ = '0';
        *p++ = '.';
        for (int i = -1; i > exponent; --i) {
            *p++ = '0';
        }
        for (int i = 0; i < significant; ++i) {
            *p++ = digits[i];
        }
    } else {
        const int integerDigits = exponent + 1;
        for (int i = 0; i < integerDigits; ++i) {
            *p++ = digits[i];
        }
        if (significant > integerDigits) {
            *p++ = '.';
            for (int i = integerDigits; i < significant; ++i) {
                *p++ = digits[i];
            }
        }
    }
    length = static_cast<std::size_t>(p - out);
    return true;
}

}  // namespace

std::size_t FormatNumber(double value, char* out) {
    // "inf" and "nan" are no SVG numbers: an overflowed coordinate is written
    // as the largest finite one of its sign, an undefined one as 0.
    if (std::isnan(value)) {
        value = 0;
    } else if (std::isinf(value)) {
        value = std::copysign(std::numeric_limits<double>::max(), value);
    }
    if (value == 0) {
        return Exact(value, out);  // "0" or "-0"
    }
    std::size_t length = 0;
    return Fast(value, out, length) ? length : Exact(value, out);
}

std::size_t FormatPlainNumber(double value, char* out) {
    char text[kNumberTextSize];
    const std::size_t length = FormatNumber(value, text);
    const std::string_view number(text, length);
    const std::size_t e = number.find('e');
    if (e == std::string_view::npos) {
        std::memcpy(out, text, length);
        return length;
    }
    // "-d.ddddde+XX": the digits without the point, and the power of ten of
    // the first one.
    int exponent = 0;
    const std::string_view exponentText = number.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    std::string_view mantissa = number.substr(0, e);
    char* p = out;
    if (mantissa.front() == '-') {
        *p++ = '-';
        mantissa.remove_prefix(1);
    }
    char digits[8];
    std::size_t count = 0;
    for (const char c : mantissa) {
        if (c != '.') {
            digits[count++] = c;
        }
    }
    if (exponent < 0) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, -exponent - 1, '0');
        p = std::copy_n(digits, count, p);
    } else {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (count <= integerDigits) {
            p = std::copy_n(digits, count, p);
            p = std::fill_n(p, integerDigits - count, '0');
        } else {  // not reached: "%g" writes exponents from 6 on, with six digits
            p = std::copy_n(digits, integerDigits, p);
            *p++ = '.';
            p = std::copy_n(digits + integerDigits, count - integerDigits, p);
        }
    }
    return static_cast<std::size_t>(p - out);
}

std::size_t FormatInt(std::int32_t value, char* out) {
    const auto result = std::to_chars(out, out + kNumberTextSize, value);
    return static_cast<std::size_t>(result.ptr - out);
}

}  // namespace svgf
