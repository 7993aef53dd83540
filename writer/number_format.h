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

// Room for any number written by FormatPlainNumber: a sign, "0.", 323 zeros
// and six digits for the smallest double, or the 309 digits of the largest.
inline constexpr std::size_t kPlainNumberTextSize = 344;

// The digits of FormatNumber, never in exponent form: where "%g" would give
// an exponent, the same six significant digits in plain decimal notation
// ("2000000", "0.000087"). For the readers that take no exponent (point
// lists, viewBox, opacities), so that a saved document loads back. Writes
// into `out` (kPlainNumberTextSize bytes, not terminated), returns the length.
std::size_t FormatPlainNumber(double value, char* out);

// Decimal digits with a leading "-" for negative values.
std::size_t FormatInt(std::int32_t value, char* out);

}  // namespace svgf
