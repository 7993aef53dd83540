// Numbers as the writer prints them: the digits of the C library's "%g" and
// "%d" in the C locale, whatever locale the host process runs in.
#pragma once

#include <cstddef>
#include <cstdint>

namespace svgf {

// Room for any formatted double or 32-bit integer.
inline constexpr std::size_t kNumberTextSize = 32;

// Six significant digits, exponent form ("1e+06", "1.5e-05") for exponents
// below -4 or from 6 on, no trailing zeros; "nan", "inf" as "%g" gives them.
// Writes into `out` (kNumberTextSize bytes, not terminated), returns the length.
std::size_t FormatNumber(double value, char* out);

// Decimal digits with a leading "-" for negative values.
std::size_t FormatInt(std::int32_t value, char* out);

}  // namespace svgf
