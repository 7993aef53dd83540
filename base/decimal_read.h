// Decimal numbers read into doubles, exactly as std::from_chars reads them,
// with a quick path for the short plain numbers drawings are made of.
#pragma once

#include <cfloat>
#include <charconv>
#include <cstdint>

namespace svgf {

// std::from_chars(first, last, value) for the general format: the same
// value to the bit, the same end and the same error. A number of the form
// [-]digits[.digits] with at most 15 significant digits and at most 22 after
// the point is its digits as an integer divided by a power of ten; both are
// exact doubles, so the one division rounds the result correctly, as
// from_chars does. Anything else (an exponent, more digits, "inf", a lone
// point) goes to from_chars.
inline std::from_chars_result ReadDecimal(const char* first, const char* last, double& value) {
#if FLT_EVAL_METHOD == 0
    static constexpr double kPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) {
        ++p;
    }
    std::uint64_t digits = 0;
    int significant = 0;
    int fraction = 0;
    bool any = false;
    for (; p != last && *p >= '0' && *p <= '9'; ++p) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        significant += (digits != 0);
        any = true;
    }
    bool point = false;
    if (p != last && *p == '.') {
        point = true;
        ++p;
        for (; p != last && *p >= '0' && *p <= '9'; ++p) {
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
            significant += (digits != 0);
            ++fraction;
            any = true;
        }
    }
    // Beyond 15 digits the integer could pass 2^53 (the count also keeps
    // the running total in range); a point without digits after it, an
    // exponent and anything that is not a digit are from_chars's to read.
    const bool plain = any && significant <= 15 && fraction <= 22 && !(point && fraction == 0) &&
                       (p == last || (*p != 'e' && *p != 'E'));
    if (plain) {
        const double magnitude = static_cast<double>(digits) / kPowers[fraction];
        value = negative ? -magnitude : magnitude;
        return {p, std::errc{}};
    }
#endif
    return std::from_chars(first, last, value, std::chars_format::general);
}

}  // namespace svgf
