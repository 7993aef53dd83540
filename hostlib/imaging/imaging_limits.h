// Hard limits of the imaging kernel.
#pragma once

#include <cstdint>

namespace svgf::imaging {

// Largest memory block handed out: far beyond any record or picture, and small
// enough that adding the block header can never overflow.
inline constexpr std::int64_t kMaxBlockBytes = std::int64_t{1} << 40;

// Largest bitmap storage: row sizes and image sizes travel in 32-bit fields of
// the host's records.
inline constexpr std::int64_t kMaxBitmapBytes = 0x7FFFFFFF;

}  // namespace svgf::imaging
